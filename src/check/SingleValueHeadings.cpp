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
    ReportRule(CheckRule::TitleTooLong, {line.size()});
    return;
  }
  InstallSettings.Title = std::string(line);
}

void CheckCompanyLine(std::string_view line) {
  if (line.size() > MaxCompanyLine) {
    ReportRule(CheckRule::CompanyLineTooLong, {line.size()});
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
  ReportRule(CheckRule::TypeNotHOrF);
}

void CheckRequiredSize(std::string_view line) {
  if (Contains(line, ",")) {
    ReportRule(CheckRule::SizeHasCommas);
    return;
  }
  ParsedInteger size = ParseInteger(Trim(line));
  if (size.ErrorPos != 0) {
    ReportRule(CheckRule::SizeNotANumber);
    return;
  }
  InstallSettings.RequiredSize = size.Value;
}

void CheckDisplaySubValue(std::string_view line) {
  if (line == "Y" || line == "N") {
    InstallSettings.DisplaySub = line.front();
    return;
  }
  ReportRule(CheckRule::DisplaySubNotYOrN);
}

void CheckOverwriteParam(std::string_view line) {
  InstallSettings.OverwriteParam =
      std::string(line.substr(0, MaxOverwriteParam));
}

constexpr SingleValueHeading TopLine = {{HeadingId::TopLine, LineEnd::FullStop},
                                        CheckRule::SecondTitleLine,
                                        CheckTitle};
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
