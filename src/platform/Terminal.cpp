#include "platform/Terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/IoFailure.h"
#include "platform/Platform.h"
#include "platform/TerminalParts.h"
#include "screen/Screen.h"
#include "util/CodePage437.h"
#include "util/SystemError.h"

// Last, so that its macros (clear, erase, move, refresh) reach nothing above.
#include <ncurses.h>

namespace {

// How one attribute byte looks on this terminal.
struct CellLook {
  attr_t Attrs = A_NORMAL;
  short Pair = 0;
  bool Hidden = false;  // black on black: shown as a blank
};

struct TerminalRecord {
  bool Active = false;
  SCREEN* Term = nullptr;
  FILE* Out = nullptr;
  FILE* In = nullptr;
  int Fd = -1;
  bool Utf8 = false;
  bool TooSmall = false;
  bool SizeMessageShown = false;
  bool FullRedraw = true;
  int CursorShown = -1;
  ScreenImage Shown{};
  std::array<CellLook, 256> Looks{};
};
TerminalRecord Term;

// What a signal handler needs, prepared while it is safe to build it.
struct termios ShellModes;
bool ShellModesSaved = false;
char RestoreBytes[512];
std::size_t RestoreLength = 0;
volatile std::sig_atomic_t HandedOver = 0;
volatile std::sig_atomic_t ScreenModeOn = 0;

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
  return L'?';
}

wchar_t Glyph(unsigned char byte) {
  if (!Term.Utf8)
    return AsciiGlyph(byte);
  return static_cast<wchar_t>(CodePage437Glyph(byte));
}

void DrawRow(int row) {
  cchar_t line[ScreenWidth];
  for (int col = 0; col < ScreenWidth; ++col) {
    const Cell& cell = CellAt(col + 1, row + 1);
    const CellLook& look = Term.Looks[cell.Attr];
    wchar_t text[2] = {look.Hidden ? L' ' : Glyph(cell.Char), L'\0'};
    setcchar(&line[col], text, look.Attrs, look.Pair, nullptr);
  }
  mvwadd_wchnstr(stdscr, row, 0, line, ScreenWidth);
}

void DrawSizeMessage() {
  if (Term.SizeMessageShown)
    return;
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  std::string text =
      "inicheck needs a terminal of at least 80x25; this one is " +
      std::to_string(COLS) + "x" + std::to_string(LINES) +
      ". Make it larger to go on.";
  // The text wraps at the right margin; on a tiny terminal it is cut.
  mvwaddstr(stdscr, 0, 0, text.c_str());
  curs_set(0);
  Term.CursorShown = 0;
  wnoutrefresh(stdscr);
  Term.SizeMessageShown = true;
  Term.FullRedraw = true;
}

void AppendRestoreText(const char* text) {
  if (text == nullptr || text == reinterpret_cast<const char*>(-1))
    return;
  std::size_t length = std::strlen(text);
  if (RestoreLength + length > sizeof RestoreBytes)
    return;
  std::memcpy(RestoreBytes + RestoreLength, text, length);
  RestoreLength += length;
}

// The bytes that take the terminal out of screen mode, prepared at start-up
// because a signal handler may not call into curses.
void PrepareRestoreBytes(bool mouse) {
  RestoreLength = 0;
  AppendRestoreText(tigetstr("sgr0"));
  AppendRestoreText(tigetstr("cnorm"));
  AppendRestoreText(tigetstr("rmkx"));
  if (mouse)
    AppendRestoreText("\033[?1000l\033[?1006l");
  AppendRestoreText(tigetstr("rmcup"));
}

void TerminalTone(int hertz, int milliseconds) {
  PresentScreen();
  // The bell is the one sound a terminal has; the pitch is lost.
  if (Term.Active && hertz > 18)
    beep();
  napms(milliseconds);
}

void TerminalSuspend() {
  if (!Term.Active || HandedOver != 0)
    return;
  def_prog_mode();
  endwin();
  HandedOver = 1;
}

void TerminalResume() {
  if (!Term.Active || HandedOver == 0)
    return;
  HandedOver = 0;
  reset_prog_mode();
  // The child may have changed the size while curses was not looking.
  CheckTerminalSize();
  clearok(curscr, TRUE);
  TakeTerminalResize();
  PresentScreen();
}

[[noreturn]] void TerminalExit(int status) {
  RestoreTerminal();
  std::exit(status);
}

