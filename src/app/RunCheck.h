#pragma once

/// True from start-up until the first ReleaseRun; the printer notice shows
/// only while it is set.
extern bool FirstRun;

/// Steps 1 to 3 of one check of the file named by IniFileName: reading, the
/// Headings Check, and the Critical Error Check with its totals.
void RunCheckSteps();
/// Step 3 alone, on the lines already read (the editor hand-off re-reads
/// through RunCheckSteps instead).
void RunErrorCheck();

/// Frees every list and returns all per-check state to its start-up values:
/// the lines, the heading lines, InstallSettings, the error report and
/// IniFileName; FirstRun becomes false.
void ReleaseRun();
