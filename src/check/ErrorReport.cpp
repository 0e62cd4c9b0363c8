/*
 * Turns findings into the paged error list and, when enabled, into log entries and sink calls.
 * ReportRule and ReportRuleIn word the message, then hand it to ReportErrorAt, which counts it
 * before any output, so the total holds even when the printer discards. BeginErrorReport goes
 * first, as it prints the header and sets the line count that paging relies on.
 */
#include "check/ErrorReport.h"

#include "ini/HeadingsReport.h"
#include "ini/LineList.h"
#include "ini/ReadIniFile.h"
#include "platform/Printer.h"
#include "util/Numbers.h"

std::int32_t ErrorCount = 0;
std::int32_t PageLineCount = 0;
std::vector<ReportedError> ErrorLog;
bool ErrorLogEnabled = false;
void (*ErrorSink)(const ErrorFinding& finding) = nullptr;

namespace {

constexpr std::int32_t HeaderLines = 6;
// Errors print while PageLineCount runs from 6 to 55, which makes 50 a page; at 56 the next one
// starts a new page.
constexpr std::int32_t LastErrorLine = 55;

}  // namespace

void BeginErrorReport() {
  StartErrorPage(false);
}

void StartErrorPage(bool formFeed) {
  if (formFeed)
    PrintFormFeed();
  PrintFileTitle();
  PrintLine("                              Critical Error Check");
  PrintLine();
  PrintLine("  Error");
  PrintLine("  " + std::string(69, '-'));
  PageLineCount = HeaderLines;
}

void ReportErrorAt(CheckRule rule, std::string_view message, std::int32_t line,
                   ColumnSpan columns) {
  ++ErrorCount;
  // A million findings would otherwise cost their lines twice over.
  if (!PrinterDiscards()) {
    if (PageLineCount > LastErrorLine)
      StartErrorPage(true);
    PrintText("  ");
    PrintLine(message);
    ++PageLineCount;
  }
  if (ErrorLogEnabled)
    ErrorLog.push_back({line, std::string(message), rule, columns});
  // The message may view the shared FilledMessage, which the next report overwrites.
  if (ErrorSink != nullptr)
    ErrorSink({line, message, rule, columns});
}

namespace {

// Reused, so that a report costs no allocation once it has grown.
std::string FilledMessage;

}  // namespace

void ReportRule(CheckRule rule, std::initializer_list<RuleValue> values,
                std::int32_t line, LineEnd end) {
  FillRuleMessage(FilledMessage, rule, {values.begin(), values.size()}, line,
                  end);
  ReportErrorAt(rule, FilledMessage, line);
}

void ReportRuleIn(std::string_view part, CheckRule rule,
                  std::initializer_list<RuleValue> values, std::int32_t line,
                  LineEnd end) {
  FillRuleMessage(FilledMessage, rule, {values.begin(), values.size()}, line,
                  end);
  // A part of 3 bytes at column 5 gives 5 to 8; column 0 leaves both at 0.
  ColumnSpan columns;
  if (const std::int32_t column = ColumnOf(part.data()); column != 0)
    columns = {column, column + static_cast<std::int32_t>(part.size())};
  ReportErrorAt(rule, FilledMessage, line, columns);
}

void PrintErrorTotals() {
  if (ErrorCount == 0) {
    PrintLine();
    PrintLine();
    PrintLine(
        "               N O    C R I T I C A L    E R R O R S    F O U N D");
  } else {
    PrintLine();
    PrintLine("  TOTAL LINES SCANNED            : " + FormatInteger(LinesRead));
    PrintLine("  NUMBER OF CRITICAL ERRORS FOUND: " +
              FormatInteger(ErrorCount));
  }
  PrintFormFeed();
}

void ResetErrorReport() {
  ErrorCount = 0;
  PageLineCount = 0;
  // The swap frees the log's memory, which clear() would keep; ErrorLogEnabled and ErrorSink stay
  // as set.
  std::vector<ReportedError>().swap(ErrorLog);
}
