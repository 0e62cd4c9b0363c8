#pragma once
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "platform/KeyWords.h"
#include "platform/Terminal.h"
#include "screen/Screen.h"

// What the files of the terminal module share; the program reaches it only
// through the record of TerminalModule.cpp and then through Platform. No
// header here includes <ncurses.h>, so its macros stay in the sources.

/// The terminal as the module runs it.
struct TerminalRecord {
  bool Active = false;
  FILE* Out = nullptr;
  FILE* In = nullptr;
  int Fd = -1;
  bool Utf8 = false;
  bool TooSmall = false;
  bool SizeMessageShown = false;
  bool FullRedraw = true;
  /// Where the 80x25 screen stands: the terminal row and column (0-based)
  /// of its top left cell; on a 24-row terminal its row 24 is left out.
  int Top = 0;
  int Left = 0;
  bool SkipRow24 = false;
  int Rows = 0;  ///< The size the layout was made for.
  int Cols = 0;
  int CursorShown = -1;
  ScreenImage Shown{};
  /// TallScreen's rows as last shown (0: Screen was), and its cells.
  int TallShownRows = 0;
  std::vector<Cell> TallShown;
  /// The size changed since the reader of keys last looked.
  bool Resized = false;
};
extern TerminalRecord Term;

/// Set by the stop handler and the hand-off, read in the main flow and by
/// signal handlers.
extern volatile std::sig_atomic_t HandedOver;
extern volatile std::sig_atomic_t ScreenModeOn;
extern volatile std::sig_atomic_t Continued;
extern volatile std::sig_atomic_t CursorHidden;

/// Terminal bytes prepared while it is safe to build them, for a signal
/// handler to write.
struct PreparedBytes {
  char Bytes[512];
  std::size_t Length = 0;
};

/// The terminfo string `name` of the terminal; null when it has none.
const char* TerminfoString(const char* name);
/// Appends `text` (nothing when null or absent) or `more`; what would not
/// fit is left out whole.
void AppendBytes(PreparedBytes& bytes, const char* text);
void AppendBytes(PreparedBytes& bytes, const PreparedBytes& more);
/// Writes `bytes` on the terminal (async-signal-safe).
void WriteBytes(const PreparedBytes& bytes);

/// Chooses how each attribute byte looks: colour pairs when the terminal
/// has colours enough, the monochrome adapter's looks otherwise.
/// REQUIRES: curses has started.
void SetUpLooks();
/// Draws the ScreenWidth cells at `cells` as the terminal's 0-based row
/// `termRow` from column `termCol`.
void DrawCells(const Cell* cells, int termRow, int termCol);
/// Clears the terminal's normal screen, where a child program draws, in the
/// attribute of the screen's top left cell.
void PaintNormalScreen();

/// Saves the terminal modes the shell had, for every way out.
void SaveShellModes();
/// Makes Ctrl-Z leave screen mode while the program is stopped.
void InstallStopHandler();
/// Prepares the bytes of the mouse and paste modes and of leaving and
/// entering screen mode, and turns the modes on.
void TurnModesOn();
/// Hands the terminal to a child program and takes it back.
void TerminalSuspend();
void TerminalResume();

/// Takes where the screen stands on a terminal of LINES x COLS.
void TakeLayout();

/// Starts the screen on `device` and installs the terminal's functions in
/// Platform. Returns false with `failure` set when the terminal cannot be
/// used; nothing has changed then.
bool StartTerminal(TerminalDevice device, Failure& failure);
/// Puts the terminal back as the shell had it, for a signal handler
/// (async-signal-safe): writes the prepared restore sequence and the modes
/// saved at start-up. After a child program had the terminal (it must have
/// ended), the modes and the colours and cursor only.
void RestoreTerminalFromSignal();
/// True while a child program has the terminal (async-signal-safe).
bool TerminalHandedOver();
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
/// The terminal's rows, ScreenHeight when it has fewer.
int TerminalRows();
/// Takes the terminal's new size and redraws everything.
void TakeTerminalResize();
/// Draws the whole terminal again, whatever else wrote on it (Ctrl-L).
void RepaintTerminal();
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
/// As TerminalReadKey, but waits at most `milliseconds`; 0 when no key came.
KeyWord TerminalReadKeyWithin(int milliseconds);
/// True when the terminal sends characters in UTF-8.
bool TerminalUtf8();
/// The screen cell (1-based `col`, `row`) shown at the terminal's 1-based
/// `termCol`, `termRow`; false when none is.
bool TerminalCellToScreen(int termCol, int termRow, int& col, int& row);
