#pragma once
#include <string>

#include "util/SystemError.h"

// The interactive screen on a real terminal: Screen is presented at the top
// left corner, keys come back as PC key words through Platform. Only
// Terminal.cpp and Keyboard.cpp know that curses is underneath.

/// Where the screen is drawn.
enum class TerminalDevice {
  StandardStreams,      ///< Standard input and output.
  ControllingTerminal,  ///< /dev/tty, so standard output stays free.
};

/// Starts the screen on `device` and installs the terminal's functions in
/// Platform and BeforeIoFailureExit. Returns false with `failure` set when
/// the terminal cannot be used; nothing has changed then.
/// REQUIRES: the signal handlers are installed (curses leaves them alone).
bool StartTerminal(TerminalDevice device, Failure& failure);
/// Puts the terminal back as the shell had it, for a signal handler
/// (async-signal-safe): writes the prepared restore sequence and the modes
/// saved at start-up. After a child program had the terminal (it must have
/// ended), the modes and the colours and cursor only.
void RestoreTerminalFromSignal();
/// True while a child program has the terminal (async-signal-safe).
bool TerminalHandedOver();
