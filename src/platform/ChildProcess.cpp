#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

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

namespace {

// The environment of the checker with `set` in place of the same names.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set) {
  std::vector<std::string> words;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view word = *entry;
    std::string_view name = word.substr(0, word.find('='));
    bool replaced = false;
    for (const std::string& setWord : set)
      replaced = replaced ||
                 std::string_view(setWord).substr(0, setWord.find('=')) == name;
    if (!replaced)
      words.emplace_back(word);
  }
  words.insert(words.end(), set.begin(), set.end());
  return words;
}

std::vector<char*> WordPointers(const std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (const std::string& word : words)
    pointers.push_back(const_cast<char*>(word.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Reads both pipes until each is at its end, so that neither fills while
// the other is waited on.
bool CollectOutput(int out, int err, ProgramOutput& output, Failure& failure) {
  pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string* sinks[2] = {&output.Output, &output.Errors};
  int open = 2;
  char buffer[4096];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR)
        continue;
      failure = SystemFailure("cannot read the program's output", errno);
      return false;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0)
        continue;
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR)
        continue;
      if (got < 0) {
        failure = SystemFailure("cannot read the program's output", errno);
        return false;
      }
      if (got == 0) {
        fds[i].fd = -1;
        --open;
        continue;
      }
      sinks[i]->append(buffer, static_cast<std::size_t>(got));
    }
  }
  return true;
}

}  // namespace

bool RunForOutput(const std::vector<std::string>& argv,
                  const std::vector<std::string>& setEnvironment,
                  ProgramOutput& output, Failure& failure) {
  output = ProgramOutput();
  if (argv.empty() || argv[0].empty()) {
    failure = SystemFailure("cannot start the program", ENOENT);
    return false;
  }
  std::vector<char*> args = WordPointers(argv);
  std::vector<std::string> environment = EnvironmentWith(setEnvironment);
  std::vector<char*> envp = WordPointers(environment);
  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    failure = SystemFailure("cannot start " + argv[0], errno);
    return false;
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    failure = SystemFailure("cannot start " + argv[0], errno);
    close(outPipe[0]);
    close(outPipe[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null",
                                   O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  // The program gets the default action of the signals the checker may
  // ignore, such as SIGPIPE.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ, SIGCHLD})
    sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0].c_str(), &actions, &attr, args.data(),
                       envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(outPipe[1]);
  close(errPipe[1]);
  if (rc != 0) {
    failure = SystemFailure("cannot start " + argv[0], rc);
    close(outPipe[0]);
    close(errPipe[0]);
    return false;
  }
  bool read = CollectOutput(outPipe[0], errPipe[0], output, failure);
  close(outPipe[0]);
  close(errPipe[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      if (read)
        failure = SystemFailure("cannot wait for " + argv[0], errno);
      return false;
    }
  }
  if (WIFEXITED(status)) {
    output.ExitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    output.ExitStatus = 128 + WTERMSIG(status);
  }
  return read;
}
