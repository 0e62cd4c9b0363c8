#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "terminal/TerminalParts.h"

// Last, so that their macros (clear, erase, move, refresh, lines) reach
// nothing above.
#include <ncurses.h>
#include <term.h>

// The modes of the terminal and the bytes that leave and re-enter screen
// mode, prepared at start-up because a signal handler may not call into
// curses.

volatile std::sig_atomic_t HandedOver = 0;
volatile std::sig_atomic_t ScreenModeOn = 0;
volatile std::sig_atomic_t Continued = 0;
volatile std::sig_atomic_t CursorHidden = 1;

namespace {

struct termios ShellModes;
bool ShellModesSaved = false;
PreparedBytes RestoreBytes;   // out of screen mode, as the shell had it
PreparedBytes ModesOnBytes;   // mouse reports and bracketed paste on
PreparedBytes ModesOffBytes;  // and off again
PreparedBytes ResumeBytes;    // back into screen mode after a stop
PreparedBytes HideCursorBytes;
PreparedBytes HandOffRestoreBytes;  // colours and cursor, after a child
struct sigaction StopAction;

bool HasString(const char* text) {
  return text != nullptr && text != reinterpret_cast<const char*>(-1);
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
  const char* mouseModes = TerminfoString("XM");
  if (mouseModes != nullptr) {
    AppendBytes(ModesOnBytes, tiparm(mouseModes, 1));
    AppendBytes(ModesOffBytes, tiparm(mouseModes, 0));
  } else if (TerminfoString("kmous") != nullptr) {
    AppendBytes(ModesOnBytes, "\033[?1000h");
    AppendBytes(ModesOffBytes, "\033[?1000l");
  }
  AppendBytes(ModesOnBytes, TerminfoString("BE"));
  AppendBytes(ModesOffBytes, TerminfoString("BD"));
}

void PrepareRestoreBytes() {
  RestoreBytes = {};
  AppendBytes(RestoreBytes, TerminfoString("sgr0"));
  AppendBytes(RestoreBytes, TerminfoString("cnorm"));
  AppendBytes(RestoreBytes, ModesOffBytes);
  AppendBytes(RestoreBytes, TerminfoString("rmcup"));
  ResumeBytes = {};
  AppendBytes(ResumeBytes, TerminfoString("smcup"));
  AppendBytes(ResumeBytes, ModesOnBytes);
  HideCursorBytes = {};
  AppendBytes(HideCursorBytes, TerminfoString("civis"));
  HandOffRestoreBytes = {};
  AppendBytes(HandOffRestoreBytes, TerminfoString("sgr0"));
  AppendBytes(HandOffRestoreBytes, TerminfoString("cnorm"));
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

}  // namespace

const char* TerminfoString(const char* name) {
  const char* text = tigetstr(name);
  return HasString(text) ? text : nullptr;
}

void AppendBytes(PreparedBytes& bytes, const char* text) {
  if (!HasString(text))
    return;
  std::size_t length = std::strlen(text);
  if (bytes.Length + length > sizeof bytes.Bytes)
    return;
  std::memcpy(bytes.Bytes + bytes.Length, text, length);
  bytes.Length += length;
}

void AppendBytes(PreparedBytes& bytes, const PreparedBytes& more) {
  if (bytes.Length + more.Length > sizeof bytes.Bytes)
    return;
  std::memcpy(bytes.Bytes + bytes.Length, more.Bytes, more.Length);
  bytes.Length += more.Length;
}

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

void SaveShellModes() {
  ShellModesSaved = tcgetattr(Term.Fd, &ShellModes) == 0;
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

void TurnModesOn() {
  PrepareModeBytes();
  PrepareRestoreBytes();
  WriteAfterCurses(ModesOnBytes);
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
