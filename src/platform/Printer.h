#pragma once
#include <string>
#include <string_view>

#include "util/SystemError.h"

// The printer stream: every report writes here, in order. Bytes go out
// exactly as written (CR LF line ends, form feed 12, code page 437 bytes).
// A failed write or close ends the program through ReportIoFailure.

/// Who the printer prints for, which decides where a print command's own
/// output goes and how much of a PDF is kept finished on disk.
enum class PrinterUse {
  Batch,             ///< The print command shares standard output.
  BatchDiagnostics,  ///< Its output goes to standard error: standard output
                     ///< carries the diagnostics.
  Screen,  ///< Its output is discarded and it runs in its own process group,
           ///< away from the screen's keys; a PDF is written out finished at
           ///< the end of every print job.
};
/// Set before opening; Batch until then.
void SetPrinterUse(PrinterUse use);

/// Chooses the printer target: "-" is standard output, "|COMMAND" pipes into
/// COMMAND run by /bin/sh, a path ending in ".pdf" (any case) is a PDF
/// document, anything else is a file or device path. Nothing is created or
/// truncated yet: that happens when the first bytes go out, so a run that
/// stops before printing leaves the target as it was. Returns false with
/// `failure` set when the target plainly cannot be written (a directory, a
/// missing directory, no permission).
bool OpenReportPrinter(const std::string& target, Failure& failure);
/// Opens a target inside the program: every run of bytes the stream hands
/// on goes to `take` and nothing is written anywhere. `name` is the target
/// as the user named it.
void OpenReportPrinterToProgram(const std::string& name,
                                void (*take)(std::string_view bytes));
/// Opens a target for pages nobody reads (the pages behind diagnostics
/// that no --printer= asked for): nothing is written, and PrinterDiscards()
/// tells the reports they need not make their per-finding lines at all.
void OpenReportPrinterNowhere();
/// True while the target is the one OpenReportPrinterNowhere opened and no
/// capture is set.
bool PrinterDiscards();
/// True when `path` ends in ".pdf", in any case: such a file is printed as
/// a PDF document.
bool IsPdfName(std::string_view path);
/// Sends the stream to `sink` instead (tests); null goes back to the target.
void CaptureReportPrinter(std::string* sink);

/// True when the target, if written, would replace the regular file that
/// `path` names: the same device and inode, so hard links, symbolic links
/// and /dev/stdin count. False when either is not a regular file.
bool PrinterTargetIsFile(const std::string& path);
/// The same for the file open on descriptor `fd`.
bool PrinterTargetIsDescriptor(int fd);
/// True when the target is a terminal (standard output or a device path).
bool PrinterTargetIsTerminal();

/// Writes `text` as it stands.
void PrintText(std::string_view text);
/// Writes `count` blanks.
void PrintBlanks(std::size_t count);
/// Writes `text`, then carriage return and line feed.
void PrintLine(std::string_view text = {});
/// Writes a form feed and ends the line.
void PrintFormFeed();
/// Where the stream writes next: a caller may append a whole line to it at
/// once, without a string of its own, then call PrintBufferWritten.
std::string& PrintBuffer();
/// Hands the buffer to the target once it is full; call after appending to
/// PrintBuffer.
void PrintBufferWritten();
/// Hands everything written so far to the target.
void FlushReportPrinter();
/// The pages printed so far are complete (the program is about to wait for
/// the user, or moves to the next file): a print command's input is closed,
/// so the spooler takes the job now, and its exit status is read (a failure,
/// or bytes it left unread, end the program); for the screen a PDF is
/// written out as a finished document holding every page so far. The next
/// bytes printed start a new print job.
void EndPrintJob();
/// Ends the print job and closes the target; a PDF is finished and put in
/// place of the target. Safe to call when nothing is open.
void CloseReportPrinter();

/// For an end that is not the printer's fault (another input/output
/// failure): closes the target as CloseReportPrinter does, but a failure
/// there only leaves the target as it was before the last finished job. A
/// print job still open is cut off, so it is stopped as AbandonPrintJob
/// does rather than handed over.
void FinishReportPrinterAtExit();
/// For an abnormal end while a print job may be open (a fatal box): the
/// print command's process group is ended and waited for before its input
/// is closed, so a spooler never receives a cut-off report. Nothing for
/// other targets or when no job is open.
void AbandonPrintJob();
/// Async-signal-safe, allocates nothing: ends a print command whose job is
/// open as AbandonPrintJob does, and removes an unfinished PDF being
/// written beside the target, which keeps the document finished last.
void AbandonReportPrinter();

/// Set by the screen program: called when a print command has not ended a
/// second after its input was closed. Shows that the program waits and
/// returns true once `ended` returns true, or false when the user asks to
/// stop the command. Null: the command is waited for without a word.
extern bool (*AwaitPrintCommand)(bool (*ended)());
