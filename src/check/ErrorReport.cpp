#include "check/ErrorReport.h"

#include "ini/HeadingsReport.h"
#include "ini/IniFileName.h"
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
constexpr std::int32_t LastErrorLine = 55;

}  // namespace

void BeginErrorReport() {
  StartErrorPage(false);
}

void StartErrorPage(bool formFeed) {
  if (formFeed)
    PrintFormFeed();
  std::string title = "Check INI - File: " + IniFileName;
  PrintCenteringBlanks(title.size());
  PrintLine(title);
  PrintLine("                              Critical Error Check");
  PrintLine();
  PrintLine("  Error");
  PrintLine("  " + std::string(69, '-'));
  PageLineCount = HeaderLines;
}

void ReportErrorAt(CheckRule rule, std::string_view message,
                   std::int32_t line) {
  ++ErrorCount;
  if (PageLineCount > LastErrorLine)
    StartErrorPage(true);
  PrintText("  ");
  PrintLine(message);
  ++PageLineCount;
  if (ErrorLogEnabled)
    ErrorLog.push_back({line, std::string(message), rule});
  if (ErrorSink != nullptr)
    ErrorSink({line, message, rule});
}

void ReportError(CheckRule rule, std::string_view message) {
  ReportErrorAt(rule, message, LineNumber);
}

namespace {

std::string AboutLine(std::string_view sentence, std::string_view wording,
                      std::int32_t line, LineEnd end) {
  std::string message(sentence);
  message += wording;
  message += FormatInteger(line);
  if (end == LineEnd::FullStop)
    message += '.';
  return message;
}

}  // namespace

void ReportErrorInLine(CheckRule rule, std::string_view sentence, LineEnd end,
                       std::int32_t line) {
  ReportErrorAt(rule, AboutLine(sentence, " Error in line ", line, end), line);
}

void ReportOccursInLine(CheckRule rule, std::string_view sentence,
                        LineEnd end) {
  ReportError(rule, AboutLine(sentence, " This occurs in line number ",
                              LineNumber, end));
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
  std::vector<ReportedError>().swap(ErrorLog);
}
