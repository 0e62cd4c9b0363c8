#include "platform/Printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/IoFailure.h"
#include "platform/PdfPrinter.h"

extern char** environ;

namespace {

enum class TargetKind { StandardOutput, File, Pdf, Command, Program };

struct PrinterRecord {
  std::string Name = "-";  ///< The target as the user named it.
  TargetKind Kind = TargetKind::StandardOutput;
  PrinterUse Use = PrinterUse::Batch;
  bool Open = false;  ///< The target has been opened (the job has begun).
  int Fd = -1;
  bool Failed = false;    ///< A failure of the printer itself ends the run.
  pid_t Child = -1;       ///< The print command of the current job.
  int ChildFd = -1;       ///< A pidfd of it: readable once it has ended.
  int ReadEnd = -1;       ///< Our copy of its input: what it left unread.
  std::string FinalPath;  ///< Where a PDF written beside goes when finished.
  void (*Take)(std::string_view bytes) = nullptr;  ///< A target inside.
  std::string Buffer;
  std::string* Capture = nullptr;
};
PrinterRecord Printer;

// The unfinished PDF beside the target; a fixed array, so that a signal
// handler can remove it without allocating.
char WorkPath[4096] = "";

constexpr std::size_t FlushSize = 1 << 16;

Failure PrinterError(int errnum) {
  return SystemFailure("printer " + Printer.Name, errnum);
}

[[noreturn]] void PrinterFailure(const Failure& failure) {
  Printer.Failed = true;
  Printer.Buffer.clear();
  ReportIoFailure(failure);
}

bool WriteFd(int fd, std::string_view bytes, Failure& failure) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      failure = PrinterError(errno);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// ---- Standard output and plain files.

bool OpenStandardOutput(Failure&) {
  Printer.Fd = STDOUT_FILENO;
  return true;
}

bool OpenFile(Failure& failure) {
  int fd = open(Printer.Name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                0666);
  if (fd < 0) {
    failure = PrinterError(errno);
    return false;
  }
  Printer.Fd = fd;
  return true;
}

bool WriteToFd(std::string_view bytes, Failure& failure) {
  return WriteFd(Printer.Fd, bytes, failure);
}

bool NothingToEnd(Failure&) {
  return true;
}

bool CloseFile(Failure& failure) {
  int fd = Printer.Fd;
  Printer.Fd = -1;
  if (close(fd) != 0 && errno != EINTR) {
    failure = PrinterError(errno);
    return false;
  }
  return true;
}

// ---- Print commands: one job from the first bytes to EndPrintJob.

void PrepareCommandActions(posix_spawn_file_actions_t& actions, int input) {
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  if (Printer.Use == PrinterUse::Screen) {
    // Its messages ("request id is ...") would land on the drawn screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                     O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                     O_WRONLY, 0);
  } else if (Printer.Use == PrinterUse::BatchDiagnostics) {
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  }
}

// The command gets the default for the signals this program ignores; for
// the screen it runs in a process group of its own, so that Ctrl-C meant
// for the screen or the editor cannot kill the print job.
bool PrepareCommandAttributes(posix_spawnattr_t& attr) {
  if (posix_spawnattr_init(&attr) != 0)
    return false;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  int flags = POSIX_SPAWN_SETSIGDEF;
  if (Printer.Use == PrinterUse::Screen) {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attr, 0);
  }
  return posix_spawnattr_setsigdefault(&attr, &defaults) == 0 &&
         posix_spawnattr_setflags(&attr, static_cast<short>(flags)) == 0;
}

bool StartPrintCommand(Failure& failure) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    failure = PrinterError(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  PrepareCommandActions(actions, fds[0]);
  posix_spawnattr_t attr;
  bool prepared = PrepareCommandAttributes(attr);
  // The user's own print command line is the job, so the shell runs it.
  char sh[] = "/bin/sh";
  char dashC[] = "-c";
  std::string command = Printer.Name.substr(1);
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
    failure = PrinterError(rc);
    return false;
  }
  Printer.Fd = fds[1];
  Printer.Child = pid;
  // Keeping a read end lets the job's end see bytes the command left
  // unread; writes then cannot fail with EPIPE, so they wait on the pidfd
  // as well. Without a pidfd, the broken pipe is all there is to go by.
  // Called by number: this C library's header declares it without C linkage.
  Printer.ChildFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (Printer.ChildFd >= 0 && fcntl(fds[1], F_SETFL, O_NONBLOCK) == 0) {
    Printer.ReadEnd = fds[0];
  } else {
    close(fds[0]);
  }
  return true;
}

