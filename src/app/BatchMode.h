#pragma once

/// Checks every file of CommandLine.Files in turn, as the loop does, with no
/// terminal: Steps 1 to 3, then the summary report when the file has no
/// critical error (or always with --details), then ReleaseRun. Returns the
/// exit status: 0 when no file had a critical error, 1 otherwise. Pages on
/// standard output that is a terminal are written for a person to read
/// (the locale's characters, control codes as symbols, a rule at each form
/// feed); to a pipe or file they are the printer bytes.
int RunBatch();
