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
#include <string_view>
#include <vector>

#include "platform/IoFailure.h"
#include "platform/Platform.h"
#include "platform/TerminalParts.h"
#include "screen/Screen.h"
#include "util/CodePage437.h"
#include "util/SystemError.h"

// Last, so that their macros (clear, erase, move, refresh, lines) reach
// nothing above.
#include <ncurses.h>
#include <term.h>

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
  // Where the 80x25 screen stands: the terminal row and column (0-based) of
  // its top left cell; on a 24-row terminal its row 24 is left out.
  int Top = 0;
  int Left = 0;
  bool SkipRow24 = false;
  int Rows = 0;  // the size the layout was made for
  int Cols = 0;
  int CursorShown = -1;
  ScreenImage Shown{};
  std::array<CellLook, 256> Looks{};
};
TerminalRecord Term;

// What a signal handler needs, prepared while it is safe to build it.
struct termios ShellModes;
bool ShellModesSaved = false;
struct PreparedBytes {
  char Bytes[512];
  std::size_t Length = 0;
};
PreparedBytes RestoreBytes;   // out of screen mode, as the shell had it
PreparedBytes ModesOnBytes;   // mouse reports and bracketed paste on
PreparedBytes ModesOffBytes;  // and off again
PreparedBytes ResumeBytes;    // back into screen mode after a stop
PreparedBytes HideCursorBytes;
PreparedBytes HandOffRestoreBytes;  // colours and cursor, after a child
volatile std::sig_atomic_t HandedOver = 0;
volatile std::sig_atomic_t ScreenModeOn = 0;
volatile std::sig_atomic_t Continued = 0;
volatile std::sig_atomic_t CursorHidden = 1;
struct sigaction StopAction;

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

void DrawRow(int row) {
  cchar_t line[ScreenWidth];
  for (int col = 0; col < ScreenWidth; ++col) {
    const Cell& cell = CellAt(col + 1, row + 1);
    const CellLook& look = Term.Looks[cell.Attr];
    wchar_t text[2] = {look.Hidden ? L' ' : Glyph(cell.Char), L'\0'};
    setcchar(&line[col], text, look.Attrs, look.Pair, nullptr);
  }
  int termRow = Term.Top + row - (Term.SkipRow24 && row == 24 ? 1 : 0);
  mvwadd_wchnstr(stdscr, termRow, Term.Left, line, ScreenWidth);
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
                     ". Make it larger to go on.";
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
  Term.FullRedraw = true;
}

bool HasString(const char* text) {
  return text != nullptr && text != reinterpret_cast<const char*>(-1);
}

const char* Capability(const char* name) {
  const char* text = tigetstr(name);
  return HasString(text) ? text : nullptr;
}

void Append(PreparedBytes& bytes, const char* text) {
  if (!HasString(text))
    return;
  std::size_t length = std::strlen(text);
  if (bytes.Length + length > sizeof bytes.Bytes)
    return;
  std::memcpy(bytes.Bytes + bytes.Length, text, length);
  bytes.Length += length;
}

void Append(PreparedBytes& bytes, const PreparedBytes& more) {
  if (bytes.Length + more.Length > sizeof bytes.Bytes)
    return;
  std::memcpy(bytes.Bytes + bytes.Length, more.Bytes, more.Length);
  bytes.Length += more.Length;
}

// Async-signal-safe.
void WriteBytes(const PreparedBytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.Length) {
    ssize_t n = write(Term.Fd, bytes.Bytes + done, bytes.Length - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    done += static_cast<std::size_t>(n);
  }
}

// Writes `bytes` after what curses has written so far.
void WriteAfterCurses(const PreparedBytes& bytes) {
  std::fflush(Term.Out);
  WriteBytes(bytes);
}

