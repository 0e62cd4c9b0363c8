#include "check/CheckExitBackupExt.h"

#include <string>

#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/SectionShape.h"
#include "check/SubdirName.h"
#include "ini/LineList.h"
#include "util/Numbers.h"
#include "util/Strings.h"

namespace {

void CheckExitPath(std::string_view line) {
  bool valid = true;
  if (NamesFixedDrive(line)) {
    ReportErrorInLine(CheckRule::ExitFixedDrive,
                      "Use \"%D\" when specifying a exit drive.");
    valid = false;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) {
    ReportErrorInLine(CheckRule::ExitPathWithoutDrive,
                      "Exit path MUST include a drive, no \":\" was found.");
    return;
  }
  // Only the first character and the character set of the directory are
  // tested; the names between backslashes may be of any length.
  std::string_view dir = line.substr(colon + 1);
  if (!dir.empty()) {
    if (dir.front() != '\\') {
      ReportErrorInLine(CheckRule::ExitSubdirWithoutBackslash,
                        "Exit path's subdirectory MUST start with a \"\\\".");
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
    ReportError(
        CheckRule::BackupExtTooLong,
        "Backup Extension can be only 3 characters in length. The length is " +
            FormatInteger(static_cast<std::int64_t>(line.size())));
    return;
  }
  if (ReportInvalidChars(line, LineNumber)) {
    InstallSettings.BackupExt = std::string(line);
  }
}

constexpr SingleValueHeading Exit = {{HeadingId::Exit},
                                     "There can only be ONE Exit Path line.",
                                     CheckRule::SecondExitLine,
                                     CheckExitPath};
constexpr SingleValueHeading BackupExt = {
    {HeadingId::BackupExt, LineEnd::FullStop},
    "There can only be ONE Backup Extension line.",
    CheckRule::SecondBackupExtLine,
    CheckBackupExtValue};

}  // namespace

void CheckExit() {
  CheckSingleValue(Exit);
}
void CheckBackupExt() {
  CheckSingleValue(BackupExt);
}
