/*
 * Supplies the value checks that CheckSingleValue calls through a record per heading. Each public
 * function hands its record over; the shared walk finds the value line and passes its text to the
 * record's check, which stores it in InstallSettings or reports. The floppy rule later reads the
 * stored install type.
 */
#include "check/SingleValueHeadings.h"

#include <string>

#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/SectionShape.h"
#include "ini/LineList.h"
#include "util/Numbers.h"
#include "util/Strings.h"

namespace {

void CheckTitle(std::string_view line) {
  if (line.size() > MaxTitle) {
    // The report points at the excess but carries the full length: with a limit of 78, an
    // 80-character title marks its last 2 characters and gives 80. Title keeps its earlier value.
    ReportRuleIn(line.substr(MaxTitle), CheckRule::TitleTooLong, {line.size()});
    return;
  }
  InstallSettings.Title = std::string(line);
}

void CheckCompanyLine(std::string_view line) {
  if (line.size() > MaxCompanyLine) {
    ReportRuleIn(line.substr(MaxCompanyLine), CheckRule::CompanyLineTooLong,
                 {line.size()});
    return;
  }
  InstallSettings.CompanyLine = std::string(line);
}

// The whole line must match, so "h" or "HF" is refused. The cleared type also makes
// CheckFloppyRule return at once.
void CheckInstallType(std::string_view line) {
  if (line == "H" || line == "F") {
    InstallSettings.InstallType = line.front();
    return;
  }
  // Unlike the other headings, a bad type also forgets an earlier good one.
  InstallSettings.InstallType = '\0';
  ReportRuleIn(line, CheckRule::TypeNotHOrF);
}

void CheckRequiredSize(std::string_view line) {
  if (Contains(line, ",")) {
    // Commas are tested before parsing so that they draw their own message. Only the first is
    // marked: "1,440,000" gives one report, at index 1.
    ReportRuleIn(line.substr(line.find(','), 1), CheckRule::SizeHasCommas);
    return;
  }
  // Blanks around the number are accepted; a nonzero ErrorPos leaves RequiredSize as it was.
  ParsedInteger size = ParseInteger(Trim(line));
  if (size.ErrorPos != 0) {
    ReportRuleIn(line, CheckRule::SizeNotANumber);
    return;
  }
  InstallSettings.RequiredSize = size.Value;
}

void CheckDisplaySubValue(std::string_view line) {
  if (line == "Y" || line == "N") {
    InstallSettings.DisplaySub = line.front();
    return;
  }
  ReportRuleIn(line, CheckRule::DisplaySubNotYOrN);
}

void CheckOverwriteParam(std::string_view line) {
  // A longer value is cut without a report; substr takes a shorter or empty one whole.
  InstallSettings.OverwriteParam =
      std::string(line.substr(0, MaxOverwriteParam));
}

constexpr SingleValueHeading TopLine = {{HeadingId::TopLine, LineEnd::FullStop},
                                        CheckRule::SecondTitleLine,
                                        CheckTitle};
// With no LineEnd given, HeadingFollowsEnd stays NoFullStop, unlike in TopLine and Overwrite.
constexpr SingleValueHeading BotLine = {
    {HeadingId::BotLine}, CheckRule::SecondCompanyLine, CheckCompanyLine};
constexpr SingleValueHeading Type = {
    {HeadingId::Type}, CheckRule::SecondTypeLine, CheckInstallType};
constexpr SingleValueHeading Size = {
    {HeadingId::Size}, CheckRule::SecondSizeLine, CheckRequiredSize};
constexpr SingleValueHeading DisplaySub = {{HeadingId::DisplaySub},
                                           CheckRule::SecondDisplaySubLine,
                                           CheckDisplaySubValue};
constexpr SingleValueHeading Overwrite = {
    {HeadingId::Overwrite, LineEnd::FullStop},
    CheckRule::SecondOverwriteLine,
    CheckOverwriteParam};

}  // namespace

void CheckTopLine() {
  CheckSingleValue(TopLine);
}
void CheckBotLine() {
  CheckSingleValue(BotLine);
}
void CheckType() {
  CheckSingleValue(Type);
}
void CheckSize() {
  CheckSingleValue(Size);
}
void CheckDisplaySub() {
  CheckSingleValue(DisplaySub);
}
void CheckOverwrite() {
  CheckSingleValue(Overwrite);
}
