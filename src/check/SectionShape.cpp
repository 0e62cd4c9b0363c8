/*
 * Walks the cursor from a heading across its one value line to the next heading, leaving early as
 * soon as a Report helper returns true.
 */
#include "check/SectionShape.h"

#include <string>

#include "check/DispatchTable.h"
#include "check/ErrorReport.h"
#include "ini/LineList.h"
#include "util/Strings.h"

bool ReportHeadingOnLastLine(const SectionHeading& section) {
  // Tested before CheckSingleValue moves on, because past the end CurrentText would read beyond
  // the line arrays.
  if (!CurrentIsLast())
    return false;
  ReportRuleIn(CurrentText(), CheckRule::HeadingOnLastLine,
               {HeadingName(section.Id)});
  LastLineReached = true;
  return true;
}

bool ReportHeadingFollows(const SectionHeading& section) {
  if (!IsHeadingText(CurrentText()))
    return false;
  ReportRuleIn(CurrentText(), CheckRule::HeadingFollowsHeading,
               {HeadingName(section.Id)}, LineNumber,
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
  // CurrentOnLine comes first because CurrentText needs a line; two extra lines ending the file
  // draw two reports.
  while (CurrentOnLine() && !IsHeadingText(CurrentText())) {
    ReportRuleIn(CurrentText(), heading.DuplicateRule);
    MoveToNextLine();
  }
}
