#pragma once

#include "platform/KeyWords.h"

// What Terminal.cpp and Keyboard.cpp share; the rest of the program goes
// through Terminal.h and Platform.

/// Puts the terminal back as the shell had it: modes, cursor, normal screen.
/// Safe to call more than once and before StartTerminal.
void RestoreTerminal();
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