int WaitForChild() {
  pid_t child = Printer.Child;
  Printer.Child = -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR)
      return -1;
  }
  return status;
}

// Ends the job's bookkeeping; the status says how the command ended.
bool CommandEnded(int status, int unread, Failure& failure) {
  if (Printer.ReadEnd >= 0)
    close(Printer.ReadEnd);
  if (Printer.ChildFd >= 0)
    close(Printer.ChildFd);
  Printer.ReadEnd = Printer.ChildFd = -1;
  Printer.Open = false;
  if (status < 0) {
    failure = PrinterError(ECHILD);
    return false;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    failure.Errnum = EIO;
    failure.Message =
        "printer " + Printer.Name + ": " +
        (WIFEXITED(status) ? "print command exited with status " +
                                 std::to_string(WEXITSTATUS(status))
                           : "print command was killed by signal " +
                                 std::to_string(WTERMSIG(status)));
    return false;
  }
  if (unread > 0) {
    // It ended content, but part of the report never reached the job.
    failure = PrinterError(EPIPE);
    return false;
  }
  return true;
}

bool CommandGone(Failure& failure) {
  close(Printer.Fd);
  Printer.Fd = -1;
  // A command that failed says more than the broken pipe does.
  return CommandEnded(WaitForChild(), 1, failure);
}

bool WriteToCommand(std::string_view bytes, Failure& failure) {
  while (!bytes.empty()) {
    ssize_t n = write(Printer.Fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (errno == EINTR)
      continue;
    if (errno == EPIPE)
      return CommandGone(failure);
    if (errno != EAGAIN) {
      failure = PrinterError(errno);
      return false;
    }
    pollfd waits[2] = {{Printer.Fd, POLLOUT, 0}, {Printer.ChildFd, POLLIN, 0}};
    if (poll(waits, 2, -1) < 0 && errno != EINTR) {
      failure = PrinterError(errno);
      return false;
    }
    if ((waits[0].revents & POLLOUT) == 0 && (waits[1].revents & POLLIN) != 0)
      return CommandGone(failure);
  }
  return true;
}

bool EndCommand(Failure& failure) {
  int closed = close(Printer.Fd);
  int closeErrno = errno;
  Printer.Fd = -1;
  int status = WaitForChild();
  int unread = 0;
  if (Printer.ReadEnd >= 0 && ioctl(Printer.ReadEnd, FIONREAD, &unread) != 0)
    unread = 0;
  if (!CommandEnded(status, unread, failure))
    return false;
  if (closed != 0 && closeErrno != EINTR) {
    failure = PrinterError(closeErrno);
    return false;
  }
  return true;
}

// ---- PDF documents, written beside the target and renamed over it.

// A new file beside `finalPath` with the mode `mode`; -1 with errno set.
int CreateBeside(const std::string& finalPath, mode_t mode, std::string& path) {
  std::size_t slash = finalPath.rfind('/');
  std::string dir =
      slash == std::string::npos ? "." : finalPath.substr(0, slash + 1);
  std::string base =
      slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
  path = (slash == std::string::npos ? "" : dir) + "." + base + ".XXXXXX";
  int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0 && fchmod(fd, mode) != 0) {
    int errnum = errno;
    close(fd);
    unlink(path.c_str());
    errno = errnum;
    return -1;
  }
  return fd;
}

