#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/BatchMode.h"
#include "app/CommandLine.h"
#include "app/InteractiveMode.h"
#include "platform/Printer.h"

#ifndef INICHECK_VERSION
#define INICHECK_VERSION "0"
#endif

int main(int argc, char** argv) {
  // A print command that exits early must show up as EPIPE on the write.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseCommandLine(args);
  if (CommandLine.Help) {
    std::fputs(UsageText(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (CommandLine.Version) {
    std::printf("inicheck %s\n", INICHECK_VERSION);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (!CommandLine.UsageError.empty())
    return ReportUsageError(CommandLine.UsageError);
  if (!CommandLine.Batch)
    return RunInteractive();
  if (CommandLine.Files.empty()) {
    if (CommandLine.DosFileName.empty())
      return ReportUsageError("no INI file named");
  }
  std::string err;
  int errnum = 0;
  if (!OpenReportPrinter(CommandLine.PrinterGiven ? CommandLine.Printer : "-",
                         err, errnum)) {
    std::fprintf(stderr, "inicheck: %s\n", err.c_str());
    return errnum;
  }
  return RunBatch();
}
