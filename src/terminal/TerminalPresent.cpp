/*
 * Places the 80x25 screen, or the taller TallScreen, on the terminal and hands curses the rows
 * that differ from the copy kept of the last showing. The layout step turns LINES and COLS into
 * offsets, a left-out row and a too-small flag; drawing and the mapping of terminal cells back to
 * screen cells share them, so the layout must be taken again when the size changes. Resizes and
 * repaints mark the kept copy stale in Term, and PresentScreen then draws. PresentScreen does
 * nothing while HandedOver is set.
 */
#include <sys/ioctl.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/TerminalParts.h"

// Last, so that their macros (clear, erase, move, refresh, lines) reach
// nothing above.
#include <ncurses.h>
#include <term.h>

// Where the 80x25 screen stands on the terminal, and what of it is drawn.

namespace {

// `row` counts from 0, so 24 is the screen's last row. On 24 lines Top is 0 and that row moves up
// to terminal row 23, into the place of the one left out.
void DrawRow(int row) {
  int termRow = Term.Top + row - (Term.SkipRow24 && row == 24 ? 1 : 0);
  DrawCells(&Screen[static_cast<std::size_t>(row * ScreenWidth)], termRow,
            Term.Left);
}

// TallScreen from the terminal's top row, as many rows as it has.
void DrawTallRows() {
  if (Term.TallShownRows != TallScreen.Rows) {
    Term.TallShownRows = TallScreen.Rows;
    // The copy must have as many cells as TallScreen, since the loop below walks both with the
    // same offsets.
    Term.TallShown.assign(TallScreen.Cells.size(), Cell{0, 0});
    wattrset(stdscr, A_NORMAL);
    werase(stdscr);
    Term.FullRedraw = true;
  }
  int rows = std::min(TallScreen.Rows, LINES);
  for (int row = 0; row < rows; ++row) {
    auto first = TallScreen.Cells.begin() + row * ScreenWidth;
    auto shown = Term.TallShown.begin() + row * ScreenWidth;
    if (Term.FullRedraw || !std::equal(first, first + ScreenWidth, shown)) {
      DrawCells(&*first, row, Term.Left);
      std::copy(first, first + ScreenWidth, shown);
    }
  }
}

// The size message, broken at blanks to fit the width (a word longer than
// the width is cut).
std::vector<std::string> WrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> wrapped;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos)
      end = text.size();
    // The word is cut to `width`, but `end` stays at the blank, so the rest of a long word is
    // dropped. With width 10, "of at least 80x24;" gives "of at", "least" and "80x24;".
    std::string_view word = text.substr(at, std::min(end - at, width));
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      wrapped.push_back(line);
      line.clear();
    }
    if (!line.empty())
      line += ' ';
    line += word;
    at = end + 1;
  }
  if (!line.empty())
    wrapped.push_back(line);
  return wrapped;
}

void DrawSizeMessage() {
  if (Term.SizeMessageShown)
    return;
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  std::string text = "inicheck needs a terminal of at least " +
                     std::to_string(ScreenWidth) + "x" +
                     std::to_string(ScreenHeight - 1) + "; this one is " +
                     std::to_string(COLS) + "x" + std::to_string(LINES) +
                     ". Make it larger to go on; Ctrl-C quits.";
  int row = 0;
  for (const std::string& line :
       WrapText(text, static_cast<std::size_t>(std::max(COLS, 1)))) {
    if (row >= LINES)
      break;
    mvwaddstr(stdscr, row++, 0, line.c_str());
  }
  curs_set(0);
  Term.CursorShown = 0;
  CursorHidden = 1;
  wnoutrefresh(stdscr);
  Term.SizeMessageShown = true;
  // The erase took the screen's rows off stdscr, so they must all be drawn once the terminal is
  // large enough again.
  Term.FullRedraw = true;
}

}  // namespace

// On 100x40 the screen starts at row (40 - 25) / 2 = 7 and column 10; on 80x24 both are 0 and
// SkipRow24 is set.
void TakeLayout() {
  Term.Rows = LINES;
  Term.Cols = COLS;
  Term.TooSmall = LINES < ScreenHeight - 1 || COLS < ScreenWidth;
  Term.SkipRow24 = LINES == ScreenHeight - 1;
  Term.Top = LINES > ScreenHeight ? (LINES - ScreenHeight) / 2 : 0;
  Term.Left = COLS > ScreenWidth ? (COLS - ScreenWidth) / 2 : 0;
}

