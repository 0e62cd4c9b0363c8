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
        "The title can be only 78 characters in length. The length is " +
        FormatInteger(static_cast<std::int64_t>(line.size())));
    return;
  }
  InstallSettings.Title = std::string(line);
}

void CheckCompanyLine(std::string_view line) {
  if (line.size() > MaxCompanyLine) {
    ReportError(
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
  ReportError("The TYPE of installation MUST be H or F. Error in line " +
              FormatInteger(LineNumber) + ".");
}

void CheckRequiredSize(std::string_view line) {
  if (Contains(line, ",")) {
    ReportError("The size can not have COMMAS.");
    return;
  }
  ParsedInteger size = ParseInteger(Trim(line));
  if (size.ErrorPos != 0) {
    ReportError("The size entered is not in the proper format.");
    return;
  }
  InstallSettings.RequiredSize = size.Value;
}

void CheckDisplaySubValue(std::string_view line) {
  if (line == "Y" || line == "N") {
    InstallSettings.DisplaySub = line.front();
    return;
  }
  ReportError("DISPLAYSUB must be be Y or N.");
}

void CheckOverwriteParam(std::string_view line) {
  InstallSettings.OverwriteParam =
      std::string(line.substr(0, MaxOverwriteParam));
}

constexpr SingleValueHeading TopLine = {
    {"The heading [TOPLINE], was found on the last line of the file.",
     "A heading follows [TOPLINE]. This occurs in line number ", true},
    "There can only be ONE title line. Error in line ",
    CheckTitle};
constexpr SingleValueHeading BotLine = {
    {"The heading [BOTLINE], was found on the last line of the file.",
     "A heading follows [BOTLINE]. This occurs in line number ", false},
    "There can only be ONE company line. Error in line ",
    CheckCompanyLine};
constexpr SingleValueHeading Type = {
    {"The heading [TYPE], was found on the last line of the file.",
     "A heading follows [TYPE]. This occurs in line number ", false},
    "There can only be ONE installation type line. Error in line ",
    CheckInstallType};
constexpr SingleValueHeading Size = {
    {"The heading [SIZE], was found on the last line of the file.",
     "A heading follows [SIZE]. This occurs in line number ", false},
    "There can only be ONE required size line. Error in line ",
    CheckRequiredSize};
constexpr SingleValueHeading DisplaySub = {
    {"The heading [DISPLAYSUB], was found on the last line of the file.",
     "A heading follows [DISPLAYSUB]. This occurs in line number ", false},
    "There can only be ONE display sub line. Error in line ",
    CheckDisplaySubValue};
constexpr SingleValueHeading Overwrite = {
    {"The heading [OVERWRITE], was found on the last line of the file.",
     "A heading follows [OVERWRITE]. This occurs in line number ", true},
    "There can only be ONE overwrite line. Error in line ",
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
