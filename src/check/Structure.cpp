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
      ReportErrorAt(CheckRule::MissingHeading,
                    "The heading " + std::string(HeadingName(id)) +
                        " is missing. It is a required heading.",
                    FileLevel);
    }
  }
  if (LineCount() == 0 || !IsHeadingText(LineText(0))) {
    ReportErrorAt(CheckRule::FirstLineNotHeading,
                  "First line of " + IniFileName + " is NOT a heading.", 1);
  }
  if (LineCount() != 0 && IsHeadingText(LineText(LineCount() - 1))) {
    ReportErrorAt(
        CheckRule::LastLineIsHeading,
        "Last line of " + IniFileName + " IS a heading and should NOT be.",
        static_cast<std::int32_t>(LineCount()));
  }
}

void CheckFloppyRule() {
  if (InstallSettings.InstallType != 'F')
    return;
  for (const FloppyHeading& heading : FloppyHeadings) {
    if (HeadingFound(heading.Id))
      return;
  }
  ReportErrorAt(
      CheckRule::NoFloppyHeadings,
      "Floppy Installation allowed. No [360/120/720/144] headings found.",
      FileLevel);
}
