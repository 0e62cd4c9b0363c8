#pragma once

#include "platform/KeyWords.h"

// What Terminal.cpp and Keyboard.cpp share; the rest of the program goes
// through Terminal.h and Platform.

/// Puts the terminal back as the shell had it: modes, cursor, normal screen.
/// Safe to call more than once and before StartTerminal.
void RestoreTerminal();
/// Shows Screen (only the rows changed since the last time), or the size
/// message while the terminal is smaller than 80x24. The 80x25 screen
/// stands in the middle of a larger terminal; on 24 rows its row 24, which
/// no screen uses, is left out.
void PresentScreen();
/// True while the terminal is smaller than 80x24.
bool TerminalTooSmall();
/// Takes the terminal's new size and redraws everything.
void TakeTerminalResize();
/// Takes a size change not taken yet, and redraws everything after the
/// program went on from a stop.
void CheckTerminalSize();
/// The file descriptor keys are read from.
int TerminalInputFd();
/// Ends the program after the terminal stopped giving input.
[[noreturn]] void TerminalInputLost(int errnum);

/// Presents the screen, then waits for a key and returns its key word. Keys
/// the PC keyboard does not have are passed over, and so is every key while
/// the terminal is too small.
KeyWord TerminalReadKey();
/// True when the terminal sends characters in UTF-8.
bool TerminalUtf8();
/// The screen cell (1-based `col`, `row`) shown at the terminal's 1-based
/// `termCol`, `termRow`; false when none is.
bool TerminalCellToScreen(int termCol, int termRow, int& col, int& row);
