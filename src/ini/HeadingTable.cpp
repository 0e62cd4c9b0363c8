/*
 * Finds a heading's id by its exact name and holds the line table that HeadingFound reads, where 0
 * means not seen.
 */
#include "ini/HeadingTable.h"

#include <algorithm>

std::array<std::int32_t, HeadingCount + 1> HeadingLineTable{};

namespace {

constexpr bool Shorter(std::string_view a, std::string_view b) {
  return a.size() < b.size();
}
// A text outside these lengths cannot be a heading name.
constexpr std::size_t ShortestName =
    std::min_element(HeadingTable.begin() + 1, HeadingTable.end(), Shorter)
        ->size();
constexpr std::size_t LongestName =
    std::max_element(HeadingTable.begin() + 1, HeadingTable.end(), Shorter)
        ->size();

}  // namespace

HeadingId FindHeading(std::string_view text) {
  // The lengths run from 5 ("[360]") to 13 ("[EXITMESSAGE]"), so an empty text is turned away
  // before front() is called on it.
  if (text.size() < ShortestName || text.size() > LongestName ||
      text.front() != '[')
    return HeadingId::None;
  // Starts at 1 to skip the empty None entry.
  for (std::size_t index = 1; index <= HeadingCount; ++index) {
    if (HeadingTable[index] == text)
      return HeadingAt(index);
  }
  return HeadingId::None;
}

void ResetHeadingLineTable() {
  HeadingLineTable.fill(0);
}
