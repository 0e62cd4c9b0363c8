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

// Reports every character of `text` outside ValidNameChars, by its 1-based
// position; returns true when there was none.
bool ReportInvalidChars(std::string_view text) {
  bool valid = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsValidNameChar(text[i]))
      continue;
    ReportError("Character in position " +
                FormatInteger(static_cast<std::int64_t>(i + 1)) +
                " is not a valid character. Error in line " +
                FormatInteger(LineNumber) + ".");
    valid = false;
  }
  return valid;
}

void CheckExitPath(std::string_view line) {
  const std::string upper = UpperCase(line);
  const std::string number = FormatInteger(LineNumber);
  bool valid = true;
  if (Contains(upper, ":") && !Contains(upper, "%D")) {
    ReportError("Use \"%D\" when specifying a exit drive. Error in line " +
                number + ".");
    valid = false;
  }
  const std::size_t colon = upper.find(':');
  if (colon == std::string::npos) {
    ReportError(
        "Exit path MUST include a drive, no \":\" was found. Error in line " +
        number + ".");
    return;
  }
  // Only the first character and the character set of the directory are
  // tested; the names between backslashes may be of any length.
  std::string_view dir = std::string_view(upper).substr(colon + 1);
  if (!dir.empty()) {
    if (dir.front() != '\\') {
      ReportError(
          "Exit path's subdirectory MUST start with a \"\\\". Error in line " +
          number + ".");
      valid = false;
    } else if (!ReportInvalidChars(dir)) {
      valid = false;
    }
  }
  if (valid)
    InstallSettings.ExitPath = std::string(line.substr(0, MaxExitPath));
}

void CheckBackupExtValue(std::string_view line) {
  if (line.size() > MaxBackupExt) {
    ReportError(
        "Backup Extension can be only 3 characters in length. The length is " +
        FormatInteger(static_cast<std::int64_t>(line.size())));
    return;
  }
  if (ReportInvalidChars(UpperCase(line))) {
    InstallSettings.BackupExt = std::string(line);
  }
}

constexpr SingleValueHeading Exit = {
    {"The heading [EXIT], was found on the last line of the file.",
     "A heading follows [EXIT]. This occurs in line number ", false},
    "There can only be ONE Exit Path line. Error in line ",
    CheckExitPath};
constexpr SingleValueHeading BackupExt = {
    {"The heading [BACKUPEXT], was found on the last line of the file.",
     "A heading follows [BACKUPEXT]. This occurs in line number ", true},
    "There can only be ONE Backup Extension line. Error in line ",
    CheckBackupExtValue};

}  // namespace

void CheckExit() {
  CheckSingleValue(Exit);
}
void CheckBackupExt() {
  CheckSingleValue(BackupExt);
}
