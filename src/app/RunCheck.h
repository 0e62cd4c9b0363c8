#pragma once
#include <functional>
#include <string_view>

#include "check/ErrorReport.h"
#include "util/SystemError.h"

/// True from start-up until the first ReleaseRun; the printer notice shows
/// only while it is set.
extern bool FirstRun;

/// The three steps of a check, in order.
enum class CheckStep { Reading, Headings, CriticalErrors };
/// What a check tells as it runs; a member left empty is not told.
struct CheckObserver {
  /// `step` begins: the screen program draws its progress text.
  std::function<void(CheckStep step)> StepBegins;
  /// The file has been read; its findings follow.
  std::function<void()> FileRead;
  /// A critical error, the moment it is reported (the views live only
  /// during the call).
  std::function<void(const ErrorFinding& finding)> Finding;
};

/// Steps 1 to 3 of one check of the file named by IniFileName: reading, the
/// Headings Check, and the Critical Error Check with its totals, told to
/// `observer` as they go. Returns false with `failure` set when the file
/// cannot be read; nothing is printed then.
bool RunCheckSteps(const CheckObserver& observer, Failure& failure);
/// The same steps on `text`, the bytes the file would hold (a buffer that
/// is not saved yet): it is split as Step 1 splits a file, and nothing is
/// opened. REQUIRES: text.size() at most MaxIniFileSize.
void RunCheckStepsOnText(std::string_view text, const CheckObserver& observer);
/// The Critical Error Check alone, on the lines already read (the editor
/// hand-off re-reads through RunCheckSteps instead).
void RunErrorCheck();

/// Frees every list and returns all per-check state to its start-up values:
/// the lines, the heading lines, InstallSettings, the error report,
/// IniFileName and the pages kept for the viewer; FirstRun becomes false.
/// The path of the file checked is kept in LastCheckedPath.
void ReleaseRun();
/// The IniFilePath of the last run released; empty before the first.
extern std::string LastCheckedPath;
