#include "app/RunCheck.h"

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

void RunCheckSteps() {
  // Each report reaches the printer as soon as it is complete.
  ReadIniFile();
  PrintHeadingsCheck();
  FlushReportPrinter();
  RunErrorCheck();
  FlushReportPrinter();
  Platform.Present();
}

void ReleaseRun() {
  ClearLineList();
  ResetInstallSettings();
  ResetHeadingLineTable();
  ResetErrorReport();
  ResetIniFile();
  LinesRead = 0;
  FirstRun = false;
}
