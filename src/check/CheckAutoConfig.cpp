#include "check/CheckAutoConfig.h"

#include <string>

#include "check/DataSection.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/SubdirName.h"
#include "ini/LineList.h"
#include "util/Numbers.h"
#include "util/Strings.h"

namespace {

constexpr SectionHeading AutoSection = {HeadingId::Auto};
constexpr SectionHeading ConfigSection = {HeadingId::Config};

/// A CONFIG.SYS setting that the summary shows as a number, not a line.
struct NumberSetting {
  std::string_view Keyword;
  std::int16_t InstallSettingsRecord::*Value;
  std::string_view Invalid;  ///< Before " Error in line N.".
  CheckRule InvalidRule;
  std::string_view NotPositive;  ///< Before " Error in line N.".
  CheckRule NotPositiveRule;
};

// Tried in this order: a line naming both is a BUFFERS line.
constexpr NumberSetting NumberSettings[] = {
    {"BUFFERS", &InstallSettingsRecord::BuffersValue,
     "The number in the BUFFERS = is invalid.", CheckRule::BuffersInvalid,
     "Buffers have to be greater than 0.", CheckRule::BuffersNotPositive},
    {"FILES", &InstallSettingsRecord::FilesValue,
     "The number in the FILES = is invalid.", CheckRule::FilesInvalid,
     "Files have to be greater than 0.", CheckRule::FilesNotPositive},
};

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
      ReportErrorInLine(CheckRule::PathFixedDrive,
                        "Use \"%D\" when specifying a drive in the PATH.");
      return;
    }
  } else if (NamesFixedDrive(text)) {
    ReportErrorInLine(CheckRule::DestinationFixedDrive,
                      "Use \"%D\" when specifying the destination drive.");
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
      ReportErrorInLine(setting.InvalidRule, setting.Invalid);
    } else if (value <= 0) {
      ReportErrorInLine(setting.NotPositiveRule, setting.NotPositive);
    }
    return;
  }
  if (NamesFixedDrive(text)) {
    ReportErrorInLine(CheckRule::DestinationFixedDrive,
                      "Use \"%D\" when specifying the destination drive.");
    return;
  }
  InstallSettings.ConfigLines.emplace_back(text);
}

}  // namespace

void CheckAuto() {
  if (CurrentOnLine())
    ReserveMore(InstallSettings.AutoLines, DataLinesAfterCurrent());
  CheckDataSection(AutoSection, CheckAutoLine);
}

void CheckConfig() {
  // Only the last [CONFIG] section of a file sets the two numbers.
  InstallSettings.BuffersValue = 0;
  InstallSettings.FilesValue = 0;
  if (CurrentOnLine())
    ReserveMore(InstallSettings.ConfigLines, DataLinesAfterCurrent());
  CheckDataSection(ConfigSection, CheckConfigLine);
}