// A regular file (or a new one) is replaced whole when the document is
// finished; anything else, such as a device, is written straight.
bool OpenPdf(Failure& failure) {
  struct stat info {};
  bool exists = stat(Printer.Name.c_str(), &info) == 0;
  int fd = -1;
  if (exists && !S_ISREG(info.st_mode)) {
    fd = open(Printer.Name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
              0666);
  } else {
    Printer.FinalPath = Printer.Name;
    // Through a symbolic link to the file, so the link stays a link.
    if (char* real =
            exists ? realpath(Printer.Name.c_str(), nullptr) : nullptr) {
      Printer.FinalPath = real;
      std::free(real);
    }
    mode_t mask = umask(0);
    umask(mask);
    mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~mask);
    std::string work;
    fd = CreateBeside(Printer.FinalPath, mode, work);
    if (fd >= 0 && work.size() >= sizeof WorkPath) {
      unlink(work.c_str());
      close(fd);
      fd = -1;
      errno = ENAMETOOLONG;
    }
    if (fd >= 0)
      std::memcpy(WorkPath, work.c_str(), work.size() + 1);
  }
  if (fd < 0) {
    failure = PrinterError(errno);
    return false;
  }
  Printer.Fd = fd;
  if (StartPdfDocument(fd, "printer " + Printer.Name, failure))
    return true;
  AbandonReportPrinter();
  close(fd);
  Printer.Fd = -1;
  return false;
}

bool WriteToPdf(std::string_view bytes, Failure& failure) {
  return WritePdfText(bytes, failure);
}

// Finishes the document now open on `fd` and puts the file `path` holding
// it in place of the target. Returns 0 or the system's error number.
int PutFinishedPdf(int fd, const char* path, Failure& failure) {
  bool finished = FinishPdfDocument(failure);
  int errnum = finished ? 0 : failure.Errnum;
  if (errnum == 0 && path[0] != '\0' && fsync(fd) != 0)
    errnum = errno;
  if (close(fd) != 0 && errnum == 0 && errno != EINTR)
    errnum = errno;
  if (path[0] != '\0') {
    if (errnum == 0 && rename(path, Printer.FinalPath.c_str()) != 0)
      errnum = errno;
    if (errnum != 0)
      unlink(path);
  }
  if (errnum != 0 && finished)
    failure = PrinterError(errnum);
  return errnum;
}

bool ClosePdf(Failure& failure) {
  int fd = Printer.Fd;
  Printer.Fd = -1;
  int errnum = PutFinishedPdf(fd, WorkPath, failure);
  WorkPath[0] = '\0';
  return errnum == 0;
}

// In a child process, which has its own copy of the document so far: a
// finished copy of it goes in place of the target, while this process
// goes on with the pages to come.
int WriteFinishedCopy(off_t size) {
  struct stat info {};
  if (fstat(Printer.Fd, &info) != 0)
    return errno;
  std::string path;
  int fd = CreateBeside(Printer.FinalPath, info.st_mode & 07777, path);
  if (fd < 0)
    return errno;
  char block[1 << 16];
  Failure failure;
  for (off_t at = 0; at < size;) {
    ssize_t n = pread(Printer.Fd, block, sizeof block, at);
    if (n <= 0 ||
        !WriteFd(fd, std::string_view(block, static_cast<std::size_t>(n)),
                 failure)) {
      int errnum = n < 0 ? errno : (n == 0 ? EIO : failure.Errnum);
      close(fd);
      unlink(path.c_str());
      return errnum;
    }
    at += n;
  }
  MovePdfDocument(fd);
  return PutFinishedPdf(fd, path.c_str(), failure);
}

// The child must not run this program's exit handlers for signals (they
// restore the terminal the parent still uses).
void DefaultSignalHandlers() {
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN &&
        old.sa_handler != SIG_DFL) {
      struct sigaction fallback {};
      fallback.sa_handler = SIG_DFL;
      sigaction(signal, &fallback, nullptr);
    }
  }
}

bool WritePdfSoFar(Failure& failure) {
  if (Printer.Use != PrinterUse::Screen || WorkPath[0] == '\0')
    return true;
  off_t size = lseek(Printer.Fd, 0, SEEK_CUR);
  if (size < 0) {
    failure = PrinterError(errno);
    return false;
  }
  sigset_t all;
  sigset_t old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  pid_t pid = fork();
  if (pid == 0) {
    DefaultSignalHandlers();
    sigprocmask(SIG_SETMASK, &old, nullptr);
    _exit(WriteFinishedCopy(size));
  }
  int forkErrno = errno;
  sigprocmask(SIG_SETMASK, &old, nullptr);
  if (pid < 0) {
    failure = PrinterError(forkErrno);
    return false;
  }
  Printer.Child = pid;
  int status = WaitForChild();
  int errnum = status < 0          ? ECHILD
               : WIFEXITED(status) ? WEXITSTATUS(status)
                                   : EIO;
  if (errnum != 0) {
    failure = PrinterError(errnum);
    return false;
  }
  return true;
}

