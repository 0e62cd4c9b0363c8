/*
 * Sets up a run's shared state by hand, then captures the report printed from it and picks out
 * lines to compare. StartSummaryRun goes first, since it resets the run that MarkHeadingsFound
 * adds to.
 */
#include "summary/SummaryTestSupport.h"

#include <algorithm>

#include "TestSupport.h"
#include "app/RunCheck.h"
#include "ini/IniFileName.h"
#include "summary/SummaryReport.h"

void StartSummaryRun(const char* name) {
  ReleaseRun();
  SetIniFile(name, name);
}

void MarkHeadingsFound(std::initializer_list<HeadingId> ids) {
  for (HeadingId id : ids)
    HeadingLineTable[HeadingIndex(id)] = 1;
}

std::string PrintedSummary() {
  // Has to exist before the report is printed, as it collects that output in Bytes.
  ReportCapture capture;
  PrintSummaryReport();
  return capture.Bytes;
}

std::vector<std::string> Slice(const std::vector<std::string>& lines,
                               std::size_t first, std::size_t count) {
  // With 5 lines and first 7, last would be 5 and the range would run backwards.
  if (first >= lines.size())
    return {};
  std::size_t last = std::min(lines.size(), first + count);
  return {lines.begin() + static_cast<std::ptrdiff_t>(first),
          lines.begin() + static_cast<std::ptrdiff_t>(last)};
}

std::size_t FindLine(const std::vector<std::string>& lines,
                     const std::string& text) {
  std::size_t index = 0;
  // A miss ends at lines.size(), for which Slice returns no lines.
  while (index < lines.size() && lines[index] != text)
    ++index;
  return index;
}
