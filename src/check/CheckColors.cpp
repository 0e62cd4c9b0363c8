#include "check/CheckColors.h"

#include <string>

#include "check/DataSection.h"
#include "check/ErrorReport.h"
#include "ini/LineList.h"
#include "util/Numbers.h"
#include "util/Strings.h"

const std::array<std::string_view, ColorVariableCount + 1> ColorVariableTable =
    {"",          "TOPBOTTOM",  "BACKDROP",    "INSTRUCTIONS",
     "F10",       "INPUTTEXT",  "INPUTDATA",   "EXTRACTTEXT",
     "DRIVESBOX", "DRIVELIGHT", "CHANGEDRIVE", "ERRORS",
     "MESSAGES",  "EXITMSG"};

namespace {

constexpr SectionHeading ColorsSection = {HeadingId::Colors};

constexpr std::int32_t MinAttribute = 1;
constexpr std::int32_t MaxAttribute = 255;

// The index of `name` (in any case) in ColorVariableTable, or 0 when it
// names none.
std::size_t FindColorVariable(std::string_view name) {
  for (std::size_t i = 1; i < ColorVariableTable.size(); ++i) {
    if (EqualsIgnoringCase(name, ColorVariableTable[i]))
      return i;
  }
  return 0;
}

// One NAME=ATTRIBUTE line; names and hexadecimal digits may be in any case.
void CheckColorLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    ReportRuleIn(line, CheckRule::ColorMissingEquals);
    return;
  }
  const std::string_view name = Trim(line.substr(0, equals));
  std::size_t index = FindColorVariable(name);
  if (index == 0) {
    ReportRuleIn(name, CheckRule::ColorUnknownVariable);
    return;
  }
  const std::string_view value = Trim(line.substr(equals + 1));
  ParsedInteger attribute = ParseInteger(value, DigitCase::UpperCase);
  if (attribute.ErrorPos != 0) {
    ReportRuleIn(value, CheckRule::ColorAttributeInvalid);
    return;
  }
  // The range is tested on the whole number, so 65537 does not pass as 1.
  if (attribute.Value < MinAttribute || attribute.Value > MaxAttribute) {
    ReportRuleIn(value, CheckRule::ColorAttributeOutOfRange);
    return;
  }
  InstallSettings.ColorValues[index] = Low16(attribute.Value);
}

}  // namespace

void CheckColors() {
  CheckDataSection(ColorsSection, CheckColorLine);
}
