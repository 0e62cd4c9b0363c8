#include "check/SectionShape.h"

#include <string>

#include "check/DispatchTable.h"
#include "check/ErrorReport.h"
#include "ini/LineList.h"
#include "util/Strings.h"

bool ReportHeadingOnLastLine(const SectionHeading& section) {
  if (!CurrentIsLast())
    return false;
  ReportError(CheckRule::HeadingOnLastLine,
              "The heading " + std::string(HeadingName(section.Id)) +
                  ", was found on the last line of the file.");
  LastLineReached = true;
  return true;
}

bool ReportHeadingFollows(const SectionHeading& section) {
  if (!IsHeadingText(CurrentText()))
    return false;
  ReportOccursInLine(
      CheckRule::HeadingFollowsHeading,
      "A heading follows " + std::string(HeadingName(section.Id)) + ".",
      section.HeadingFollowsEnd);
  return true;
}

void CheckSingleValue(const SingleValueHeading& heading) {
  if (ReportHeadingOnLastLine(heading.Section))
    return;
  MoveToNextLine();
  if (ReportHeadingFollows(heading.Section))
    return;
  heading.CheckValue(CurrentText());
  // A value on the last line is left under Current; the walk steps past it.
  if (CurrentIsLast())
    return;
  MoveToNextLine();
  while (CurrentOnLine() && !IsHeadingText(CurrentText())) {
    ReportErrorInLine(heading.DuplicateRule, heading.DuplicateLine,
                      LineEnd::NoFullStop);
    MoveToNextLine();
  }
}
