#include "app/BatchMode.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/Diagnostics.h"
#include "app/RunCheck.h"
#include "check/ErrorReport.h"
#include "ini/IniFileName.h"
#include "platform/IoFailure.h"
#include "platform/Printer.h"
#include "summary/SummaryReport.h"

namespace {

struct BatchFile {
  std::string Name;  ///< As printed (cut to 40 characters when stored).
  std::string Path;  ///< What is opened.
  std::string Tool;  ///< As the diagnostics name it: whole, so tools find it.
};

std::vector<BatchFile> BatchFiles() {
  std::vector<BatchFile> files;
  for (const std::string& file : CommandLine.Files) {
    if (file == "-") {
      files.push_back({CommandLine.StdinName, std::string(StandardInputPath),
                       CommandLine.StdinName});
    } else {
      files.push_back({file, file, file});
    }
  }
  if (files.empty() && !CommandLine.DosFileName.empty()) {
    files.push_back({CommandLine.DosFileName, CommandLine.DosFilePath,
                     CommandLine.DosFilePath});
  }
  return files;
}

// With a diagnostics format, standard output carries the diagnostics; the
// pages still go to a printer the user named, and nowhere otherwise.
void OpenBatchPrinter(bool diagnostics) {
  std::string target = "-";
  if (CommandLine.PrinterGiven) {
    target = CommandLine.Printer;
  } else if (diagnostics) {
    target = "/dev/null";
  }
  Failure failure;
  if (!OpenReportPrinter(target, failure))
    ReportIoFailure(failure);
}

}  // namespace

int RunBatch() {
  bool diagnostics = !IsReportFormat(CommandLine.Format);
  OpenBatchPrinter(diagnostics);
  if (diagnostics)
    BeginDiagnostics(CommandLine.Format);
  bool anyErrors = false;
  for (const BatchFile& file : BatchFiles()) {
    SetIniFile(file.Name, file.Path);
    if (diagnostics)
      BeginFileDiagnostics(file.Tool);
    RunCheckSteps();
    if (ErrorCount > 0)
      anyErrors = true;
    if (ErrorCount == 0 || CommandLine.Details)
      PrintSummaryReport();
    FlushReportPrinter();
    if (diagnostics)
      EndFileDiagnostics();
    ReleaseRun();
  }
  if (diagnostics)
    EndDiagnostics();
  CloseReportPrinter();
  return static_cast<int>(anyErrors ? ExitStatus::ExitErrorsFound
                                    : ExitStatus::ExitSuccess);
}
