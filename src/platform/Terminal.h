#pragma once
#include "util/SystemError.h"

// The interactive screen on a real terminal. The terminal itself is the
// module of src/terminal, loaded on first use (TerminalLoader.cpp): Screen
// is presented in the middle of the terminal and keys come back as PC key
// words, both through Platform. Only that module knows that curses is
// underneath.

/// Where the screen is drawn.
enum class TerminalDevice {
  StandardStreams,      ///< Standard input and output.
  ControllingTerminal,  ///< /dev/tty, so standard output stays free.
};

/// Loads the terminal module, then starts the screen on `device` and
/// installs the terminal's functions in Platform (the restores and the
/// hand-over test of the signal handlers among them). Returns false with
/// `failure` set when the module cannot be loaded or the terminal cannot be
/// used; nothing has changed then.
/// REQUIRES: the signal handlers are installed (curses leaves them alone).
bool LoadAndStartTerminal(TerminalDevice device, Failure& failure);
