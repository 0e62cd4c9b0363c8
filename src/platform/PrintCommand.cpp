#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/PrinterTargets.h"

extern char** environ;

bool (*AwaitPrintCommand)(bool (*ended)()) = nullptr;

namespace {

// The shell of the job whose input is open, for an end through a signal:
// its process group is ended before the program's copy of the input goes.
volatile pid_t OpenJobShell = 0;
// The job EndCommandJob is waiting for, for CommandHasEnded.
const CommandJobRecord* WaitingJob = nullptr;

// How long a print command may take to finish on its own after it was told
// to, and how long one is waited for before the screen says so.
constexpr int StopWaitMilliseconds = 2000;
constexpr int QuietWaitMilliseconds = 1000;
constexpr int WaitStepMilliseconds = 10;

// Async-signal-safe: ends the process group of the shell `child` (SIGTERM,
// then SIGKILL to what is left after StopWaitMilliseconds) and reaps the
// shell. A member that outlived the shell would still hold the pipe.
void EndJobGroup(pid_t child) {
  kill(-child, SIGTERM);
  // A stopped member would not hear SIGTERM until continued.
  kill(-child, SIGCONT);
  bool reaped = false;
  for (int waited = 0; waited < StopWaitMilliseconds;
       waited += WaitStepMilliseconds) {
    int status = 0;
    if (!reaped && waitpid(child, &status, WNOHANG) == child)
      reaped = true;
    if (reaped && kill(-child, 0) != 0)
      return;
    poll(nullptr, 0, WaitStepMilliseconds);
  }
  kill(-child, SIGKILL);
  int status = 0;
  while (!reaped && waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

// True once the job's shell has ended (it is not reaped here).
bool ShellEnded(pid_t child) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(child), &info,
                WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid != 0;
}

bool CommandHasEnded() {
  return WaitingJob == nullptr || ShellEnded(WaitingJob->Child);
}

// Waits up to `milliseconds` for the job's shell to end.
bool EndsWithin(const CommandJobRecord& job, int milliseconds) {
  if (job.ChildFd >= 0) {
    pollfd ended = {job.ChildFd, POLLIN, 0};
    while (poll(&ended, 1, milliseconds) < 0 && errno == EINTR) {
    }
    return ShellEnded(job.Child);
  }
  for (int waited = 0; waited < milliseconds; waited += WaitStepMilliseconds) {
    if (ShellEnded(job.Child))
      return true;
    poll(nullptr, 0, WaitStepMilliseconds);
  }
  return ShellEnded(job.Child);
}

Failure JobError(const CommandJobRecord& job, int errnum) {
  return SystemFailure("printer " + job.Target, errnum);
}

void PrepareActions(posix_spawn_file_actions_t& actions, int input,
                    PrinterUse use) {
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  if (use == PrinterUse::Screen) {
    // Its messages ("request id is ...") would land on the drawn screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                     O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                     O_WRONLY, 0);
  } else if (use == PrinterUse::BatchDiagnostics) {
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  }
}

// The command gets the default for the signals this program ignores, and it
// runs in a process group of its own: Ctrl-C meant for the screen or the
// editor cannot kill the print job, and a run that ends abnormally can end
// the whole job (the shell and what it started) before its input closes.
bool PrepareAttributes(posix_spawnattr_t& attr) {
  if (posix_spawnattr_init(&attr) != 0)
    return false;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  int flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP;
  posix_spawnattr_setpgroup(&attr, 0);
  return posix_spawnattr_setsigdefault(&attr, &defaults) == 0 &&
         posix_spawnattr_setflags(&attr, static_cast<short>(flags)) == 0;
}

int WaitForChild(CommandJobRecord& job) {
  pid_t child = job.Child;
  job.Child = -1;
  OpenJobShell = 0;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR)
      return -1;
  }
  return status;
}

// Ends the job's bookkeeping; `status` says how the command ended.
bool CommandEnded(CommandJobRecord& job, int status, int unread,
                  Failure& failure) {
  if (job.ReadEnd >= 0)
    close(job.ReadEnd);
  if (job.ChildFd >= 0)
    close(job.ChildFd);
  job.ReadEnd = job.ChildFd = -1;
  if (status < 0) {
    failure = JobError(job, ECHILD);
    return false;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    failure.Errnum = EIO;
    failure.Message =
        "printer " + job.Target + ": " +
        (WIFEXITED(status) ? "print command exited with status " +
                                 std::to_string(WEXITSTATUS(status))
                           : "print command was killed by signal " +
                                 std::to_string(WTERMSIG(status)));
    return false;
  }
  if (unread > 0) {
    // It ended content, but part of the report never reached the job.
    failure = JobError(job, EPIPE);
    return false;
  }
  return true;
}

