#include "app/MainLoop.h"

#include <string>

#include "app/EditorHandOff.h"
#include "app/MainScreen.h"
#include "app/OutcomeDialog.h"
#include "app/PageViewer.h"
#include "app/RunCheck.h"
#include "check/ErrorReport.h"
#include "ini/IniFileName.h"
#include "media/MediaCheck.h"
#include "media/MediaPage.h"
#include "platform/IoFailure.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "summary/SummaryReport.h"

namespace {

// The Media Check page follows the summary wherever it is printed.
void PrintSummaryAndRelease() {
  PrintSummaryReport();
  if (MediaSet.Layout != MediaLayout::None) {
    RunMediaCheck();
    PrintMediaCheck();
  }
  EndPrintJob();
  ShowCheckPages();
  ReleaseRun();
}

}  // namespace

void ReleaseRunKeepingFile() {
  // IniFileName is kept as shown: set again, it would be converted twice.
  std::string name = IniFileName;
  std::string path = IniFilePath;
  ReleaseRun();
  IniFileName = name;
  IniFilePath = path;
}

void RunLoopPass() {
  DrawMainScreen();
  for (;;) {
    Failure failure;
    CheckObserver observer;
    observer.StepBegins = ShowCheckStep;
    if (!RunCheckSteps(observer, failure))
      ReportIoFailure(failure);
    if (ErrorCount < 1) {
      PrintSummaryAndRelease();
      return;
    }
    // The job goes to the spooler before the program waits for the user.
    EndPrintJob();
    ShowCheckPages();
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
