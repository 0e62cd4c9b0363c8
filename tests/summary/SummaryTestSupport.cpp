#include "summary/SummaryTestSupport.h"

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
  ReportCapture capture;
  PrintSummaryReport();
  return capture.Bytes;
}

std::size_t FindLine(const std::vector<std::string>& lines,
                     const std::string& text) {
  std::size_t index = 0;
  while (index < lines.size() && lines[index] != text)
    ++index;
  return index;
}
