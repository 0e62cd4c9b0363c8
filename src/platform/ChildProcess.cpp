#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace {

// What a signal handler needs to end the running program.
volatile pid_t RunningChild = 0;
volatile int RunningTty = -1;
volatile pid_t OwnGroup = 0;
volatile std::sig_atomic_t RunningAsJob = 0;

// The signals the checker changes while the program runs: Ctrl-C and
// Ctrl-\ are the program's (ignored here when it shares the group), and
// SIGTTOU is ignored so the checker may take the foreground back from the
// background.
struct SavedSignals {
  struct sigaction OldInt {};
  struct sigaction OldQuit {};
  struct sigaction OldTtou {};
  bool Int = false;
  bool Quit = false;
  bool Ttou = false;
};

bool SetIgnored(int signal, const char* name, struct sigaction& old,
                Failure& failure) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (sigaction(signal, &ignore, &old) != 0) {
    failure = SystemFailure(std::string("cannot ignore ") + name, errno);
    return false;
  }
  return true;
}

void RestoreSignals(const SavedSignals& saved) {
  if (saved.Int)
    sigaction(SIGINT, &saved.OldInt, nullptr);
  if (saved.Quit)
    sigaction(SIGQUIT, &saved.OldQuit, nullptr);
  if (saved.Ttou)
    sigaction(SIGTTOU, &saved.OldTtou, nullptr);
}

bool ChangeSignals(bool asJob, SavedSignals& saved, Failure& failure) {
  if (!asJob) {
    saved.Int = SetIgnored(SIGINT, "SIGINT", saved.OldInt, failure);
    saved.Quit =
        saved.Int && SetIgnored(SIGQUIT, "SIGQUIT", saved.OldQuit, failure);
    if (!saved.Quit) {
      RestoreSignals(saved);
      return false;
    }
  }
  saved.Ttou = SetIgnored(SIGTTOU, "SIGTTOU", saved.OldTtou, failure);
  if (!saved.Ttou) {
    RestoreSignals(saved);
    return false;
  }
  return true;
}

// The spawn attributes: the program gets the default action for every
// signal the checker ignores, the checker's mask, and, as a job, a process
// group of its own.
bool PrepareAttributes(posix_spawnattr_t& attr, bool asJob,
                       const sigset_t& mask, Failure& failure) {
  int rc = posix_spawnattr_init(&attr);
  if (rc != 0) {
    failure = SystemFailure("cannot prepare the child", rc);
    return false;
  }
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal :
       {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGXFSZ, SIGCHLD})
    sigaddset(&defaults, signal);
  rc = posix_spawnattr_setsigdefault(&attr, &defaults);
  if (rc == 0)
    rc = posix_spawnattr_setsigmask(&attr, &mask);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (asJob) {
    flags = static_cast<short>(flags | POSIX_SPAWN_SETPGROUP);
    if (rc == 0)
      rc = posix_spawnattr_setpgroup(&attr, 0);
  }
  if (rc == 0)
    rc = posix_spawnattr_setflags(&attr, flags);
  if (rc != 0) {
    failure = SystemFailure("cannot prepare the child", rc);
    posix_spawnattr_destroy(&attr);
    return false;
  }
  return true;
}

// The user stopped the program (Ctrl-Z): the checker's job stops as well,
// so the shell gets the terminal back in the modes it had before the
// program; when the shell continues the checker, the program gets the
// terminal and its own modes again and goes on.
void StopAlongWith(pid_t child, int tty, const struct termios* before) {
  struct termios childModes {};
  bool haveModes = tcgetattr(tty, &childModes) == 0;
  tcsetpgrp(tty, OwnGroup);
  if (before != nullptr)
    tcsetattr(tty, TCSADRAIN, before);
  kill(0, SIGTSTP);
  if (haveModes)
    tcsetattr(tty, TCSADRAIN, &childModes);
  tcsetpgrp(tty, child);
  kill(-child, SIGCONT);
}

// Waits until `child` stops (true, with the signal that stopped it in
// `stopSignal`) or ends (false). The child was started; not being able to
// wait for it (ECHILD when someone else reaped it) does not undo that, and
// counts as its end. Async-signal-safe.
bool WaitUntilStopped(pid_t child, int& stopSignal) {
  for (;;) {
    int status = 0;
    pid_t got = waitpid(child, &status, WUNTRACED);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0 || !WIFSTOPPED(status))
      return false;
    stopSignal = WSTOPSIG(status);
    return true;
  }
}

