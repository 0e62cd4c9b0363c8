#pragma once
#include <algorithm>
#include <string_view>

#include "check/SectionShape.h"
#include "ini/LineList.h"
#include "util/Strings.h"

/// Validates a section in which every line up to the next heading line is a
/// data line (an empty line included), calling `checkLine` with the text of
/// each one while Current stands on it.
/// On entry: Current is on the heading line, LineNumber is its number.
/// On return: Current is on the next heading line, or on the last line of the
/// file with LastLineReached raised, or still on the heading with
/// LastLineReached raised when the heading is the last line. Never past the
/// end.
template <typename CheckLine>
void CheckDataSection(const SectionMessages& messages, CheckLine checkLine) {
  // Defined here because `checkLine` is usually a lambda that holds the
  // heading it checks for.
  if (ReportHeadingOnLastLine(messages))
    return;
  MoveToNextLine();
  if (ReportHeadingFollows(messages))
    return;
  do {
    checkLine(CurrentText());
  } while (MoveToNextDataLine());
}

/// The number of lines after Current up to the next heading line or the end:
/// what a section's list may grow by, so that it can be reserved at once.
/// REQUIRES: CurrentOnLine().
inline std::size_t DataLinesAfterCurrent() {
  std::size_t count = 0;
  for (std::size_t at = LineList.Current + 1;
       at < LineCount() && !IsHeadingText(LineText(at)); ++at)
    ++count;
  return count;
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

/// The position of the first "," in `work`, or its size when there is none.
inline std::size_t FindComma(std::string_view work) {
  // Fields are short: a plain loop beats a call to memchr for each.
  std::size_t at = 0;
  while (at < work.size() && work[at] != ',')
    ++at;
  return at;
}
/// The part of `work` before its first ","; empty when it holds no ",".
inline std::string_view FieldBeforeComma(std::string_view work) {
  std::size_t comma = FindComma(work);
  return comma == work.size() ? std::string_view() : work.substr(0, comma);
}
/// `work` without everything up to and including its first ","; unchanged
/// when it holds no ",".
inline std::string_view DropThroughComma(std::string_view work) {
  std::size_t comma = FindComma(work);
  return comma == work.size() ? work : work.substr(comma + 1);
}
/// Both at once: returns FieldBeforeComma(work) and sets `work` to
/// DropThroughComma(work).
inline std::string_view TakeField(std::string_view& work) {
  std::size_t comma = FindComma(work);
  if (comma == work.size())
    return {};
  std::string_view field = work.substr(0, comma);
  work.remove_prefix(comma + 1);
  return field;
}
