#pragma once
#include <string>
#include <string_view>
#include <vector>

/// What LaunchEditor tells the main loop.
enum class EditorOutcome {
  EditorNotFound,  ///< The user pressed Enter on "Can not find editor".
  EditorStarted,   ///< The editor was started (whether or not it ran well).
};

/// The full name of the editor last found; empty before the first search.
extern std::string EditorPath;

/// The editor command split into the program and its leading arguments as
/// a shell splits words (SplitCommandWords): --editor= (/E=) when given,
/// else VISUAL, else EDITOR, else "E.EXE". A blank setting counts as not
/// set.
std::vector<std::string> EditorCommand();

/// The editor setting EditorCommand takes, by name ("--editor", "VISUAL" or
/// "EDITOR"; empty for the default), and whether it holds a quote it never
/// closes, which a shell would refuse.
struct EditorSettingRecord {
  std::vector<std::string> Words;
  std::string_view Name;
  bool UnclosedQuote = false;
};
/// The first setting that is not blank, split; the default E.EXE else.
EditorSettingRecord EditorSetting();

/// Finds the editor (a name with "/" as the path it is, a bare name on the
/// PATH only; E.EXE also in the current directory and the checker's own
/// directory first) and runs it as a job of its own (RunCommand), without a
/// shell, on the INI file's full path, with the terminal handed over and the
/// screen saved in slot 1 meanwhile. Tells the user when it cannot be found or
/// started, or when its setting has an unclosed quote (then nothing runs); Esc
/// in one of those messages ends the program through FatalExit(2).
EditorOutcome LaunchEditor();
