#pragma once
#include <cstdint>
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

/// One reported error, as kept for the machine-readable formats and tests.
struct ReportedError {
  std::int32_t Line = FileLevel;  ///< The line it is about; FileLevel if none.
  std::string Message;            ///< Exactly the printed text.
  CheckRule Rule = CheckRule::MissingHeading;  ///< Its kind.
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
};
/// When set, receives every error the moment it is reported, so that a
/// writer can pass it on without keeping it; null by default.
extern void (*ErrorSink)(const ErrorFinding& finding);

/// Starts Step 3: the first page header (no form feed).
void BeginErrorReport();
/// Prints a page header (after a form feed when `formFeed`); sets
/// PageLineCount to 6.
void StartErrorPage(bool formFeed);
/// Counts and prints one error line of the kind `rule`, starting a new page
/// after 50 lines. The error is about the line under the cursor
/// (LineNumber).
void ReportError(CheckRule rule, std::string_view message);
/// The same for an error about line `line`, or about the file (FileLevel).
void ReportErrorAt(CheckRule rule, std::string_view message, std::int32_t line);
/// Whether a message about a line ends with "." after the line's number.
enum class LineEnd : bool { NoFullStop, FullStop };
/// Reports `sentence` + " Error in line " + `line`, then "." when `end` is
/// FullStop: the form of most messages about one line.
void ReportErrorInLine(CheckRule rule, std::string_view sentence,
                       LineEnd end = LineEnd::FullStop,
                       std::int32_t line = LineNumber);
/// Reports `sentence` + " This occurs in line number " + LineNumber, then
/// "." when `end` is FullStop.
void ReportOccursInLine(CheckRule rule, std::string_view sentence, LineEnd end);
/// Ends the list: the no-errors line or the totals, then a form feed.
void PrintErrorTotals();
/// Returns ErrorCount, PageLineCount and ErrorLog to their start-up values.
void ResetErrorReport();
