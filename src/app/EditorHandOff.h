#pragma once

/// What LaunchEditor tells the main loop.
enum class EditorOutcome {
  EditorNotFound,  ///< The user pressed Enter on "Can not find editor".
  EditorStarted,   ///< The editor was started (whether or not it ran well).
};

/// Finds the editor, runs it on the INI file and reports when it cannot.
/// Esc in one of its messages ends the program through FatalExit(2).
EditorOutcome LaunchEditor();
