#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "check/CheckRules.h"
#include "ini/LineList.h"

/// Critical errors reported in the current check; 0 at start-up.
extern std::int32_t ErrorCount;
/// Lines printed on the current page of the error list, header included.
extern std::int32_t PageLineCount;

/// Marks a report about the file as a whole rather than one line.
constexpr std::int32_t FileLevel = 0;

/// Where on its line a finding is, for editors: 1-based byte positions in
/// the line as it stands in the file (leading blanks and tabs included, one
/// column a byte), EndColumn one past the last byte, so an empty span marks
/// a place. Both 0 when the finding has no place on its line: a file-level
/// finding, or one about a part the line lacks. (The language server turns
/// them into its 0-based ranges.)
struct ColumnSpan {
  std::int32_t Column = 0;
  std::int32_t EndColumn = 0;
  bool operator==(const ColumnSpan&) const = default;
};

/// One reported error, as kept for the machine-readable formats and tests.
struct ReportedError {
  std::int32_t Line = FileLevel;  ///< The line it is about; FileLevel if none.
  std::string Message;            ///< Exactly the printed text.
  CheckRule Rule = CheckRule::MissingHeading;  ///< Its kind.
  ColumnSpan Columns = {};  ///< Where on the line, when known.
};
/// Every error of the current check, in report order, while ErrorLogEnabled.
extern std::vector<ReportedError> ErrorLog;
/// Keep ErrorLog; off by default so huge files cost nothing extra.
extern bool ErrorLogEnabled;

/// One error as it is reported; the views live only during the call.
struct ErrorFinding {
  std::int32_t Line = FileLevel;  ///< The line it is about; FileLevel if none.
  std::string_view Message;       ///< Exactly the printed text.
  CheckRule Rule = CheckRule::MissingHeading;  ///< Its kind.
  ColumnSpan Columns = {};  ///< Where on the line, when known.
};
/// When set, receives every error the moment it is reported, so that a
/// writer can pass it on without keeping it; null by default.
extern void (*ErrorSink)(const ErrorFinding& finding);

/// Starts Step 3: the first page header (no form feed).
void BeginErrorReport();
/// Prints a page header (after a form feed when `formFeed`); sets
/// PageLineCount to 6.
void StartErrorPage(bool formFeed);
/// Counts and prints one error line of the kind `rule` with `message`,
/// about line `line` or the file (FileLevel), at `columns` of the line,
/// starting a new page after 50 lines. Validators use ReportRule or
/// ReportRuleIn, which word the message.
void ReportErrorAt(CheckRule rule, std::string_view message, std::int32_t line,
                   ColumnSpan columns = {});
/// Reports a finding of `rule` about `line` (FileLevel for the file), the
/// message filled from the rule's form by FillRuleMessage with `values`.
void ReportRule(CheckRule rule, std::initializer_list<RuleValue> values = {},
                std::int32_t line = LineNumber,
                LineEnd end = LineEnd::NoFullStop);
/// ReportRule for a finding about `part`, a view of the line's own bytes
/// (the line text or a part of it): the finding's columns are those of
/// `part` (none when it lies outside the file's bytes).
void ReportRuleIn(std::string_view part, CheckRule rule,
                  std::initializer_list<RuleValue> values = {},
                  std::int32_t line = LineNumber,
                  LineEnd end = LineEnd::NoFullStop);
/// Ends the list: the no-errors line or the totals, then a form feed.
void PrintErrorTotals();
/// Returns ErrorCount, PageLineCount and ErrorLog to their start-up values.
void ResetErrorReport();
