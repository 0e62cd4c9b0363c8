#pragma once
#include "util/SystemError.h"

/// True from start-up until the first ReleaseRun; the printer notice shows
/// only while it is set.
extern bool FirstRun;

/// The three steps of a check, in order.
enum class CheckStep { Reading, Headings, CriticalErrors };
/// Shows that `step` begins; the screen program draws its progress text,
/// batch mode shows nothing.
using StepAnnouncer = void (*)(CheckStep step);

/// Steps 1 to 3 of one check of the file named by IniFileName: reading, the
/// Headings Check, and the Critical Error Check with its totals. Calls
/// `announce` (when not null) as each step begins. Returns false with
/// `failure` set when the file cannot be read; nothing is printed then.
bool RunCheckSteps(StepAnnouncer announce, Failure& failure);
/// Step 3 alone, on the lines already read (the editor hand-off re-reads
/// through RunCheckSteps instead).
void RunErrorCheck();

/// Frees every list and returns all per-check state to its start-up values:
/// the lines, the heading lines, InstallSettings, the error report,
/// IniFileName and the pages kept for the viewer; FirstRun becomes false.
void ReleaseRun();