// Mouse reports in the form the terminfo entry names (XM, else the plain
// X10 form where it has a mouse key), bracketed paste where it lists one.
void PrepareModeBytes() {
  ModesOnBytes = {};
  ModesOffBytes = {};
  const char* mouseModes = Capability("XM");
  if (mouseModes != nullptr) {
    Append(ModesOnBytes, tiparm(mouseModes, 1));
    Append(ModesOffBytes, tiparm(mouseModes, 0));
  } else if (Capability("kmous") != nullptr) {
    Append(ModesOnBytes, "\033[?1000h");
    Append(ModesOffBytes, "\033[?1000l");
  }
  Append(ModesOnBytes, Capability("BE"));
  Append(ModesOffBytes, Capability("BD"));
}

// The bytes that take the terminal out of screen mode and back into it,
// prepared at start-up because a signal handler may not call into curses.
void PrepareRestoreBytes() {
  RestoreBytes = {};
  Append(RestoreBytes, Capability("sgr0"));
  Append(RestoreBytes, Capability("cnorm"));
  Append(RestoreBytes, ModesOffBytes);
  Append(RestoreBytes, Capability("rmcup"));
  ResumeBytes = {};
  Append(ResumeBytes, Capability("smcup"));
  Append(ResumeBytes, ModesOnBytes);
  HideCursorBytes = {};
  Append(HideCursorBytes, Capability("civis"));
  HandOffRestoreBytes = {};
  Append(HandOffRestoreBytes, Capability("sgr0"));
  Append(HandOffRestoreBytes, Capability("cnorm"));
}

// Ctrl-Z: the terminal goes back to the shell's modes while the program is
// stopped and into screen mode again when it goes on; the redraw follows
// in the main flow (Continued). Installed instead of curses' own handler,
// which knows nothing of the mouse and paste modes.
void OnStopSignal(int) {
  int savedErrno = errno;
  bool ours = HandedOver == 0 && ScreenModeOn != 0;
  struct termios programModes {};
  bool haveModes = false;
  if (ours) {
    haveModes = tcgetattr(Term.Fd, &programModes) == 0;
    WriteBytes(RestoreBytes);
    if (ShellModesSaved)
      tcsetattr(Term.Fd, TCSADRAIN, &ShellModes);
  }
  // Stop as the default action does; the program goes on here.
  struct sigaction stopNow {};
  stopNow.sa_handler = SIG_DFL;
  sigemptyset(&stopNow.sa_mask);
  sigaction(SIGTSTP, &stopNow, nullptr);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &StopAction, nullptr);
  if (ours) {
    if (haveModes)
      tcsetattr(Term.Fd, TCSADRAIN, &programModes);
    WriteBytes(ResumeBytes);
    if (CursorHidden != 0)
      WriteBytes(HideCursorBytes);
    Continued = 1;
  }
  errno = savedErrno;
}

