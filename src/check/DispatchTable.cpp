#include "check/DispatchTable.h"

#include "check/CheckAutoConfig.h"
#include "check/CheckColors.h"
#include "check/CheckExecute.h"
#include "check/CheckExitBackupExt.h"
#include "check/CheckFileLists.h"
#include "check/CheckSubs.h"
#include "check/CheckTextLines.h"
#include "check/ErrorReport.h"
#include "check/SingleValueHeadings.h"
#include "ini/HeadingTable.h"
#include "ini/LineList.h"
#include "util/Strings.h"

bool LastLineReached = false;

namespace {

// Every validator follows the cursor protocol of check/SectionShape.h.
struct HeadingValidator {
  HeadingId Id;
  void (*Check)();
};

constexpr HeadingValidator HeadingValidators[] = {
    {HeadingId::TopLine, CheckTopLine},
    {HeadingId::BotLine, CheckBotLine},
    {HeadingId::Type, CheckType},
    {HeadingId::Size, CheckSize},
    {HeadingId::DisplaySub, CheckDisplaySub},
    {HeadingId::Subs, CheckSubs},
    {HeadingId::Auto, CheckAuto},
    {HeadingId::Config, CheckConfig},
    {HeadingId::Overwrite, CheckOverwrite},
    {HeadingId::HFiles, CheckHFiles},
    {HeadingId::Floppy360, CheckFloppy360},
    {HeadingId::Floppy720, CheckFloppy720},
    {HeadingId::Floppy120, CheckFloppy120},
    {HeadingId::Floppy144, CheckFloppy144},
    {HeadingId::Execute, CheckExecute},
    {HeadingId::Colors, CheckColors},
    {HeadingId::Exit, CheckExit},
    {HeadingId::BackupExt, CheckBackupExt},
    {HeadingId::Pause, CheckPause},
    {HeadingId::ExitMessage, CheckExitMessage},
};
static_assert(std::size(HeadingValidators) == HeadingCount,
              "every heading has its validator");

void RunValidator(HeadingId id) {
  for (const HeadingValidator& validator : HeadingValidators) {
    if (validator.Id == id) {
      validator.Check();
      return;
    }
  }
}

// The walk's sweep between headings: every line before the next heading
// is reported.
void ReportNonHeadingLines() {
  while (CurrentOnLine() && !IsHeadingText(CurrentText())) {
    ReportRuleIn(CurrentText(), CheckRule::TextBeforeFirstHeading);
    MoveToNextLine();
  }
}

}  // namespace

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
      if (id == HeadingId::None) {
        // Unknown heading: nothing reported; its lines are, by the sweep.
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
