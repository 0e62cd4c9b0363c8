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
  CheckRule InvalidRule;      ///< The value is not a whole number.
  CheckRule NotPositiveRule;  ///< The value is 0 or negative.
};

// Tried in this order: a line naming both is a BUFFERS line.
constexpr NumberSetting NumberSettings[] = {
    {"BUFFERS", &InstallSettingsRecord::BuffersValue, CheckRule::BuffersInvalid,
     CheckRule::BuffersNotPositive},
    {"FILES", &InstallSettingsRecord::FilesValue, CheckRule::FilesInvalid,
     CheckRule::FilesNotPositive},
};

std::string_view AfterFirstEquals(std::string_view text) {
  return text.substr(text.find('=') + 1);
}

void CheckAutoLine(std::string_view line) {
  if (ContainsIgnoringCase(line, "PATH") && Contains(line, "=")) {
    // Only what follows "=" names the search path's drives.
    if (const std::string_view path = AfterFirstEquals(line);
        NamesFixedDrive(path)) {
      ReportRuleIn(DrivePart(path), CheckRule::PathFixedDrive);
      return;
    }
  } else if (NamesFixedDrive(line)) {
    ReportRuleIn(DrivePart(line), CheckRule::DestinationFixedDrive);
    return;
  }
  InstallSettings.AutoLines.push_back(CurrentLineIndex());
}

void CheckConfigLine(std::string_view line) {
  for (const NumberSetting& setting : NumberSettings) {
    if (!ContainsIgnoringCase(line, setting.Keyword) || !Contains(line, "="))
      continue;
    const std::string_view text = Trim(AfterFirstEquals(line));
    ParsedInteger number = ParseInteger(text, DigitCase::UpperCase);
    std::int16_t value = Low16(number.Value);
    InstallSettings.*setting.Value = value;
    if (number.ErrorPos != 0) {
      ReportRuleIn(text, setting.InvalidRule);
    } else if (value <= 0) {
      ReportRuleIn(text, setting.NotPositiveRule);
    }
    return;
  }
  if (NamesFixedDrive(line)) {
    ReportRuleIn(DrivePart(line), CheckRule::DestinationFixedDrive);
    return;
  }
  InstallSettings.ConfigLines.push_back(CurrentLineIndex());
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