// ---- A target inside the program.

bool TakeInProgram(std::string_view bytes, Failure&) {
  Printer.Take(bytes);
  return true;
}

bool NothingToOpen(Failure&) {
  return true;
}

struct TargetOps {
  TargetKind Kind;
  bool (*Open)(Failure& failure);
  bool (*Write)(std::string_view bytes, Failure& failure);
  bool (*EndJob)(Failure& failure);
  bool (*Close)(Failure& failure);
};
constexpr TargetOps TargetTable[] = {
    {TargetKind::StandardOutput, OpenStandardOutput, WriteToFd, NothingToEnd,
     NothingToEnd},
    {TargetKind::File, OpenFile, WriteToFd, NothingToEnd, CloseFile},
    {TargetKind::Pdf, OpenPdf, WriteToPdf, WritePdfSoFar, ClosePdf},
    {TargetKind::Command, StartPrintCommand, WriteToCommand, EndCommand,
     EndCommand},
    {TargetKind::Program, NothingToOpen, TakeInProgram, NothingToEnd,
     NothingToEnd},
};

const TargetOps& Ops() {
  const TargetOps* ops = TargetTable;
  while (ops->Kind != Printer.Kind)
    ++ops;
  return *ops;
}

bool FlushBuffer(Failure& failure) {
  if (Printer.Buffer.empty())
    return true;
  if (!Printer.Open) {
    if (!Ops().Open(failure))
      return false;
    Printer.Open = true;
  }
  if (!Ops().Write(Printer.Buffer, failure))
    return false;
  Printer.Buffer.clear();
  return true;
}

bool EndJob(Failure& failure) {
  if (!FlushBuffer(failure))
    return false;
  return !Printer.Open || Ops().EndJob(failure);
}

bool CloseTarget(Failure& failure) {
  if (!FlushBuffer(failure))
    return false;
  if (!Printer.Open)
    return true;
  Printer.Open = false;
  return Ops().Close(failure);
}

// A path ending in ".pdf", in any case, is printed as a PDF document.
bool IsPdfTarget(const std::string& target) {
  constexpr std::string_view Suffix = ".pdf";
  if (target.size() <= Suffix.size())
    return false;
  std::string_view tail =
      std::string_view(target).substr(target.size() - Suffix.size());
  return std::equal(tail.begin(), tail.end(), Suffix.begin(),
                    [](char a, char b) {
                      return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
                    });
}

// What opening `path` for writing would meet, without creating anything.
bool CheckWritablePath(const std::string& path, Failure& failure) {
  struct stat info {};
  int errnum = 0;
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      errnum = EISDIR;
    } else if (access(path.c_str(), W_OK) != 0) {
      errnum = errno;
    }
  } else if (errno != ENOENT) {
    errnum = errno;
  } else {
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "."
                      : slash == 0               ? "/"
                                                 : path.substr(0, slash);
    if (access(dir.c_str(), W_OK | X_OK) != 0)
      errnum = errno;
  }
  if (errnum == 0)
    return true;
  failure = PrinterError(errnum);
  return false;
}

// The regular file the target writes, if it is one.
bool TargetFileIdentity(struct stat& info) {
  int rc = -1;
  if (Printer.Kind == TargetKind::StandardOutput) {
    rc = fstat(STDOUT_FILENO, &info);
  } else if (Printer.Kind == TargetKind::File && Printer.Open) {
    rc = fstat(Printer.Fd, &info);
  } else if (Printer.Kind == TargetKind::File ||
             Printer.Kind == TargetKind::Pdf) {
    rc = stat(Printer.Name.c_str(), &info);
  }
  return rc == 0 && S_ISREG(info.st_mode);
}

bool SameFile(const struct stat& input) {
  struct stat target {};
  return S_ISREG(input.st_mode) && TargetFileIdentity(target) &&
         target.st_dev == input.st_dev && target.st_ino == input.st_ino;
}

}  // namespace