void InstallStopHandler() {
  struct sigaction old {};
  if (sigaction(SIGTSTP, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
    return;
  StopAction = {};
  StopAction.sa_handler = OnStopSignal;
  sigemptyset(&StopAction.sa_mask);
  StopAction.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &StopAction, nullptr);
}

// Where the screen stands on a terminal of LINES x COLS.
void TakeLayout() {
  Term.Rows = LINES;
  Term.Cols = COLS;
  Term.TooSmall = LINES < ScreenHeight - 1 || COLS < ScreenWidth;
  Term.SkipRow24 = LINES == ScreenHeight - 1;
  Term.Top = LINES > ScreenHeight ? (LINES - ScreenHeight) / 2 : 0;
  Term.Left = COLS > ScreenWidth ? (COLS - ScreenWidth) / 2 : 0;
}

// An entry that cannot place the cursor would draw nothing visible.
bool CanAddressCursor(Failure& failure) {
  const char* type = std::getenv("TERM");
  std::string name = type == nullptr ? "" : type;
  int status = 0;
  if (setupterm(nullptr, Term.Fd, &status) != OK) {
    failure = {ENOTTY, "terminal: the terminal type '" + name +
                           "' (TERM) is not known here"};
    return false;
  }
  bool cup = Capability("cup") != nullptr;
  del_curterm(cur_term);
  if (!cup) {
    failure = {ENOTTY, "terminal: the terminal type '" + name +
                           "' (TERM) cannot place the cursor"};
    return false;
  }
  return true;
}

void TerminalTone(int hertz, int milliseconds) {
  PresentScreen();
  // The bell is the one sound a terminal has; the pitch is lost.
  if (Term.Active && hertz > 18)
    beep();
  napms(milliseconds);
}

// The screen behind a child program: the terminal's normal screen, where the
// child draws, cleared in the attribute of the screen's top left cell.
void PaintNormalScreen() {
  unsigned attr = CellAt(1, 1).Attr;
  unsigned fg = attr & 0x0Fu;
  unsigned bg = (attr >> 4) & 0x07u;
  PreparedBytes bytes;
  Append(bytes, Capability("sgr0"));
  const char* setForeground = Capability("setaf");
  const char* setBackground = Capability("setab");
  if (has_colors() && setForeground != nullptr && setBackground != nullptr) {
    bool bright16 = COLORS >= 16;
    if (fg >= 8 && !bright16)
      Append(bytes, Capability("bold"));
    int fgColor = CursesColor[fg & 7u] + (fg >= 8 && bright16 ? 8 : 0);
    Append(bytes, tiparm(setForeground, fgColor));
    Append(bytes, tiparm(setBackground, static_cast<int>(CursesColor[bg])));
  }
  Append(bytes, Capability("clear"));
  Append(bytes, Capability("cnorm"));
  WriteBytes(bytes);
}

void TerminalSuspend() {
  if (!Term.Active || HandedOver != 0)
    return;
  WriteAfterCurses(ModesOffBytes);
  def_prog_mode();
  endwin();
  HandedOver = 1;
  std::fflush(Term.Out);
  PaintNormalScreen();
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
  WriteAfterCurses(ModesOnBytes);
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
  if (!CanAddressCursor(failure))
    return false;
  ShellModesSaved = tcgetattr(Term.Fd, &ShellModes) == 0;
  InstallStopHandler();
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
  // Keyboard.cpp reads the keys from the descriptor itself; curses must not
  // cut an update short because keys are waiting there.
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);
  if (has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS >= 64)
    SetUpColorLooks(Term.Looks);
  else
    for (unsigned attr = 0; attr < 256; ++attr)
      Term.Looks[attr] = MonochromeLook(attr);
  PrepareModeBytes();
  PrepareRestoreBytes();
  WriteAfterCurses(ModesOnBytes);
  Term.Active = true;
  ScreenModeOn = 1;
  TakeLayout();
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
    WriteAfterCurses(ModesOffBytes);
    curs_set(1);
    endwin();
  }
  HandedOver = 0;
  if (Term.Out != nullptr)
    std::fflush(Term.Out);
}

void RestoreTerminalFromSignal() {
  if (ScreenModeOn == 0)
    return;
  // After a child program the screen mode is left already; the child may
  // have left its own modes behind.
  WriteBytes(HandedOver != 0 ? HandOffRestoreBytes : RestoreBytes);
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
  TakeLayout();
  Term.SizeMessageShown = false;
  Term.FullRedraw = true;
  Term.CursorShown = -1;
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
}

void CheckTerminalSize() {
  if (!Term.Active || HandedOver != 0)
    return;
  if (Continued != 0) {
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

bool TerminalUtf8() {
  return Term.Utf8;
}

bool TerminalCellToScreen(int termCol, int termRow, int& col, int& row) {
  if (Term.TooSmall)
    return false;
  col = termCol - Term.Left;
  int fromTop = termRow - 1 - Term.Top;
  if (Term.SkipRow24 && fromTop == ScreenHeight - 2)
    fromTop = ScreenHeight - 1;
  row = fromTop + 1;
  return col >= 1 && col <= ScreenWidth && row >= 1 && row <= ScreenHeight;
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
    if (Term.SkipRow24 && row == ScreenHeight - 2)
      continue;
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
    CursorHidden = wanted == 0 ? 1 : 0;
  }
  wmove(stdscr, Term.Top, Term.Left);
  wnoutrefresh(stdscr);
  doupdate();
}

[[noreturn]] void TerminalInputLost(int errnum) {
  if (errnum == 0)
    errnum = EIO;
  ReportIoFailure(SystemFailure("terminal input", errnum));
}
