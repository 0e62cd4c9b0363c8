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
    ReportError(
        CheckRule::TitleTooLong,
        "The title can be only 78 characters in length. The length is " +
            FormatInteger(static_cast<std::int64_t>(line.size())));
    return;
  }
  InstallSettings.Title = std::string(line);
}

void CheckCompanyLine(std::string_view line) {
  if (line.size() > MaxCompanyLine) {
    ReportError(
        CheckRule::CompanyLineTooLong,
        "The company line can be only 78 characters in length. The length is " +
            FormatInteger(static_cast<std::int64_t>(line.size())));
    return;
  }
  InstallSettings.CompanyLine = std::string(line);
}

void CheckInstallType(std::string_view line) {
  if (line == "H" || line == "F") {
    InstallSettings.InstallType = line.front();
    return;
  }
  // Unlike the other headings, a bad type also forgets an earlier good one.
  InstallSettings.InstallType = '\0';
  ReportErrorInLine(CheckRule::TypeNotHOrF,
                    "The TYPE of installation MUST be H or F.");
}

void CheckRequiredSize(std::string_view line) {
  if (Contains(line, ",")) {
    ReportError(CheckRule::SizeHasCommas, "The size can not have COMMAS.");
    return;
  }
  ParsedInteger size = ParseInteger(Trim(line));
  if (size.ErrorPos != 0) {
    ReportError(CheckRule::SizeNotANumber,
                "The size entered is not in the proper format.");
    return;
  }
  InstallSettings.RequiredSize = size.Value;
}

void CheckDisplaySubValue(std::string_view line) {
  if (line == "Y" || line == "N") {
    InstallSettings.DisplaySub = line.front();
    return;
  }
  ReportError(CheckRule::DisplaySubNotYOrN, "DISPLAYSUB must be be Y or N.");
}

void CheckOverwriteParam(std::string_view line) {
  InstallSettings.OverwriteParam =
      std::string(line.substr(0, MaxOverwriteParam));
}

constexpr SingleValueHeading TopLine = {{HeadingId::TopLine, LineEnd::FullStop},
                                        "There can only be ONE title line.",
                                        CheckRule::SecondTitleLine,
                                        CheckTitle};
constexpr SingleValueHeading BotLine = {{HeadingId::BotLine},
                                        "There can only be ONE company line.",
                                        CheckRule::SecondCompanyLine,
                                        CheckCompanyLine};
constexpr SingleValueHeading Type = {
    {HeadingId::Type},
    "There can only be ONE installation type line.",
    CheckRule::SecondTypeLine,
    CheckInstallType};
constexpr SingleValueHeading Size = {
    {HeadingId::Size},
    "There can only be ONE required size line.",
    CheckRule::SecondSizeLine,
    CheckRequiredSize};
constexpr SingleValueHeading DisplaySub = {
    {HeadingId::DisplaySub},
    "There can only be ONE display sub line.",
    CheckRule::SecondDisplaySubLine,
    CheckDisplaySubValue};
constexpr SingleValueHeading Overwrite = {
    {HeadingId::Overwrite, LineEnd::FullStop},
    "There can only be ONE overwrite line.",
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
