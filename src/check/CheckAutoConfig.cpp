#include "check/CheckAutoConfig.h"

#include <string>

#include "check/DataSection.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "ini/LineList.h"
#include "util/Numbers.h"
#include "util/Strings.h"

namespace {

constexpr SectionMessages AutoMessages = {
    "The heading [AUTO], was found on the last line of the file.",
    "A heading follows [AUTO]. This occurs in line number ", false};
constexpr SectionMessages ConfigMessages = {
    "The heading [CONFIG], was found on the last line of the file.",
    "A heading follows [CONFIG]. This occurs in line number ", false};

/// A CONFIG.SYS setting that the summary shows as a number, not a line.
struct NumberSetting {
  std::string_view Keyword;
  std::int16_t InstallSettingsRecord::*Value;
  std::string_view Invalid;      ///< Followed by the line number and ".".
  std::string_view NotPositive;  ///< Followed by the line number and ".".
};

// Tried in this order: a line naming both is a BUFFERS line.
constexpr NumberSetting NumberSettings[] = {
    {"BUFFERS", &InstallSettingsRecord::BuffersValue,
     "The number in the BUFFERS = is invalid. Error in line ",
     "Buffers have to be greater than 0. Error in line "},
    {"FILES", &InstallSettingsRecord::FilesValue,
     "The number in the FILES = is invalid. Error in line ",
     "Files have to be greater than 0. Error in line "},
};

void ReportAtLine(std::string_view message) {
  ReportError(std::string(message) + FormatInteger(LineNumber) + ".");
}

/// A drive written out where "%D" belongs.
bool NamesFixedDrive(std::string_view text) {
  return Contains(text, ":") && !Contains(text, "%D");
}

std::string_view AfterFirstEquals(std::string_view text) {
  return text.substr(text.find('=') + 1);
}

// The working copy of the line under check, reused so that a line costs no
// allocation; only an accepted line is copied.
std::string Work;

void CheckAutoLine(std::string_view line) {
  UpperCaseInto(Work, line);
  std::string_view text = Work;
  if (Contains(text, "PATH") && Contains(text, "=")) {
    // Only what follows "=" names the search path's drives.
    if (NamesFixedDrive(AfterFirstEquals(text))) {
      ReportAtLine(
          "Use \"%D\" when specifying a drive in the PATH. Error in line ");
      return;
    }
  } else if (NamesFixedDrive(text)) {
    ReportAtLine(
        "Use \"%D\" when specifying the destination drive. Error in line ");
    return;
  }
  InstallSettings.AutoLines.emplace_back(text);
}

void CheckConfigLine(std::string_view line) {
  UpperCaseInto(Work, line);
  std::string_view text = Work;
  for (const NumberSetting& setting : NumberSettings) {
    if (!Contains(text, setting.Keyword) || !Contains(text, "="))
      continue;
    ParsedInteger number = ParseInteger(Trim(AfterFirstEquals(text)));
    std::int16_t value = Low16(number.Value);
    InstallSettings.*setting.Value = value;
    if (number.ErrorPos != 0) {
      ReportAtLine(setting.Invalid);
    } else if (value <= 0) {
      ReportAtLine(setting.NotPositive);
    }
    return;
  }
  if (NamesFixedDrive(text)) {
    ReportAtLine(
        "Use \"%D\" when specifying the destination drive. Error in line ");
    return;
  }
  InstallSettings.ConfigLines.emplace_back(text);
}

}  // namespace

void CheckAuto() {
  if (CurrentOnLine())
    ReserveMore(InstallSettings.AutoLines, DataLinesAfterCurrent());
  CheckDataSection(AutoMessages, CheckAutoLine);
}

void CheckConfig() {
  // Only the last [CONFIG] section of a file sets the two numbers.
  InstallSettings.BuffersValue = 0;
  InstallSettings.FilesValue = 0;
  if (CurrentOnLine())
    ReserveMore(InstallSettings.ConfigLines, DataLinesAfterCurrent());
  CheckDataSection(ConfigMessages, CheckConfigLine);
}
