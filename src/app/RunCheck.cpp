/*
 * Runs the steps of a check on a file or on text in memory; both ways join in RunStepsAfterReading
 * once the lines are read. The steps pass their results through program-wide state, which
 * ReleaseRun clears afterwards.
 */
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
#include "media/MediaCheck.h"
#include "platform/Platform.h"
#include "platform/Printer.h"

bool FirstRun = true;

namespace {

// The observer of the check that runs, for the findings (ErrorSink is a
// plain pointer).
const CheckObserver* Watching = nullptr;

// Watching is not tested here: this function is made the sink only while Watching points to an
// observer whose Finding is set.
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

namespace {

void Announce(const CheckObserver& observer, CheckStep step) {
  if (observer.StepBegins)
    observer.StepBegins(step);
}

// The steps after Step 1, on the lines it has read.
void RunStepsAfterReading(const CheckObserver& observer) {
  if (observer.FileRead)
    observer.FileRead();
  // Each report reaches the printer as soon as it is complete.
  Announce(observer, CheckStep::Headings);
  PrintHeadingsCheck();
  FlushReportPrinter();
  Announce(observer, CheckStep::CriticalErrors);
  // Set before the sink that reads it and cleared after it, since the observer belongs to the
  // caller and may be gone once the check returns.
  Watching = observer.Finding ? &observer : nullptr;
  ErrorSink = Watching == nullptr ? nullptr : TellWatcher;
  RunErrorCheck();
  ErrorSink = nullptr;
  Watching = nullptr;
  FlushReportPrinter();
  Platform.Present();
}

}  // namespace

bool RunCheckSteps(const CheckObserver& observer, Failure& failure) {
  Announce(observer, CheckStep::Reading);
  // On failure the observer has been told of the Reading step but gets no FileRead call.
  if (!ReadIniFile(failure))
    return false;
  RunStepsAfterReading(observer);
  return true;
}

void RunCheckStepsOnText(std::string_view text, const CheckObserver& observer) {
  Announce(observer, CheckStep::Reading);
  ReadIniText(text);
  RunStepsAfterReading(observer);
}

std::string LastCheckedPath;

void ReleaseRun() {
  // Copied before ResetIniFile runs; an empty path leaves the earlier one in place.
  if (!IniFilePath.empty())
    LastCheckedPath = IniFilePath;
  ClearLineList();
  ResetInstallSettings();
  ResetHeadingLineTable();
  ResetErrorReport();
  ResetIniFile();
  ResetCheckPages();
  ResetMediaCheck();
  LinesRead = 0;
  FirstRun = false;
}
