#pragma once
#include <array>
#include <string_view>

#include "check/InstallSettings.h"

/// The thirteen colour variable names, by index 1..13 (entry 0 unused).
extern const std::array<std::string_view, ColorVariableCount + 1>
    ColorVariableTable;

/// [COLORS]: NAME=ATTRIBUTE lines.
/// On entry: Current is on the heading line, LineNumber is its number.
/// On return: Current is on the next heading line, or on the last line with
/// LastLineReached raised.
void CheckColors();
