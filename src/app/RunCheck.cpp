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

void RunErrorCheck() {
  BeginErrorReport();
  CheckStructure();
  DispatchHeadings();
  CheckFloppyRule();
  PrintErrorTotals();
}

bool RunCheckSteps(StepAnnouncer announce, Failure& failure) {
  auto begin = [announce](CheckStep step) {
    if (announce != nullptr)
      announce(step);
  };
  // Each report reaches the printer as soon as it is complete.
  begin(CheckStep::Reading);
  if (!ReadIniFile(failure))
    return false;
  begin(CheckStep::Headings);
  PrintHeadingsCheck();
  FlushReportPrinter();
  begin(CheckStep::CriticalErrors);
  RunErrorCheck();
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
