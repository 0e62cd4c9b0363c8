#pragma once
#include <cstdint>
#include <string>

/// The decimal text of `value` with a comma between groups of three digits,
/// counted from the right, for numbers of any length (1234567 gives
/// "1,234,567"); a negative value keeps its "-" in front.
std::string FormatThousands(std::int32_t value);
