#include "platform/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "util/SystemError.h"

extern char** environ;

namespace {

// Like system(): while the child owns the terminal, Ctrl-C and Ctrl-\ are
// meant for it, so the checker ignores them and the child gets the default.
struct IgnoredSignals {
  struct sigaction OldInt {};
  struct sigaction OldQuit {};
  sigset_t OldMask{};
  bool Ok = false;
};

bool IgnoreTerminalSignals(IgnoredSignals& saved, Failure& failure) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigset_t blockChild;
  sigemptyset(&blockChild);
  sigaddset(&blockChild, SIGCHLD);
  if (sigaction(SIGINT, &ignore, &saved.OldInt) != 0) {
    failure = SystemFailure("cannot ignore SIGINT", errno);
    return false;
  }
  if (sigaction(SIGQUIT, &ignore, &saved.OldQuit) != 0) {
    failure = SystemFailure("cannot ignore SIGQUIT", errno);
    sigaction(SIGINT, &saved.OldInt, nullptr);
    return false;
  }
  if (sigprocmask(SIG_BLOCK, &blockChild, &saved.OldMask) != 0) {
    failure = SystemFailure("cannot block SIGCHLD", errno);
    sigaction(SIGINT, &saved.OldInt, nullptr);
    sigaction(SIGQUIT, &saved.OldQuit, nullptr);
    return false;
  }
  saved.Ok = true;
  return true;
}

void RestoreTerminalSignals(const IgnoredSignals& saved) {
  if (!saved.Ok)
    return;
  sigaction(SIGINT, &saved.OldInt, nullptr);
  sigaction(SIGQUIT, &saved.OldQuit, nullptr);
  sigprocmask(SIG_SETMASK, &saved.OldMask, nullptr);
}

// The spawn attributes: default SIGINT/SIGQUIT and the caller's old mask.
bool PrepareAttributes(posix_spawnattr_t& attr, const sigset_t& mask,
                       Failure& failure) {
  int rc = posix_spawnattr_init(&attr);
  if (rc != 0) {
    failure = SystemFailure("cannot prepare the child", rc);
    return false;
  }
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  rc = posix_spawnattr_setsigdefault(&attr, &defaults);
  if (rc == 0)
    rc = posix_spawnattr_setsigmask(&attr, &mask);
  if (rc == 0) {
    rc = posix_spawnattr_setflags(
        &attr,
        static_cast<short>(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
  }
  if (rc != 0) {
    failure = SystemFailure("cannot prepare the child", rc);
    posix_spawnattr_destroy(&attr);
    return false;
  }
  return true;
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

  IgnoredSignals saved;
  if (!IgnoreTerminalSignals(saved, failure))
    return false;
  posix_spawnattr_t attr;
  if (!PrepareAttributes(attr, saved.OldMask, failure)) {
    RestoreTerminalSignals(saved);
    return false;
  }
  pid_t pid = 0;
  int rc =
      posix_spawn(&pid, argv[0].c_str(), nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    failure = SystemFailure("cannot start " + argv[0], rc);
    RestoreTerminalSignals(saved);
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno == EINTR)
      continue;
    // The child was started; not being able to wait for it (ECHILD when
    // someone else reaped it) does not undo that.
    break;
  }
  RestoreTerminalSignals(saved);
  return true;
}
