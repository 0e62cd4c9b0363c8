#pragma once
#include <string>
#include <string_view>

/// "`context`: <the system's text for `errnum`>", the one form in which
/// input/output failures are told to the user.
std::string SystemError(std::string_view context, int errnum);

/// How every platform function reports a failure: the system's error number
/// and the whole line the user reads ("printer out.txt: Is a directory").
struct Failure {
  int Errnum = 0;
  std::string Message;
};

/// The failure of `context` with `errnum`, told as SystemError tells it.
Failure SystemFailure(std::string_view context, int errnum);
