#include "app/RunCheck.h"

#include "app/PageViewer.h"
#include "check/DispatchTable.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/Structure.h"
#include "ini/HeadingTable.h"
#include "ini/HeadingsReport.h"
#include "ini/IniFileName.h"
#include "ini/LineList.h"
#include "ini/ReadIniFile.h"
#include "platform/Platform.h"
#include "platform/Printer.h"

bool FirstRun = true;

namespace {

// The observer of the check that runs, for the findings (ErrorSink is a
// plain pointer).
const CheckObserver* Watching = nullptr;

void TellWatcher(const ErrorFinding& finding) {
  Watching->Finding(finding);
}

}  // namespace

void RunErrorCheck() {
  BeginErrorReport();
  CheckStructure();
  DispatchHeadings();
  CheckFloppyRule();
  PrintErrorTotals();
}

bool RunCheckSteps(const CheckObserver& observer, Failure& failure) {
  auto begin = [&observer](CheckStep step) {
    if (observer.StepBegins)
      observer.StepBegins(step);
  };
  // Each report reaches the printer as soon as it is complete.
  begin(CheckStep::Reading);
  if (!ReadIniFile(failure))
    return false;
  if (observer.FileRead)
    observer.FileRead();
  begin(CheckStep::Headings);
  PrintHeadingsCheck();
  FlushReportPrinter();
  begin(CheckStep::CriticalErrors);
  Watching = observer.Finding ? &observer : nullptr;
  ErrorSink = Watching == nullptr ? nullptr : TellWatcher;
  RunErrorCheck();
  ErrorSink = nullptr;
  Watching = nullptr;
  FlushReportPrinter();
  Platform.Present();
  return true;
}

void ReleaseRun() {
  ClearLineList();
  ResetInstallSettings();
  ResetHeadingLineTable();
  ResetErrorReport();
  ResetIniFile();
  ResetCheckPages();
  LinesRead = 0;
  FirstRun = false;
}
