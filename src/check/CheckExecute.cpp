/*
 * Checks the program, visibility and message of each line and stores the lines that drew no report
 * in InstallSettings.ExecuteList. A wrong comma count or extension ends a line's check at once,
 * while later problems only clear `ok`, so one line may draw several reports. An entry keeps the
 * line's index and places within it, not copies of the text.
 */
#include "check/CheckExecute.h"

#include <string>

#include "check/CommaFields.h"
#include "check/DataSection.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/SubdirName.h"
#include "ini/LineList.h"
#include "util/Strings.h"

namespace {

constexpr SectionHeading ExecuteSection = {HeadingId::Execute};

constexpr std::string_view ExecutableExtensions[] = {".EXE", ".BAT", ".COM"};
constexpr std::size_t MaxShownMessage = 60;

bool IsExecutableExtension(std::string_view ext) {
  for (std::string_view allowed : ExecutableExtensions) {
    if (EqualsIgnoringCase(ext, allowed))
      return true;
  }
  return false;
}

void CheckExecuteLine(std::string_view line) {
  const CommaPlaces commas = FindCommas(line);
  // Both places in commas.At are used below, so exactly two commas are needed. A comma inside the
  // message makes three and is refused.
  if (commas.Count != 2) {
    ReportRuleIn(line, CheckRule::ExecuteCommaCount, {commas.Count});
    return;
  }
  bool ok = true;
  auto report = [&ok](std::string_view part, CheckRule rule,
                      std::initializer_list<RuleValue> values) {
    ReportRuleIn(part, rule, values);
    ok = false;
  };

  std::string_view program = line.substr(0, commas.At[0]);
  PathParts parts = SplitPath(program);
  if (!IsExecutableExtension(parts.Ext)) {
    ReportRuleIn(program, CheckRule::ExecuteNotExecutable);
    return;
  }
  // Dir is a copy of the start of `program`; the drive is shown in it.
  if (NamesFixedDrive(parts.Dir))
    report(DrivePart(program.substr(0, parts.Dir.size())),
           CheckRule::ExecuteFixedDrive, {});

  std::string_view visibility =
      line.substr(commas.At[0] + 1, commas.At[1] - commas.At[0] - 1);
  bool visible = EqualsIgnoringCase(visibility, "V");
  if (!visible && !EqualsIgnoringCase(visibility, "N")) {
    report(visibility, CheckRule::ExecuteBadVisibility, {});
  }

  std::string_view message = line.substr(commas.At[1] + 1);
  if (message.size() > MaxShownMessage) {
    // Only the excess is marked, but the whole length is told: a message of 64 characters marks
    // its last 4 and reports 64.
    report(message.substr(MaxShownMessage), CheckRule::ExecuteMessageTooLong,
           {message.size()});
  }

  // For "A.EXE,V,Hi" the entry holds program length 5, message start 8 and true.
  if (ok) {
    // Both places lie within the line, at most MaxLineLength long.
    InstallSettings.ExecuteList.push_back(
        {CurrentLineIndex(), static_cast<std::uint8_t>(program.size()),
         static_cast<std::uint8_t>(message.data() - line.data()), visible});
  }
}

}  // namespace

void CheckExecute() {
  if (CurrentOnLine())
    ReserveMore(InstallSettings.ExecuteList, DataLinesAfterCurrent());
  CheckDataSection(ExecuteSection, CheckExecuteLine);
}
