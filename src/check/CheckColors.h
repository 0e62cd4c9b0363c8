#pragma once
#include <array>
#include <string_view>

#include "check/InstallSettings.h"

/// The thirteen colour variable names, by index 1..13 (entry 0 unused).
extern const std::array<std::string_view, ColorVariableCount + 1>
    ColorVariableTable;

/// [COLORS]: NAME=ATTRIBUTE lines. The cursor protocol is that of
/// check/SectionShape.h.
void CheckColors();