// The command ended with bytes still to write: a command that failed says
// more than the broken pipe does.
bool CommandGone(CommandJobRecord& job, Failure& failure) {
  close(job.Fd);
  job.Fd = -1;
  return CommandEnded(job, WaitForChild(job), 1, failure);
}

}  // namespace

bool StartCommandJob(CommandJobRecord& job, PrinterUse use, Failure& failure) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    failure = JobError(job, errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  PrepareActions(actions, fds[0], use);
  posix_spawnattr_t attr;
  bool prepared = PrepareAttributes(attr);
  // The user's own print command line is the job, so the shell runs it.
  char sh[] = "/bin/sh";
  char dashC[] = "-c";
  std::string command = job.Target.substr(1);
  char* argv[] = {sh, dashC, command.data(), nullptr};
  pid_t pid = -1;
  int rc = prepared
               ? posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ)
               : ENOMEM;
  posix_spawn_file_actions_destroy(&actions);
  if (prepared)
    posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    close(fds[0]);
    close(fds[1]);
    failure = JobError(job, rc);
    return false;
  }
  job.Fd = fds[1];
  job.Child = pid;
  job.Use = use;
  OpenJobShell = pid;
  // Keeping a read end lets the job's end see bytes the command left
  // unread; writes then cannot fail with EPIPE, so they wait on the pidfd
  // as well. Without a pidfd, the broken pipe is all there is to go by.
  // Called by number: this C library's header declares it without C linkage.
  job.ChildFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (job.ChildFd >= 0 && fcntl(fds[1], F_SETFL, O_NONBLOCK) == 0) {
    job.ReadEnd = fds[0];
  } else {
    close(fds[0]);
  }
  return true;
}

bool WriteCommandJob(CommandJobRecord& job, std::string_view bytes,
                     Failure& failure) {
  while (!bytes.empty()) {
    ssize_t n = write(job.Fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (errno == EINTR)
      continue;
    if (errno == EPIPE)
      return CommandGone(job, failure);
    if (errno != EAGAIN) {
      failure = JobError(job, errno);
      return false;
    }
    pollfd waits[2] = {{job.Fd, POLLOUT, 0}, {job.ChildFd, POLLIN, 0}};
    if (poll(waits, 2, -1) < 0 && errno != EINTR) {
      failure = JobError(job, errno);
      return false;
    }
    if ((waits[0].revents & POLLOUT) == 0 && (waits[1].revents & POLLIN) != 0)
      return CommandGone(job, failure);
  }
  return true;
}

bool EndCommandJob(CommandJobRecord& job, Failure& failure) {
  int closed = close(job.Fd);
  int closeErrno = errno;
  job.Fd = -1;
  if (job.Use == PrinterUse::Screen && AwaitPrintCommand != nullptr &&
      !EndsWithin(job, QuietWaitMilliseconds)) {
    WaitingJob = &job;
    bool ended = AwaitPrintCommand(CommandHasEnded);
    WaitingJob = nullptr;
    if (!ended) {
      StopCommandJob(job);
      failure.Errnum = EIO;
      failure.Message = "printer " + job.Target +
                        ": print command stopped with Esc before it finished";
      return false;
    }
  }
  int status = WaitForChild(job);
  int unread = 0;
  if (job.ReadEnd >= 0 && ioctl(job.ReadEnd, FIONREAD, &unread) != 0)
    unread = 0;
  if (!CommandEnded(job, status, unread, failure))
    return false;
  if (closed != 0 && closeErrno != EINTR) {
    failure = JobError(job, closeErrno);
    return false;
  }
  return true;
}

void StopCommandJob(CommandJobRecord& job) {
  if (job.Child > 0)
    EndJobGroup(job.Child);
  job.Child = -1;
  OpenJobShell = 0;
  for (int* fd : {&job.Fd, &job.ReadEnd, &job.ChildFd}) {
    if (*fd >= 0)
      close(*fd);
    *fd = -1;
  }
}

void AbandonCommandJob() {
  pid_t child = OpenJobShell;
  if (child > 0)
    EndJobGroup(child);
  OpenJobShell = 0;
}
