#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/Printer.h"
#include "platform/ReplaceFile.h"
#include "util/SystemError.h"

// The printer targets that need more than one descriptor: a print command's
// job and a PDF written beside its target. Only Printer.cpp uses these; every
// failure is told as "printer TARGET: reason", TARGET as the user named it.

/// One job of the print command `target` ("|COMMAND"): from its first bytes
/// to EndCommandJob.
struct CommandJobRecord {
  std::string Target;
  int Fd = -1;       ///< The command's input.
  pid_t Child = -1;  ///< The shell running it.
  int ChildFd = -1;  ///< A pidfd of it: readable once it has ended.
  int ReadEnd = -1;  ///< Our copy of its input: what it left unread.
  PrinterUse Use = PrinterUse::Batch;
};
/// Starts the command with /bin/sh, its output and process group as `use`
/// asks.
bool StartCommandJob(CommandJobRecord& job, PrinterUse use, Failure& failure);
/// Writes `bytes` to it; a command that ended before taking them all fails
/// with its exit status, or with EPIPE.
bool WriteCommandJob(CommandJobRecord& job, std::string_view bytes,
                     Failure& failure);
/// Closes its input and waits for it: a failure when it did not exit with 0
/// or left bytes unread (EPIPE). For the screen, a command still running a
/// second later is waited for through AwaitPrintCommand, and one the user
/// stops there is ended as StopCommandJob does (EIO). On return `job` holds
/// no process.
bool EndCommandJob(CommandJobRecord& job, Failure& failure);
/// For an abnormal end: ends the command's process group (SIGTERM, and
/// SIGKILL for what is left two seconds later), waits for it, and only
/// then closes its input, so that no spooler takes a cut-off job. On
/// return `job` holds no process.
void StopCommandJob(CommandJobRecord& job);
/// Async-signal-safe, allocates nothing: ends the process group of a job
/// whose input is still open, as StopCommandJob does; its input closes when
/// the program ends.
void AbandonCommandJob();

/// A PDF document for the target `Target`, written as ReplaceFile.h writes
/// files: beside the target and renamed over it once finished, or in place.
struct PdfFileRecord {
  std::string Target;
  ReplacementRecord File;
};
/// Creates the file written and starts the document on it.
bool OpenPdfFile(PdfFileRecord& pdf, Failure& failure);
/// Puts a finished copy of the document so far in place of the target, while
/// the document goes on; nothing for a target written in place.
bool WritePdfFileSoFar(PdfFileRecord& pdf, Failure& failure);
/// Finishes the document and puts it in place of the target; on failure the
/// file written beside is removed and the target is as it was.
bool ClosePdfFile(PdfFileRecord& pdf, Failure& failure);
/// Async-signal-safe, allocates nothing: removes a file being written beside
/// the target.
void AbandonPdfFile();
