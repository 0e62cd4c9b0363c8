#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/IoFailure.h"
#include "platform/Platform.h"
#include "terminal/TerminalParts.h"
#include "util/SystemError.h"

// Last, so that their macros (clear, erase, move, refresh, lines) reach
// nothing above.
#include <ncurses.h>
#include <term.h>

// Start-up: the device, the terminal type's fitness, curses, and the
// terminal's functions installed in Platform.

TerminalRecord Term;

namespace {

// An entry that cannot place the cursor would draw nothing visible.
bool CanAddressCursor(Failure& failure) {
  const char* type = std::getenv("TERM");
  std::string name = type == nullptr ? "" : type;
  int status = 0;
  if (setupterm(nullptr, Term.Fd, &status) != OK) {
    failure = {ENOTTY, "TERM '" + name + "' is not known here"};
    return false;
  }
  bool cup = TerminfoString("cup") != nullptr;
  del_curterm(cur_term);
  if (!cup) {
    failure = {ENOTTY, "TERM '" + name + "' cannot place the cursor"};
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

[[noreturn]] void TerminalExit(int status) {
  RestoreTerminal();
  std::exit(status);
}

bool OpenDevice(TerminalDevice device, Failure& failure) {
  if (device == TerminalDevice::StandardStreams) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
      failure = {ENOTTY, "standard input or output is not a terminal"};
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
  SaveShellModes();
  InstallStopHandler();
  SCREEN* curses = newterm(nullptr, Term.Out, Term.In);
  if (curses == nullptr) {
    const char* type = std::getenv("TERM");
    failure = {ENOTTY, "TERM '" + std::string(type == nullptr ? "" : type) +
                           "' is not known here"};
    return false;
  }
  set_term(curses);
  cbreak();
  noecho();
  nonl();
  // Keyboard.cpp reads the keys from the descriptor itself; curses must not
  // cut an update short because keys are waiting there.
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);
  SetUpLooks();
  TurnModesOn();
  Term.Active = true;
  ScreenModeOn = 1;
  TakeLayout();
  Term.FullRedraw = true;

  Platform = {TerminalReadKey,      PresentScreen,
              TerminalRows,         TerminalTone,
              TerminalSuspend,      TerminalResume,
              RestoreTerminal,      RestoreTerminalFromSignal,
              TerminalHandedOver,   TerminalExit,
              TerminalReadKeyWithin};
  std::atexit(RestoreTerminal);
  return true;
}

bool TerminalUtf8() {
  return Term.Utf8;
}

int TerminalInputFd() {
  return Term.In == nullptr ? -1 : fileno(Term.In);
}

[[noreturn]] void TerminalInputLost(int errnum) {
  if (errnum == 0)
    errnum = EIO;
  ReportIoFailure(SystemFailure("terminal input", errnum));
}
