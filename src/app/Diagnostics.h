#pragma once
#include <string>
#include <string_view>

// The machine-readable forms of a check's findings, for editors and CI.
// Every form is built from ErrorLog, so the error log must have been kept
// (ErrorLogEnabled) during the check.

/// True when `format` is "report", the printed pages themselves.
bool IsReportFormat(std::string_view format);

/// The findings of the check just run (ErrorLog, LinesRead, ErrorCount) on
/// the file `name`, in `format`: "gcc" gives "NAME:LINE: error: MESSAGE"
/// lines ("NAME: error: MESSAGE" for the file as a whole), "github" gives
/// "::error file=NAME,line=LINE::MESSAGE" annotations, "json" one object on
/// one line. Messages are code page 437 text and come out as UTF-8 (json:
/// as \u escapes, so the object is plain ASCII); `name` is this system's
/// path and is kept as it stands. Empty for "report" or an unknown format.
std::string FormatDiagnostics(std::string_view format, std::string_view name);
