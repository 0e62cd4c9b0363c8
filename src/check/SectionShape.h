#pragma once
#include <string_view>

#include "check/DispatchTable.h"
#include "check/ErrorReport.h"
#include "ini/HeadingTable.h"
#include "ini/LineList.h"
#include "util/Strings.h"

// The steps that every section validator shares, and the whole shape of the
// headings that carry exactly one value line.
//
// The cursor protocol of every validator (the headers of the validators
// point here):
// On entry: Current is on the validator's heading line and LineNumber is its
// number.
// On return: Current is on the next heading line; or on the last line of the
// file with LastLineReached raised; or still on the heading with
// LastLineReached raised when the heading is the last line. A single-value
// validator may also leave Current on its value line when that is the last
// line, or past the end after extra lines that ran to the end (see
// CheckSingleValue). Every procedure here keeps LineNumber equal to the
// number of the line under Current.

/// The heading of a section, which its two stock messages name, and how "A
/// heading follows" ends.
struct SectionHeading {
  HeadingId Id;
  LineEnd HeadingFollowsEnd = LineEnd::NoFullStop;
};

/// On entry: Current is on the heading line. When that is the last line of
/// the file, reports HeadingOnLastLine for the section's heading, raises
/// LastLineReached and returns true with Current unchanged;
/// otherwise returns false and reports nothing.
bool ReportHeadingOnLastLine(const SectionHeading& section);
/// On entry: Current is on the line after the heading. When that line is a
/// heading line, reports HeadingFollowsHeading for the section's heading,
/// ended as the section says, and returns true; otherwise returns false and
/// reports nothing.
bool ReportHeadingFollows(const SectionHeading& section);
/// On entry: Current is on a data line of a section. On the last line of the
/// file, raises LastLineReached and returns false with Current unchanged;
/// otherwise moves to the next line and returns true when it is a data line,
/// false when it is a heading line.
inline bool MoveToNextDataLine() {
  // Inline: it runs once for every data line of the file.
  if (CurrentIsLast()) {
    LastLineReached = true;
    return false;
  }
  MoveToNextLine();
  return !IsHeadingText(CurrentText());
}

/// One heading that carries a single value line: its heading and the rule
/// that checks and stores the value.
struct SingleValueHeading {
  SectionHeading Section;
  CheckRule DuplicateRule;  ///< What a line after the value line draws.
  /// Checks `line`, the value line under Current, and stores it or reports.
  void (*CheckValue)(std::string_view line);
};

/// Validates one single-value section, under the cursor protocol above.
/// On return: Current is on the next heading line; on the value line when it
/// is the last line; past the end after extra lines that ran to the end; or
/// still on the heading with LastLineReached raised when the heading is the
/// last line. Every line after the value line up to the next heading draws
/// `heading.DuplicateRule`; its contents are not checked.
void CheckSingleValue(const SingleValueHeading& heading);
