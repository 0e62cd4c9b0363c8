#include "app/MainLoop.h"

#include <string>

#include "app/EditorHandOff.h"
#include "app/MainScreen.h"
#include "app/OutcomeDialog.h"
#include "app/RunCheck.h"
#include "check/ErrorReport.h"
#include "ini/HeadingsReport.h"
#include "ini/IniFileName.h"
#include "ini/ReadIniFile.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "summary/SummaryReport.h"

namespace {

// Steps 1 to 3; each step's progress text is shown as soon as it is written
// and each report reaches the printer as soon as it is complete.
void RunStepsShown() {
  ReadIniFile();
  Platform.Present();
  PrintHeadingsCheck();
  FlushReportPrinter();
  Platform.Present();
  RunErrorCheck();
  FlushReportPrinter();
  Platform.Present();
}

void PrintSummaryAndRelease() {
  PrintSummaryReport();
  FlushReportPrinter();
  ReleaseRun();
}

}  // namespace

void ReleaseRunKeepingFile() {
  std::string name = IniFileName;
  std::string path = IniFilePath;
  ReleaseRun();
  SetIniFile(name, path);
}

void RunLoopPass() {
  DrawMainScreen();
  for (;;) {
    RunStepsShown();
    if (ErrorCount < 1) {
      PrintSummaryAndRelease();
      return;
    }
    OutcomeChoice choice = OutcomeDialog();
    if (choice == OutcomeChoice::PrintDetails) {
      PrintSummaryAndRelease();
      return;
    }
    if (choice == OutcomeChoice::NextFile) {
      ReleaseRun();
      return;
    }
    EditorOutcome edited = LaunchEditor();
    ReleaseRunKeepingFile();
    if (edited == EditorOutcome::EditorNotFound)
      return;
    // The editor ran: only the window is drawn again, then Step 1 re-reads.
    RedrawAnalysisWindow();
    Platform.Present();
  }
}

[[noreturn]] void RunMainLoop() {
  for (;;)
    RunLoopPass();
}
