#pragma once
#include <string>
#include <string_view>

#include "util/SystemError.h"

// The printer stream: every report writes here, in order. Bytes go out
// exactly as written (CR LF line ends, form feed 12, code page 437 bytes).
// A failed write or close ends the program through ReportIoFailure.

/// Opens the printer target: "-" is standard output, "|COMMAND" pipes into
/// COMMAND run by /bin/sh, anything else is a file or device path, created or
/// truncated. Returns false with `failure` set.
bool OpenReportPrinter(const std::string& target, Failure& failure);
/// Opens a target inside the program: every run of bytes the stream hands
/// on goes to `take` and nothing is written anywhere. `name` is the target
/// as the user named it.
void OpenReportPrinterToProgram(const std::string& name,
                                void (*take)(std::string_view bytes));
/// True when `path` ends in ".pdf", in any case: such a file is printed as
/// a PDF document.
bool IsPdfName(std::string_view path);
/// With `quiet`, a print command's own output and messages go to /dev/null
/// (the interactive program's screen must stay intact). Set before opening.
void SetPrintCommandQuiet(bool quiet);
/// Sends the stream to `sink` instead (tests); null goes back to the target.
void CaptureReportPrinter(std::string* sink);

/// Writes `text` as it stands.
void PrintText(std::string_view text);
/// Writes `count` blanks.
void PrintBlanks(std::size_t count);
/// Writes `text`, then carriage return and line feed.
void PrintLine(std::string_view text = {});
/// Writes a form feed and ends the line.
void PrintFormFeed();
/// Hands everything written so far to the target.
void FlushReportPrinter();
/// Flushes and closes the target; for a print command, waits for it and
/// fails when it did not succeed. Safe to call when nothing is open.
void CloseReportPrinter();
