#pragma once

/// Checks every file of CommandLine.Files in turn, as the loop does, with no
/// terminal: Steps 1 to 3, then the summary report when the file has no
/// critical error (or always with --details), then ReleaseRun. A file that
/// cannot be read is reported on standard error (and in-band in the
/// diagnostics formats) and the next is checked; a printer failure ends the
/// run. Returns the exit status: that of the first file that could not be
/// read, else 0 when no file had a critical error, 1 otherwise; 64 before
/// anything is read when the printer target is one of the files. Pages on
/// standard output that is a terminal are written for a person to read
/// (the locale's characters, control codes as symbols, a rule at each form
/// feed); to a pipe or file they are the printer bytes.
int RunBatch();
