#pragma once
#include <string>
#include <vector>

#include "platform/KeyWords.h"

/// The seam between the program and its terminal and child processes. The
/// defaults need no terminal (batch mode, tests); the terminal module
/// installs its functions once, when it starts, and tests assign fakes.
struct PlatformHooksRecord {
  /// Shows the screen buffer, then waits for a key and returns its key word.
  KeyWord (*ReadKey)();
  /// Shows the screen buffer now (no wait).
  void (*Present)();
  /// The rows of the terminal the screen stands on; ScreenHeight (25)
  /// without one or on a smaller one.
  int (*Rows)();
  /// Sounds `hertz` for `milliseconds`, then silence.
  void (*Tone)(int hertz, int milliseconds);
  /// Hands the terminal to a child program (leaves screen mode, cursor shown).
  void (*Suspend)();
  /// Takes the terminal back after a child program and redraws the screen.
  void (*Resume)();
  /// Puts the terminal back as the shell had it; safe to call more than
  /// once. Run on every way out: Exit, the end of main and an input/output
  /// failure (ReportIoFailure).
  void (*Restore)();
  /// The same for a signal handler (async-signal-safe): the prepared bytes
  /// and the modes saved at start-up.
  void (*RestoreFromSignal)();
  /// True while a child program has the terminal (async-signal-safe).
  bool (*HandedOver)();
  /// Ends the program with `status` after restoring the terminal; never
  /// returns (a pointer cannot carry [[noreturn]]).
  void (*Exit)(int status);
  /// Shows the screen buffer, then waits up to `milliseconds` for a key and
  /// returns its key word; 0 when none came.
  KeyWord (*ReadKeyWithin)(int milliseconds);
};
extern PlatformHooksRecord Platform;
