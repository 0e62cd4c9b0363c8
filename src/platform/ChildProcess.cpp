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

// Returns 0, or the system's error number with the reason in `err`.
int IgnoreTerminalSignals(IgnoredSignals& saved, std::string& err) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigset_t blockChild;
  sigemptyset(&blockChild);
  sigaddset(&blockChild, SIGCHLD);
  if (sigaction(SIGINT, &ignore, &saved.OldInt) != 0) {
    int errnum = errno;
    err = SystemError("cannot ignore SIGINT", errnum);
    return errnum;
  }
  if (sigaction(SIGQUIT, &ignore, &saved.OldQuit) != 0) {
    int errnum = errno;
    err = SystemError("cannot ignore SIGQUIT", errnum);
    sigaction(SIGINT, &saved.OldInt, nullptr);
    return errnum;
  }
  if (sigprocmask(SIG_BLOCK, &blockChild, &saved.OldMask) != 0) {
    int errnum = errno;
    err = SystemError("cannot block SIGCHLD", errnum);
    sigaction(SIGINT, &saved.OldInt, nullptr);
    sigaction(SIGQUIT, &saved.OldQuit, nullptr);
    return errnum;
  }
  saved.Ok = true;
  return 0;
}

void RestoreTerminalSignals(const IgnoredSignals& saved) {
  if (!saved.Ok)
    return;
  sigaction(SIGINT, &saved.OldInt, nullptr);
  sigaction(SIGQUIT, &saved.OldQuit, nullptr);
  sigprocmask(SIG_SETMASK, &saved.OldMask, nullptr);
}

// The spawn attributes: default SIGINT/SIGQUIT and the caller's old mask.
int PrepareAttributes(posix_spawnattr_t& attr, const sigset_t& mask,
                      std::string& err) {
  int rc = posix_spawnattr_init(&attr);
  if (rc != 0) {
    err = SystemError("cannot prepare the child", rc);
    return rc;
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
    err = SystemError("cannot prepare the child", rc);
    posix_spawnattr_destroy(&attr);
  }
  return rc;
}

}  // namespace

int RunCommand(const std::vector<std::string>& argv, std::string& err) {
  if (argv.empty() || argv[0].empty()) {
    err = SystemError("cannot start the program", ENOENT);
    return ENOENT;
  }
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  IgnoredSignals saved;
  int rc = IgnoreTerminalSignals(saved, err);
  if (rc != 0)
    return rc;
  posix_spawnattr_t attr;
  rc = PrepareAttributes(attr, saved.OldMask, err);
  if (rc != 0) {
    RestoreTerminalSignals(saved);
    return rc;
  }
  pid_t pid = 0;
  rc = posix_spawn(&pid, argv[0].c_str(), nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    err = SystemError("cannot start " + argv[0], rc);
    RestoreTerminalSignals(saved);
    return rc;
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
  return 0;
}
