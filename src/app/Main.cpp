/*
 * Turns the arguments into CommandLine and hands control to one mode, whose return value becomes
 * the exit status. Help, version and rule help answer and end with 0 before any run state is
 * prepared. The language server is tested before batch mode, and the interactive program is what
 * remains.
 */
#include <string>
#include <vector>

#include "app/BatchMode.h"
#include "app/CommandLine.h"
#include "app/InteractiveMode.h"
#include "app/RuleHelp.h"
#include "app/RunCheck.h"
#include "ini/HeadingTable.h"
#include "lsp/LspServer.h"
#include "platform/Descriptors.h"
#include "platform/IoFailure.h"
#include "platform/SignalExits.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"

#ifndef INICHECK_VERSION
#define INICHECK_VERSION "0"
#endif

namespace {

// The run state both modes start from.
void PrepareRunState() {
  // The message boxes and dialogs save the screen under them in slot 1.
  AllocScreenSlots(1);
  CursorVisible = false;
  ResetHeadingLineTable();
  // While this is set, DrawMainScreen may show the printer notice.
  FirstRun = true;
  if (CommandLine.Monochrome)
    SelectMonochromeScheme();
}

}  // namespace

int main(int argc, char** argv) {
  ReserveStandardDescriptors();
  IgnoreWriteSignals();
  InstallOutOfMemoryExit();
  CommandLine =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // Written like every other output: a failure is reported, not lost.
  if (CommandLine.Help) {
    WriteStandardOutput(UsageText());
    return 0;
  }
  if (CommandLine.Version) {
    WriteStandardOutput("inicheck " INICHECK_VERSION "\n");
    return 0;
  }
  LookUpCommandLineFiles(CommandLine);
  std::string problem = UsageProblem(CommandLine);
  if (!problem.empty())
    return ReportUsageError(problem);
  // Stays below the usage check, because Files[0] needs at least one entry.
  if (CommandLine.Explain) {
    WriteStandardOutput(RuleHelpText(CommandLine.Files[0]));
    return 0;
  }
  PrepareRunState();
  if (CommandLine.Lsp)
    return RunLanguageServer();
  return CommandLine.Batch ? RunBatch() : RunInteractive();
}
