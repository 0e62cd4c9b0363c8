/*
 * Checks the file as a whole, from the heading line table and the stored lines, without moving the
 * cursor. Both must be filled before CheckStructure runs, and CheckFloppyRule also needs the
 * install type that CheckType stores.
 */
#include "check/Structure.h"

#include <string>

#include "check/CheckFileLists.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "ini/HeadingTable.h"
#include "ini/IniFileName.h"
#include "ini/LineList.h"
#include "util/Strings.h"

namespace {

constexpr HeadingId RequiredHeadings[] = {
    HeadingId::TopLine, HeadingId::BotLine, HeadingId::Type,
    HeadingId::Size,    HeadingId::Subs,    HeadingId::HFiles,
};

}  // namespace

void CheckStructure() {
  for (HeadingId id : RequiredHeadings) {
    if (!HeadingFound(id)) {
      ReportRule(CheckRule::MissingHeading, {HeadingName(id)}, FileLevel);
    }
  }
  if (LineCount() == 0 || !IsHeadingText(LineText(0))) {
    // An empty file has no line to point into.
    ReportRuleIn(LineCount() == 0 ? std::string_view() : LineText(0),
                 CheckRule::FirstLineNotHeading, {IniFileName}, 1);
  }
  // The count is tested first because LineCount() - 1 would wrap round on an empty file. A file of
  // one heading line passes the first-line test and is reported here.
  if (LineCount() != 0 && IsHeadingText(LineText(LineCount() - 1))) {
    ReportRuleIn(LineText(LineCount() - 1), CheckRule::LastLineIsHeading,
                 {IniFileName}, static_cast<std::int32_t>(LineCount()));
  }
}

void CheckFloppyRule() {
  if (InstallSettings.InstallType != 'F')
    return;
  // One floppy heading found is enough to satisfy the rule.
  for (const FloppyHeading& heading : FloppyHeadings) {
    if (HeadingFound(heading.Id))
      return;
  }
  ReportRule(CheckRule::NoFloppyHeadings, {}, FileLevel);
}
