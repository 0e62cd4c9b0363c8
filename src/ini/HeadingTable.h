#pragma once
#include <array>
#include <cstdint>
#include <string_view>

/// Names one of the twenty headings, 1 to 20.
using HeadingId = int;
constexpr HeadingId HeadingCount = 20;

/// The twenty heading names, brackets included, by HeadingId (entry 0 unused).
extern const std::array<std::string_view, HeadingCount + 1> HeadingTable;

/// The id whose name equals `text` exactly, or 0.
HeadingId FindHeading(std::string_view text);

/// The line on which Step 1 last saw each heading, by HeadingId; 0 when it
/// was not seen.
extern std::array<std::int32_t, HeadingCount + 1> HeadingLineTable;
/// Sets every HeadingLineTable entry to 0.
void ResetHeadingLineTable();
/// True when Step 1 saw heading `id`.
inline bool HeadingFound(HeadingId id) {
  return HeadingLineTable[static_cast<std::size_t>(id)] != 0;
}