bool OpenDevice(TerminalDevice device, Failure& failure) {
  if (device == TerminalDevice::StandardStreams) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
      failure = SystemFailure("terminal (standard input and output)", ENOTTY);
      return false;
    }
    Term.Out = stdout;
    Term.In = stdin;
    Term.Fd = STDOUT_FILENO;
    return true;
  }
  int fd = open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    failure = SystemFailure("terminal /dev/tty", errno);
    return false;
  }
  int inFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  FILE* out = fdopen(fd, "w");
  FILE* in = inFd < 0 ? nullptr : fdopen(inFd, "r");
  if (out == nullptr || in == nullptr) {
    failure = SystemFailure("terminal /dev/tty", errno);
    return false;
  }
  Term.Out = out;
  Term.In = in;
  Term.Fd = fd;
  return true;
}

}  // namespace

bool StartTerminal(TerminalDevice device, Failure& failure) {
  std::setlocale(LC_CTYPE, "");
  Term.Utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!OpenDevice(device, failure))
    return false;
  ShellModesSaved = tcgetattr(Term.Fd, &ShellModes) == 0;
  Term.Term = newterm(nullptr, Term.Out, Term.In);
  if (Term.Term == nullptr) {
    const char* type = std::getenv("TERM");
    failure = {ENOTTY, "terminal: the terminal type '" +
                           std::string(type == nullptr ? "" : type) +
                           "' (TERM) is not known here"};
    return false;
  }
  set_term(Term.Term);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // Keys are read without waiting; TerminalReadKey waits on the descriptor.
  nodelay(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  // Esc must answer at once; escape sequences arrive together anyway.
  set_escdelay(25);
  if (has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS >= 64)
    SetUpColorLooks(Term.Looks);
  else
    for (unsigned attr = 0; attr < 256; ++attr)
      Term.Looks[attr] = MonochromeLook(attr);
  EnableMouse();
  PrepareRestoreBytes(has_mouse());
  Term.Active = true;
  ScreenModeOn = 1;
  Term.TooSmall = LINES < ScreenHeight || COLS < ScreenWidth;
  Term.FullRedraw = true;

  Platform.ReadKey = TerminalReadKey;
  Platform.Present = PresentScreen;
  Platform.Tone = TerminalTone;
  Platform.Suspend = TerminalSuspend;
  Platform.Resume = TerminalResume;
  Platform.Exit = TerminalExit;
  BeforeIoFailureExit = RestoreTerminal;
  std::atexit(RestoreTerminal);
  return true;
}

void RestoreTerminal() {
  if (!Term.Active)
    return;
  Term.Active = false;
  ScreenModeOn = 0;
  if (HandedOver == 0) {
    mousemask(0, nullptr);
    curs_set(1);
    endwin();
  }
  HandedOver = 0;
  if (Term.Out != nullptr)
    std::fflush(Term.Out);
}

void RestoreTerminalFromSignal() {
  if (HandedOver != 0 || ScreenModeOn == 0)
    return;
  std::size_t done = 0;
  while (done < RestoreLength) {
    ssize_t n = write(Term.Fd, RestoreBytes + done, RestoreLength - done);
    if (n <= 0)
      break;
    done += static_cast<std::size_t>(n);
  }
  if (ShellModesSaved)
    tcsetattr(Term.Fd, TCSANOW, &ShellModes);
}

bool TerminalHandedOver() {
  return HandedOver != 0;
}

bool TerminalTooSmall() {
  return Term.TooSmall;
}

void TakeTerminalResize() {
  Term.TooSmall = LINES < ScreenHeight || COLS < ScreenWidth;
  Term.SizeMessageShown = false;
  Term.FullRedraw = true;
  Term.CursorShown = -1;
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
}

void CheckTerminalSize() {
  struct winsize size {};
  if (ioctl(Term.Fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0 && is_term_resized(size.ws_row, size.ws_col)) {
    resize_term(size.ws_row, size.ws_col);
    TakeTerminalResize();
  }
}

int TerminalInputFd() {
  return Term.In == nullptr ? -1 : fileno(Term.In);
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
  for (int row = 0; row < ScreenHeight; ++row) {
    auto first = Screen.begin() + row * ScreenWidth;
    auto shown = Term.Shown.begin() + row * ScreenWidth;
    if (Term.FullRedraw || !std::equal(first, first + ScreenWidth, shown)) {
      DrawRow(row);
      std::copy(first, first + ScreenWidth, shown);
    }
  }
  Term.FullRedraw = false;
  int wanted = CursorVisible ? 1 : 0;
  if (wanted != Term.CursorShown) {
    curs_set(wanted);
    Term.CursorShown = wanted;
  }
  wmove(stdscr, 0, 0);
  wnoutrefresh(stdscr);
  doupdate();
}

[[noreturn]] void TerminalInputLost(int errnum) {
  if (errnum == 0)
    errnum = EIO;
  ReportIoFailure(SystemFailure("terminal input", errnum));
}
