#pragma once
#include <string>
#include <string_view>

/// "`context`: <the system's text for `errnum`>", the one form in which
/// input/output failures are told to the user.
std::string SystemError(std::string_view context, int errnum);
