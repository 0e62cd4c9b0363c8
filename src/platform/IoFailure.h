#pragma once
#include <string_view>

#include "util/SystemError.h"

/// The exit status of an input/output failure with `errnum`: the error number
/// itself when it is 2 to 125 and not 64 (1 and 64 mean "errors found" and
/// "usage error", the rest do not fit an exit status), otherwise 74.
int IoFailureStatus(int errnum);

/// Ends the program after an input/output failure on the INI file or the
/// printer: restores the terminal (Platform.Restore), finishes the printer
/// target as far as it can, prints "inicheck: <message>" on standard error
/// and exits with IoFailureStatus.
[[noreturn]] void ReportIoFailure(const Failure& failure);

/// Ends the program as a filter ends when whoever read its standard output
/// has gone (EPIPE there, as after `| head -1`): restores the terminal,
/// finishes the printer target as ReportIoFailure does, tells nothing, and
/// ends by SIGPIPE itself, which a shell shows as status 141.
[[noreturn]] void EndOnClosedStandardOutput();

/// Writes all of `text` on standard output; a failed write ends the program
/// through ReportIoFailure, or through EndOnClosedStandardOutput when the
/// reader has gone.
void WriteStandardOutput(std::string_view text);

/// Prints "inicheck: <message>" on standard error, as ReportIoFailure does,
/// and returns: for a failure the program goes on after.
void TellIoFailure(const Failure& failure);

/// The one writer of the program's own lines on standard error: writes
/// "inicheck: `message`" and a line end, then `nextLine` (the program's own
/// text) and a line end when it is not empty, in one write. The control
/// codes of `message` (a name in it) go out as their code page 437 glyphs,
/// as AppendGlyphName gives them. Allocates nothing and is
/// async-signal-safe; a failure to write is ignored, since nothing more can
/// be told.
void WriteErrorLine(std::string_view message, std::string_view nextLine = {});

/// Makes a failed allocation end the program as an input/output failure:
/// one line on standard error and status 12 (ENOMEM), not an abort.
void InstallOutOfMemoryExit();
