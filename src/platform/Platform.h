#pragma once
#include <string>
#include <vector>

#include "platform/KeyWords.h"

/// The seam between the program and its terminal and child processes. The
/// defaults need no terminal (batch mode, tests); the interactive program
/// installs the terminal's functions at start-up, and tests assign fakes.
struct PlatformHooksRecord {
  /// Shows the screen buffer, then waits for a key and returns its key word.
  KeyWord (*ReadKey)();
  /// Shows the screen buffer now (no wait).
  void (*Present)();
  /// Sounds `hertz` for `milliseconds`, then silence.
  void (*Tone)(int hertz, int milliseconds);
  /// Hands the terminal to a child program (leaves screen mode, cursor shown).
  void (*Suspend)();
  /// Takes the terminal back after a child program and redraws the screen.
  void (*Resume)();
  /// Ends the program with `status` after restoring the terminal; never
  /// returns (a pointer cannot carry [[noreturn]]).
  void (*Exit)(int status);
};
extern PlatformHooksRecord Platform;
