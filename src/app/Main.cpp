#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/BatchMode.h"
#include "app/CommandLine.h"
#include "app/InteractiveMode.h"
#include "app/RunCheck.h"
#include "ini/HeadingTable.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"

#ifndef INICHECK_VERSION
#define INICHECK_VERSION "0"
#endif

namespace {

// The run state both modes start from.
void PrepareRunState() {
  AllocScreenSlots(1);
  CursorVisible = false;
  ResetHeadingLineTable();
  FirstRun = true;
  if (CommandLine.Monochrome)
    SelectMonochromeScheme();
}

}  // namespace

int main(int argc, char** argv) {
  // A print command that exits early must show up as EPIPE on the write.
  std::signal(SIGPIPE, SIG_IGN);
  CommandLine =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (CommandLine.Help) {
    std::fputs(UsageText(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (CommandLine.Version) {
    std::printf("inicheck %s\n", INICHECK_VERSION);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  LookUpCommandLineFiles(CommandLine);
  std::string problem = UsageProblem(CommandLine);
  if (!problem.empty())
    return ReportUsageError(problem);
  PrepareRunState();
  return CommandLine.Batch ? RunBatch() : RunInteractive();
}