void WaitAsJob(pid_t child, int tty, const struct termios* before) {
  int signal = 0;
  while (WaitUntilStopped(child, signal)) {
    if (signal == SIGTTIN || signal == SIGTTOU) {
      // It reached for the terminal before it was given it.
      tcsetpgrp(tty, child);
      kill(-child, SIGCONT);
      continue;
    }
    StopAlongWith(child, tty, before);
  }
}

// Whether `pid` is stopped, from its state in /proc/PID/stat, read with
// async-signal-safe calls only; true as well when that cannot be read.
bool MayBeStopped(pid_t pid) {
  char path[32] = "/proc/";
  char digits[16];
  int count = 0;
  for (auto rest = static_cast<unsigned long>(pid); count == 0 || rest != 0;
       rest /= 10)
    digits[count++] = static_cast<char>('0' + rest % 10);
  std::size_t at = 6;
  while (count > 0)
    path[at++] = digits[--count];
  for (const char* tail = "/stat"; *tail != '\0'; ++tail)
    path[at++] = *tail;
  path[at] = '\0';
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return true;
  char stat[256];
  ssize_t length = read(fd, stat, sizeof stat);
  close(fd);
  // "PID (NAME) STATE ...": the name may hold anything, even ")".
  for (ssize_t i = length - 2; i > 0; --i) {
    if (stat[i] == ')' && stat[i + 1] == ' ')
      return i + 2 >= length || stat[i + 2] == 'T' || stat[i + 2] == 't';
  }
  return true;
}

void WaitInGroup(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool RunCommand(const std::vector<std::string>& argv, Failure& failure) {
  if (argv.empty() || argv[0].empty()) {
    failure = SystemFailure("cannot start the program", ENOENT);
    return false;
  }
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // A job of its own only where the checker is the terminal's foreground.
  int tty = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  bool asJob = tty >= 0 && tcgetpgrp(tty) == getpgrp();
  struct termios before {};
  bool haveBefore = asJob && tcgetattr(tty, &before) == 0;

  // A signal that comes before the child is known to the handler would
  // leave it running behind the checker; hold signals until then.
  sigset_t all;
  sigset_t oldMask;
  sigfillset(&all);
  if (sigprocmask(SIG_BLOCK, &all, &oldMask) != 0) {
    failure = SystemFailure("cannot block signals", errno);
    if (tty >= 0)
      close(tty);
    return false;
  }
  SavedSignals saved;
  posix_spawnattr_t attr;
  if (!ChangeSignals(asJob, saved, failure) ||
      !PrepareAttributes(attr, asJob, oldMask, failure)) {
    RestoreSignals(saved);
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    if (tty >= 0)
      close(tty);
    return false;
  }
  OwnGroup = getpgrp();
  pid_t pid = 0;
  int rc =
      posix_spawn(&pid, argv[0].c_str(), nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    failure = SystemFailure("cannot start " + argv[0], rc);
    RestoreSignals(saved);
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    if (tty >= 0)
      close(tty);
    return false;
  }
  RunningTty = asJob ? tty : -1;
  RunningAsJob = asJob ? 1 : 0;
  RunningChild = pid;
  sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  if (asJob) {
    tcsetpgrp(tty, pid);
    WaitAsJob(pid, tty, haveBefore ? &before : nullptr);
    tcsetpgrp(tty, OwnGroup);
  } else {
    WaitInGroup(pid);
  }
  RunningChild = 0;
  RunningAsJob = 0;
  RunningTty = -1;
  RestoreSignals(saved);
  if (tty >= 0)
    close(tty);
  return true;
}

void EndRunningCommand(int signal) {
  pid_t child = RunningChild;
  if (child <= 0)
    return;
  bool asJob = RunningAsJob != 0;
  pid_t target = asJob ? -child : child;
  kill(target, signal);
  // Only a stopped program needs continuing to hear it: a running editor
  // that redraws on SIGCONT would put its screen modes back after it had
  // restored the terminal.
  if (MayBeStopped(child))
    kill(target, SIGCONT);
  int stopSignal = 0;
  while (WaitUntilStopped(child, stopSignal))
    kill(target, SIGCONT);
  RunningChild = 0;
  int tty = RunningTty;
  if (asJob && tty >= 0) {
    // From the background that would stop the checker; SIGTTOU is ignored
    // while the program runs.
    tcsetpgrp(tty, OwnGroup);
  }
}
