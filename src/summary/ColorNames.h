#pragma once
#include <array>
#include <string_view>

/// The names of the sixteen text-mode colours, by colour number 0 to 15.
extern const std::array<std::string_view, 16> ColorNameTable;
