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
    HeadingLineTable[static_cast<std::size_t>(id)] = 1;
}

std::string PrintedSummary() {
  ReportCapture capture;
  PrintSummaryReport();
  return capture.Bytes;
}

std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, at - start));
    start = at + 2;
  }
  if (start < bytes.size())
    lines.push_back(bytes.substr(start));
  return lines;
}

std::size_t FindLine(const std::vector<std::string>& lines,
                     const std::string& text) {
  std::size_t index = 0;
  while (index < lines.size() && lines[index] != text)
    ++index;
  return index;
}
