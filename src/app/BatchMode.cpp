#include "app/BatchMode.h"

#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunCheck.h"
#include "check/ErrorReport.h"
#include "ini/IniFileName.h"
#include "platform/Printer.h"
#include "summary/SummaryReport.h"

int RunBatch() {
  bool anyErrors = false;
  std::vector<std::pair<std::string, std::string>> files;  // name, path
  for (const std::string& file : CommandLine.Files) {
    if (file == "-") {
      files.emplace_back(CommandLine.StdinName, "/dev/stdin");
    } else {
      files.emplace_back(file, file);
    }
  }
  if (files.empty() && !CommandLine.DosFileName.empty()) {
    files.emplace_back(CommandLine.DosFileName, CommandLine.DosFilePath);
  }
  for (const auto& [name, path] : files) {
    SetIniFile(name, path);
    RunCheckSteps();
    if (ErrorCount > 0)
      anyErrors = true;
    if (ErrorCount == 0 || CommandLine.Details)
      PrintSummaryReport();
    FlushReportPrinter();
    ReleaseRun();
  }
  CloseReportPrinter();
  return static_cast<int>(anyErrors ? ExitStatus::ExitErrorsFound
                                    : ExitStatus::ExitSuccess);
}
