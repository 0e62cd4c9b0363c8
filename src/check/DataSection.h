#pragma once
#include <string_view>

#include "check/SectionShape.h"
#include "ini/LineList.h"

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

/// The part of `work` before its first ","; empty when it holds no ",".
inline std::string_view FieldBeforeComma(std::string_view work) {
  std::size_t comma = work.find(',');
  return comma == std::string_view::npos ? std::string_view()
                                         : work.substr(0, comma);
}
/// `work` without everything up to and including its first ","; unchanged
/// when it holds no ",".
inline std::string_view DropThroughComma(std::string_view work) {
  std::size_t comma = work.find(',');
  return comma == std::string_view::npos ? work : work.substr(comma + 1);
}
