#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/ErrorReport.h"

// The machine-readable forms of the findings, for editors and CI. They are
// written as the check finds them (WriteDiagnosticsFinding as the check's
// observer), so a run keeps no list of its errors, however many there are.
// A run is BeginDiagnostics, then for each FILE either BeginFileDiagnostics
// ... EndFileDiagnostics around its check or ReportUnreadableFile, then
// EndDiagnostics.

/// The format of the printed pages themselves, --format='s default.
constexpr std::string_view ReportFormat = "report";

/// True when `format` is one that --format= accepts, "report" included.
bool IsKnownFormat(std::string_view format);
/// True when `format` is "report", the printed pages themselves.
bool IsReportFormat(std::string_view format);
/// The formats besides "report", in the order --help names them.
std::vector<std::string_view> DiagnosticsFormatNames();

/// Where the diagnostics text goes; by default standard output, where a
/// failed write ends the program through ReportIoFailure. Tests replace it.
extern void (*WriteDiagnosticsOutput)(std::string_view text);

/// Starts a run in `format` (a known format other than "report"): the
/// opening of the one JSON or SARIF document.
void BeginDiagnostics(std::string_view format);

/// Starts the findings of the file that tools know as `name` (its path,
/// kept as it stands).
void BeginFileDiagnostics(std::string_view name);

/// Limits the findings written, from now on, to the rules that `select`
/// names (every rule when it is empty) and `ignore` does not; each is a
/// code or a group selector that IsKnownSelector (check/CheckRules.h)
/// takes. The JSON forms then name both lists in each file's object and
/// count only those findings, and SARIF turns the other rules off in its
/// invocation (ruleConfigurationOverrides).
void SelectRules(const std::vector<std::string>& select,
                 const std::vector<std::string>& ignore);
/// Every rule again, as at start-up.
void SelectAllRules();
/// The findings of the file begun that were written (the selected ones).
std::int64_t FileFindingCount();

/// Writes one finding of the file begun, when its rule is selected; file-level
/// findings are put on line 1.
void WriteDiagnosticsFinding(const ErrorFinding& finding);

/// Writes a finding of a check beside the INI check (the media check) as
/// the INI check's own are written, after them; it counts in the file's
/// error count. REQUIRES: between BeginFileDiagnostics and
/// EndFileDiagnostics.
void ReportExtraFinding(const ErrorFinding& finding);

/// Ends the file's findings (JSON: its counts) with LinesRead and
/// ErrorCount and writes out what is pending.
void EndFileDiagnostics();

/// Reports in-band that `name` could not be read, `message` saying why (the
/// standard error line without its "inicheck: "): a JSON object with
/// "readError", a SARIF tool execution notification; nothing in gcc and
/// github form, whose readers see standard error. Takes the place of
/// EndFileDiagnostics when BeginFileDiagnostics was called for the file.
void ReportUnreadableFile(std::string_view name, std::string_view message);

/// Closes the document and writes out what is pending; the github form
/// ends with one notice of the run's totals (findings, files, files that
/// could not be read).
void EndDiagnostics();
