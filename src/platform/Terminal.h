#pragma once
#include <string>

#include "platform/KeyWords.h"

// The interactive screen on a real terminal: Screen is presented at the top
// left corner, keys come back as PC key words. Only Terminal.cpp and
// Keyboard.cpp know that curses is underneath.

/// Where the screen is drawn.
enum class TerminalDevice {
  StandardStreams,      ///< Standard input and output.
  ControllingTerminal,  ///< /dev/tty, so standard output stays free.
};

/// Starts the screen on `device` and installs the terminal's functions in
/// Platform and BeforeIoFailureExit. Returns false with `err` and `errnum`
/// set when the terminal cannot be used; nothing has changed then.
/// REQUIRES: the signal handlers are installed (curses leaves them alone).
bool StartTerminal(TerminalDevice device, std::string& err, int& errnum);
/// Puts the terminal back as the shell had it: modes, cursor, normal screen.
/// Safe to call more than once and before StartTerminal.
void RestoreTerminal();
/// The same for a signal handler (async-signal-safe): writes the prepared
/// restore sequence and the saved modes. Does nothing while a child program
/// has the terminal.
void RestoreTerminalFromSignal();
/// True while a child program has the terminal (async-signal-safe).
bool TerminalHandedOver();

/// Shows Screen (only the rows changed since the last time), or the size
/// message while the terminal is smaller than 80x25.
void PresentScreen();
/// True while the terminal is smaller than 80x25.
bool TerminalTooSmall();
/// Takes the terminal's new size and redraws everything.
void TakeTerminalResize();
/// Takes a size change that curses has not reported (a resize signal that
/// came while no read was waiting is only seen at the next one).
void CheckTerminalSize();
/// The file descriptor keys are read from.
int TerminalInputFd();
/// Ends the program after the terminal stopped giving input.
[[noreturn]] void TerminalInputLost(int errnum);

/// Presents the screen, then waits for a key and returns its key word (0 for
/// a key the PC keyboard does not have). While the terminal is too small,
/// only Esc is passed on.
KeyWord TerminalReadKey();
/// Turns mouse reporting on for the left button.
void EnableMouse();
