#include "check/SectionShape.h"

#include <string>

#include "check/ErrorReport.h"
#include "check/Structure.h"
#include "ini/LineList.h"
#include "util/Numbers.h"
#include "util/Strings.h"

bool ReportHeadingOnLastLine(const SectionMessages& messages) {
  if (!CurrentIsLast())
    return false;
  ReportError(messages.LastLine);
  LastLineReached = true;
  return true;
}

bool ReportHeadingFollows(const SectionMessages& messages) {
  if (!IsHeadingText(CurrentText()))
    return false;
  ReportError(std::string(messages.HeadingFollows) + FormatInteger(LineNumber) +
              (messages.HeadingFollowsFullStop ? "." : ""));
  return true;
}

bool MoveToNextDataLine() {
  if (CurrentIsLast()) {
    LastLineReached = true;
    return false;
  }
  MoveToNextLine();
  return !IsHeadingText(CurrentText());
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
    ReportError(std::string(heading.DuplicateLine) + FormatInteger(LineNumber));
    MoveToNextLine();
  }
}