bool TerminalTooSmall() {
  return Term.TooSmall;
}

int TerminalRows() {
  // A terminal of 60x50 is too narrow and therefore also counts as ScreenHeight rows.
  return Term.TooSmall ? ScreenHeight : std::max(Term.Rows, ScreenHeight);
}

void TakeTerminalResize() {
  TakeLayout();
  Term.Resized = true;
  Term.SizeMessageShown = false;
  Term.FullRedraw = true;
  // -1 equals neither cursor state, so the next PresentScreen sets the cursor again.
  Term.CursorShown = -1;
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
}

void RepaintTerminal() {
  if (!Term.Active || HandedOver != 0)
    return;
  // Makes curses repaint from nothing at the next update; otherwise it would skip cells it
  // believes are already right.
  clearok(curscr, TRUE);
  Term.SizeMessageShown = false;
  Term.FullRedraw = true;
  Term.CursorShown = -1;
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  PresentScreen();
}

void CheckTerminalSize() {
  if (!Term.Active || HandedOver != 0)
    return;
  if (Continued != 0) {
    // Cleared before the redraw, so that a stop arriving meanwhile sets it again and is not lost.
    Continued = 0;
    clearok(curscr, TRUE);
    TakeTerminalResize();
  }
  struct winsize size {};
  if (ioctl(Term.Fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0 && is_term_resized(size.ws_row, size.ws_col))
    resize_term(size.ws_row, size.ws_col);
  // Curses may have taken the new size itself, on its own signal.
  if (LINES != Term.Rows || COLS != Term.Cols)
    TakeTerminalResize();
}

bool TerminalCellToScreen(int termCol, int termRow, int& col, int& row) {
  if (Term.TooSmall)
    return false;
  col = termCol - Term.Left;
  if (TallScreen.Rows > 0) {
    row = termRow;
    return col >= 1 && col <= ScreenWidth && row >= 1 && row <= TallScreen.Rows;
  }
  int fromTop = termRow - 1 - Term.Top;
  // On 24 lines the terminal's last row, fromTop 23, shows the screen's row 25, undoing the shift
  // made in DrawRow.
  if (Term.SkipRow24 && fromTop == ScreenHeight - 2)
    fromTop = ScreenHeight - 1;
  row = fromTop + 1;
  return col >= 1 && col <= ScreenWidth && row >= 1 && row <= ScreenHeight;
}

void PresentScreen() {
  if (!Term.Active || HandedOver != 0)
    return;
  if (Term.TooSmall) {
    // doupdate also takes a pending resize, so the next read reports it.
    DrawSizeMessage();
    doupdate();
    return;
  }
  if (TallScreen.Rows > 0) {
    DrawTallRows();
  } else {
    if (Term.TallShownRows != 0) {
      // Back from the tall rows: the terminal's other rows are cleared.
      Term.TallShownRows = 0;
      wattrset(stdscr, A_NORMAL);
      werase(stdscr);
      Term.FullRedraw = true;
    }
    for (int row = 0; row < ScreenHeight; ++row) {
      // Index 23 is the screen's row 24.
      if (Term.SkipRow24 && row == ScreenHeight - 2)
        continue;
      auto first = Screen.begin() + row * ScreenWidth;
      auto shown = Term.Shown.begin() + row * ScreenWidth;
      if (Term.FullRedraw || !std::equal(first, first + ScreenWidth, shown)) {
        DrawRow(row);
        std::copy(first, first + ScreenWidth, shown);
      }
    }
  }
  Term.FullRedraw = false;
  int wanted = CursorVisible ? 1 : 0;
  if (wanted != Term.CursorShown) {
    curs_set(wanted);
    Term.CursorShown = wanted;
    // Kept for the stop handler, which hides the cursor again after a stop if this is set.
    CursorHidden = wanted == 0 ? 1 : 0;
  }
  wmove(stdscr, TallScreen.Rows > 0 ? 0 : Term.Top, Term.Left);
  wnoutrefresh(stdscr);
  doupdate();
}
