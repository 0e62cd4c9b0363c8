/*
 * Checks the single value of the exit path and backup extension sections and stores it in
 * InstallSettings. The two headings at the end give CheckSingleValue the rule for a second line
 * and the function that checks the value.
 */
#include "check/CheckExitBackupExt.h"

#include <string>

#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/SectionShape.h"
#include "check/SubdirName.h"
#include "ini/LineList.h"
#include "util/Strings.h"

namespace {

void CheckExitPath(std::string_view line) {
  bool valid = true;
  // A fixed drive does not end the check, so a problem in the directory is reported as well.
  if (NamesFixedDrive(line)) {
    ReportRuleIn(DrivePart(line), CheckRule::ExitFixedDrive);
    valid = false;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) {
    ReportRuleIn(line, CheckRule::ExitPathWithoutDrive);
    return;
  }
  // Only the first character and the character set of the directory are
  // tested; the names between backslashes may be of any length.
  std::string_view dir = line.substr(colon + 1);
  // Nothing after the colon is accepted here: "%D:" has an empty directory.
  if (!dir.empty()) {
    if (dir.front() != '\\') {
      ReportRuleIn(dir.substr(0, 1), CheckRule::ExitSubdirWithoutBackslash);
      valid = false;
    } else if (!ReportInvalidChars(dir, LineNumber)) {
      valid = false;
    }
  }
  if (valid)
    InstallSettings.ExitPath = std::string(line.substr(0, MaxExitPath));
}

void CheckBackupExtValue(std::string_view line) {
  if (line.size() > MaxBackupExt) {
    // Only the excess is marked: with a limit of 3, "BACK" marks "K" and reports 4.
    ReportRuleIn(line.substr(MaxBackupExt), CheckRule::BackupExtTooLong,
                 {line.size()});
    return;
  }
  // True means that no invalid character was found; otherwise BackupExt keeps its former value.
  if (ReportInvalidChars(line, LineNumber)) {
    InstallSettings.BackupExt = std::string(line);
  }
}

constexpr SingleValueHeading Exit = {
    {HeadingId::Exit}, CheckRule::SecondExitLine, CheckExitPath};
constexpr SingleValueHeading BackupExt = {
    {HeadingId::BackupExt, LineEnd::FullStop},
    CheckRule::SecondBackupExtLine,
    CheckBackupExtValue};

}  // namespace

void CheckExit() {
  CheckSingleValue(Exit);
}
void CheckBackupExt() {
  CheckSingleValue(BackupExt);
}
