#pragma once
#include <algorithm>
#include <string_view>

#include "check/SectionShape.h"
#include "ini/LineList.h"
#include "util/Strings.h"

/// Validates a section in which every line up to the next heading line is a
/// data line (an empty line included), calling `checkLine` with the text of
/// each one while Current stands on it. Follows the cursor protocol of
/// SectionShape.h and never leaves Current past the end.
template <typename CheckLine>
void CheckDataSection(const SectionHeading& section, CheckLine checkLine) {
  // Defined here because `checkLine` is usually a lambda that holds the
  // heading it checks for.
  if (ReportHeadingOnLastLine(section))
    return;
  MoveToNextLine();
  if (ReportHeadingFollows(section))
    return;
  do {
    checkLine(CurrentText());
  } while (MoveToNextDataLine());
}

/// The number of lines after Current up to the next heading line or the end:
/// what a section's list may grow by, so that it can be reserved at once. On
/// a big file the lists are much of the memory, and a list that grows by
/// doubling would hold up to twice what it needs.
/// REQUIRES: CurrentOnLine().
inline std::size_t DataLinesAfterCurrent() {
  return NextHeadingLine(LineList.Current) - LineList.Current - 1;
}
/// Reserves room in `list` for `more` entries beyond its size. Grows at
/// least geometrically, so that many short sections appending to one list
/// still cost linear time.
template <typename List>
void ReserveMore(List& list, std::size_t more) {
  std::size_t wanted = list.size() + more;
  if (wanted > list.capacity())
    list.reserve(std::max(wanted, 2 * list.capacity()));
}