void SetPrinterUse(PrinterUse use) {
  Printer.Use = use;
}

bool OpenReportPrinter(const std::string& target, Failure& failure) {
  CloseReportPrinter();
  PrinterUse use = Printer.Use;
  Printer = PrinterRecord{};
  Printer.Use = use;
  Printer.Name = target;
  if (target == "-")
    return true;
  if (!target.empty() && target[0] == '|') {
    Printer.Kind = TargetKind::Command;
    if (access("/bin/sh", X_OK) != 0) {
      failure = SystemFailure("printer " + target + ": /bin/sh", errno);
      return false;
    }
    return true;
  }
  Printer.Kind = IsPdfTarget(target) ? TargetKind::Pdf : TargetKind::File;
  return CheckWritablePath(target, failure);
}

void OpenReportPrinterToProgram(const std::string& name,
                                void (*take)(std::string_view bytes)) {
  CloseReportPrinter();
  PrinterUse use = Printer.Use;
  Printer = PrinterRecord{};
  Printer.Use = use;
  Printer.Name = name;
  Printer.Kind = TargetKind::Program;
  Printer.Take = take;
}

bool IsPdfName(std::string_view path) {
  return IsPdfTarget(std::string(path));
}

void CaptureReportPrinter(std::string* sink) {
  Printer.Buffer.clear();
  Printer.Capture = sink;
}

bool PrinterTargetIsFile(const std::string& path) {
  struct stat input {};
  return stat(path.c_str(), &input) == 0 && SameFile(input);
}

bool PrinterTargetIsDescriptor(int fd) {
  struct stat input {};
  return fstat(fd, &input) == 0 && SameFile(input);
}

bool PrinterTargetIsTerminal() {
  if (Printer.Kind == TargetKind::StandardOutput)
    return isatty(STDOUT_FILENO) != 0;
  struct stat info {};
  if (Printer.Kind != TargetKind::File ||
      stat(Printer.Name.c_str(), &info) != 0 || !S_ISCHR(info.st_mode))
    return false;
  int fd =
      open(Printer.Name.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  bool terminal = fd >= 0 && isatty(fd) != 0;
  if (fd >= 0)
    close(fd);
  return terminal;
}

namespace {

// Where printed bytes go now: the capture, or the buffer of the target.
std::string& PrintSink() {
  return Printer.Capture != nullptr ? *Printer.Capture : Printer.Buffer;
}

void FlushWhenFull() {
  if (Printer.Capture == nullptr && Printer.Buffer.size() >= FlushSize)
    FlushReportPrinter();
}

}  // namespace

void PrintText(std::string_view text) {
  PrintSink().append(text);
  FlushWhenFull();
}

void PrintBlanks(std::size_t count) {
  PrintSink().append(count, ' ');
  FlushWhenFull();
}

void PrintLine(std::string_view text) {
  std::string& sink = PrintSink();
  sink.append(text);
  sink.append("\r\n");
  FlushWhenFull();
}

void PrintFormFeed() {
  PrintText("\f\r\n");
}

std::string& PrintBuffer() {
  return PrintSink();
}

void PrintBufferWritten() {
  FlushWhenFull();
}

void FlushReportPrinter() {
  Failure failure;
  if (Printer.Capture == nullptr && !FlushBuffer(failure))
    PrinterFailure(failure);
}

void EndPrintJob() {
  Failure failure;
  if (Printer.Capture == nullptr && !EndJob(failure))
    PrinterFailure(failure);
}

void CloseReportPrinter() {
  Failure failure;
  if (Printer.Capture == nullptr && !CloseTarget(failure))
    PrinterFailure(failure);
  // Whatever is printed after this goes to standard output, as before any
  // target was chosen; the target itself is never opened again.
  PrinterUse use = Printer.Use;
  std::string* capture = Printer.Capture;
  Printer = PrinterRecord{};
  Printer.Use = use;
  Printer.Capture = capture;
}

void FinishReportPrinterAtExit() {
  Failure failure;
  if (Printer.Failed || Printer.Capture != nullptr || !CloseTarget(failure))
    AbandonReportPrinter();
  Printer.Failed = true;
}

void AbandonReportPrinter() {
  if (WorkPath[0] != '\0')
    unlink(WorkPath);
}
