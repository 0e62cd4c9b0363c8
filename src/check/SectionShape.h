#pragma once
#include <string_view>

// The steps that every section validator shares, and the whole shape of the
// headings that carry exactly one value line. Every procedure here keeps
// LineNumber equal to the number of the line under Current.

/// The two messages every section validator may draw on entry.
struct SectionMessages {
  std::string_view LastLine;        ///< Reported as it stands.
  std::string_view HeadingFollows;  ///< Followed by the line number.
  bool HeadingFollowsFullStop;      ///< Whether "." follows that number.
};

/// On entry: Current is on the heading line. When that is the last line of
/// the file, reports `messages.LastLine`, raises LastLineReached and returns
/// true with Current unchanged; otherwise returns false and reports nothing.
bool ReportHeadingOnLastLine(const SectionMessages& messages);
/// On entry: Current is on the line after the heading. When that line is a
/// heading line, reports `messages.HeadingFollows` with its line number and
/// returns true; otherwise returns false and reports nothing.
bool ReportHeadingFollows(const SectionMessages& messages);
/// On entry: Current is on a data line of a section. On the last line of the
/// file, raises LastLineReached and returns false with Current unchanged;
/// otherwise moves to the next line and returns true when it is a data line,
/// false when it is a heading line.
bool MoveToNextDataLine();

/// One heading that carries a single value line: its messages and the rule
/// that checks and stores the value.
struct SingleValueHeading {
  SectionMessages Section;
  std::string_view DuplicateLine;  ///< Followed by the line number, no ".".
  /// Checks `line`, the value line under Current, and stores it or reports.
  void (*CheckValue)(std::string_view line);
};

/// Validates one single-value section.
/// On entry: Current is on the heading line, LineNumber is its number.
/// On return: Current is on the next heading line; on the value line when it
/// is the last line; past the end after extra lines that ran to the end; or
/// still on the heading with LastLineReached raised when the heading is the
/// last line. Every line after the value line up to the next heading draws
/// `heading.DuplicateLine`; its contents are not checked.
void CheckSingleValue(const SingleValueHeading& heading);
