#include "ini/LineList.h"

#include <algorithm>

#include "util/Strings.h"

LineListRecord LineList;
std::int32_t LineNumber = 0;

void ClearLineList() {
  // Swapping with empty containers gives the memory back, not just the size.
  LineList.Bytes = FileBytes{};
  decltype(LineList.Starts)().swap(LineList.Starts);
  decltype(LineList.Lengths)().swap(LineList.Lengths);
  decltype(LineList.HeadingLines)().swap(LineList.HeadingLines);
  LineList.Current = 0;
}

void UpperCaseCurrentLine() {
  // The text lies in Bytes, which this module owns, so writing is safe.
  UpperCaseInPlace(
      LineList.Bytes.Data.get() + LineList.Starts[LineList.Current],
      LineList.Lengths[LineList.Current]);
}

std::size_t NextHeadingLine(std::size_t index) {
  const std::vector<std::uint32_t>& headings = LineList.HeadingLines;
  auto next = std::upper_bound(headings.begin(), headings.end(), index);
  return next == headings.end() ? LineCount() : *next;
}

std::int32_t ColumnOf(const char* at) {
  const char* block = LineList.Bytes.Data.get();
  const auto address = reinterpret_cast<std::uintptr_t>(at);
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  if (block == nullptr || address < start ||
      address > start + LineList.Bytes.Size)
    return 0;
  // Only trimmed blanks and control characters lie between the line's
  // start and its text, and the text starts within MaxLineLength bytes.
  const char* lineStart = at;
  while (lineStart != block && lineStart[-1] != '\r' && lineStart[-1] != '\n')
    --lineStart;
  return static_cast<std::int32_t>(at - lineStart + 1);
}
