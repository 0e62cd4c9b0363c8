#include "check/Structure.h"

#include "check/CheckAutoConfig.h"
#include "check/CheckColors.h"
#include "check/CheckExecute.h"
#include "check/CheckExitBackupExt.h"
#include "check/CheckFileLists.h"
#include "check/CheckSubs.h"
#include "check/CheckTextLines.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/SingleValueHeadings.h"
#include "ini/HeadingTable.h"
#include "ini/IniFileName.h"
#include "ini/LineList.h"
#include "util/Numbers.h"
#include "util/Strings.h"

bool LastLineReached = false;

namespace {

struct HeadingValidator {
  HeadingId Id;
  void (*Check)();
};

constexpr HeadingValidator HeadingValidators[] = {
    {1, CheckTopLine},
    {2, CheckBotLine},
    {3, CheckType},
    {4, CheckSize},
    {5, CheckDisplaySub},
    {6, CheckSubs},
    {7, CheckAuto},
    {8, CheckConfig},
    {9, CheckOverwrite},
    {10, CheckHFiles},
    {11, [] { CheckFloppyList(FloppyHeadings[0]); }},
    {12, [] { CheckFloppyList(FloppyHeadings[1]); }},
    {13, [] { CheckFloppyList(FloppyHeadings[2]); }},
    {14, [] { CheckFloppyList(FloppyHeadings[3]); }},
    {15, CheckExecute},
    {16, CheckColors},
    {17, CheckExit},
    {18, CheckBackupExt},
    {19, CheckPause},
    {20, CheckExitMessage},
};
static_assert(std::size(HeadingValidators) == HeadingCount);

constexpr HeadingId RequiredHeadings[] = {1, 2, 3, 4, 6, 10};

void RunValidator(HeadingId id) {
  for (const HeadingValidator& validator : HeadingValidators) {
    if (validator.Id == id) {
      validator.Check();
      return;
    }
  }
}

// Step 3 of the walk: every line before the next heading is reported.
void ReportNonHeadingLines() {
  while (CurrentOnLine() && !IsHeadingText(CurrentText())) {
    ReportError("Non heading occurred prior to first heading in line number " +
                FormatInteger(LineNumber));
    MoveToNextLine();
  }
}

}  // namespace

void CheckStructure() {
  for (HeadingId id : RequiredHeadings) {
    if (!HeadingFound(id)) {
      ReportErrorAt(
          "The heading " +
              std::string(HeadingTable[static_cast<std::size_t>(id)]) +
              " is missing. It is a required heading.",
          FileLevel);
    }
  }
  if (LineCount() == 0 || !IsHeadingText(LineText(0))) {
    ReportErrorAt("First line of " + IniFileName + " is NOT a heading.", 1);
  }
  if (LineCount() != 0 && IsHeadingText(LineText(LineCount() - 1))) {
    ReportErrorAt(
        "Last line of " + IniFileName + " IS a heading and should NOT be.",
        static_cast<std::int32_t>(LineCount()));
  }
}

void DispatchHeadings() {
  MoveToFirstLine();
  LastLineReached = false;
  if (!CurrentOnLine())
    return;
  // The first line was reported by CheckStructure; only it is passed over.
  if (!IsHeadingText(CurrentText()))
    MoveToNextLine();
  for (;;) {
    ReportNonHeadingLines();
    if (!CurrentOnLine())
      return;
    bool validated = false;
    while (CurrentOnLine() && IsHeadingText(CurrentText())) {
      UpperCaseCurrentLine();
      HeadingId id = FindHeading(CurrentText());
      if (id == 0) {
        // Unknown heading: nothing reported; its lines are, by step 3.
        MoveToNextLine();
        validated = false;
        break;
      }
      RunValidator(id);
      validated = true;
      if (LastLineReached || !CurrentOnLine())
        return;
    }
    if (validated) {
      // A validator stopped on its value line; step past it.
      MoveToNextLine();
      if (!CurrentOnLine())
        return;
    }
  }
}

void CheckFloppyRule() {
  if (InstallSettings.InstallType == 'F' && !HeadingFound(11) &&
      !HeadingFound(12) && !HeadingFound(13) && !HeadingFound(14)) {
    ReportErrorAt(
        "Floppy Installation allowed. No [360/120/720/144] headings found.",
        FileLevel);
  }
}
