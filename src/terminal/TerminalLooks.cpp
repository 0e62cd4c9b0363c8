#include <array>

#include "terminal/TerminalParts.h"
#include "util/CodePage437.h"

// Last, so that their macros (clear, erase, move, refresh, lines) reach
// nothing above.
#include <ncurses.h>
#include <term.h>

// How the screen's attribute bytes and code page 437 characters look on
// this terminal.

namespace {

// How one attribute byte looks on this terminal.
struct CellLook {
  attr_t Attrs = A_NORMAL;
  short Pair = 0;
  bool Hidden = false;  // black on black: shown as a blank
};
std::array<CellLook, 256> Looks{};

// PC colour number -> curses colour.
constexpr short CursesColor[8] = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                  COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                  COLOR_YELLOW, COLOR_WHITE};

// A terminal without colours shows attributes as the monochrome adapter
// did: dark on a lit background is reverse video, blue on black underlines,
// black on black hides the character, and the bright bit is bold.
CellLook MonochromeLook(unsigned attr) {
  unsigned fg = attr & 0x07u;
  unsigned bg = (attr >> 4) & 0x07u;
  CellLook look;
  if (bg != 0 && fg == 0)
    look.Attrs |= A_REVERSE;
  else if (bg == 0 && fg == 1)
    look.Attrs |= A_UNDERLINE;
  else if (bg == 0 && fg == 0)
    look.Hidden = true;
  if ((attr & 0x08u) != 0)
    look.Attrs |= A_BOLD;
  if ((attr & 0x80u) != 0)
    look.Attrs |= A_BLINK;
  return look;
}

// Colour pairs: background * 16 + foreground with 16 colours, background * 8
// + foreground with 8 (the bright bit then shows as bold). Pair 0 belongs to
// curses, so black on black, the one attribute that would need it, is drawn
// as a blank in light grey on black, which looks the same.
void SetUpColorLooks(std::array<CellLook, 256>& looks) {
  bool bright16 = COLORS >= 16 && COLOR_PAIRS >= 128;
  int fgCount = bright16 ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < fgCount; ++fg) {
      int pair = bg * fgCount + fg;
      if (pair == 0)
        continue;
      short fgColor =
          static_cast<short>(CursesColor[fg & 7] + (fg >= 8 ? 8 : 0));
      init_pair(static_cast<short>(pair), fgColor, CursesColor[bg]);
    }
  }
  for (unsigned attr = 0; attr < 256; ++attr) {
    unsigned fg = attr & 0x0Fu;
    unsigned bg = (attr >> 4) & 0x07u;
    CellLook look;
    if (!bright16 && (fg & 0x08u) != 0) {
      look.Attrs |= A_BOLD;
      fg &= 0x07u;
    }
    if ((attr & 0x80u) != 0)
      look.Attrs |= A_BLINK;
    if (bg == 0 && fg == 0) {
      look.Hidden = true;
      fg = 7;
    }
    look.Pair = static_cast<short>(bg * static_cast<unsigned>(fgCount) + fg);
    looks[attr] = look;
  }
}

// Without a UTF-8 locale the terminal gets ASCII: line drawing becomes
// "-", "|" and "+", blocks "#", everything else outside ASCII "?".
wchar_t AsciiGlyph(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7F)
    return static_cast<wchar_t>(byte);
  char32_t ch = CodePage437Glyph(byte);
  if (ch == 0x0020 || ch == 0x00A0)
    return L' ';
  if (ch == 0x2500 || ch == 0x2550)
    return L'-';
  if (ch == 0x2502 || ch == 0x2551)
    return L'|';
  if (ch > 0x2500 && ch < 0x2580)
    return L'+';
  if (ch >= 0x2580 && ch < 0x25A0)
    return L'#';
  // The focus mark and the scroll arrows.
  if (ch == 0x25BA || ch == 0x2192)
    return L'>';
  if (ch == 0x25C4 || ch == 0x2190)
    return L'<';
  if (ch == 0x2191 || ch == 0x25B2)
    return L'^';
  if (ch == 0x2193 || ch == 0x25BC)
    return L'v';
  return L'?';
}

wchar_t Glyph(unsigned char byte) {
  if (!Term.Utf8)
    return AsciiGlyph(byte);
  return static_cast<wchar_t>(CodePage437Glyph(byte));
}

}  // namespace

void SetUpLooks() {
  if (has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS >= 64)
    SetUpColorLooks(Looks);
  else
    for (unsigned attr = 0; attr < 256; ++attr)
      Looks[attr] = MonochromeLook(attr);
}

void DrawCells(const Cell* cells, int termRow, int termCol) {
  cchar_t line[ScreenWidth];
  for (int col = 0; col < ScreenWidth; ++col) {
    const Cell& cell = cells[col];
    const CellLook& look = Looks[cell.Attr];
    wchar_t text[2] = {look.Hidden ? L' ' : Glyph(cell.Char), L'\0'};
    setcchar(&line[col], text, look.Attrs, look.Pair, nullptr);
  }
  mvwadd_wchnstr(stdscr, termRow, termCol, line, ScreenWidth);
}

void PaintNormalScreen() {
  unsigned attr = CellAt(1, 1).Attr;
  unsigned fg = attr & 0x0Fu;
  unsigned bg = (attr >> 4) & 0x07u;
  PreparedBytes bytes;
  AppendBytes(bytes, TerminfoString("sgr0"));
  const char* setForeground = TerminfoString("setaf");
  const char* setBackground = TerminfoString("setab");
  if (has_colors() && setForeground != nullptr && setBackground != nullptr) {
    bool bright16 = COLORS >= 16;
    if (fg >= 8 && !bright16)
      AppendBytes(bytes, TerminfoString("bold"));
    int fgColor = CursesColor[fg & 7u] + (fg >= 8 && bright16 ? 8 : 0);
    AppendBytes(bytes, tiparm(setForeground, fgColor));
    AppendBytes(bytes,
                tiparm(setBackground, static_cast<int>(CursesColor[bg])));
  }
  AppendBytes(bytes, TerminfoString("clear"));
  AppendBytes(bytes, TerminfoString("cnorm"));
  WriteBytes(bytes);
}
