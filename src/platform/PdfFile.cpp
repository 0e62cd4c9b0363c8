#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/Descriptors.h"
#include "platform/PdfPrinter.h"
#include "platform/PrinterTargets.h"

namespace {

// The file being written beside the target; a fixed array, so that a signal
// handler can remove it without allocating.
char WorkPath[4096] = "";

Failure PdfError(const PdfFileRecord& pdf, int errnum) {
  return SystemFailure("printer " + pdf.Target, errnum);
}

// A new file beside `finalPath` with the mode `mode`; -1 with errno set.
int CreateBeside(const std::string& finalPath, mode_t mode, std::string& path) {
  std::size_t slash = finalPath.rfind('/');
  std::string base =
      slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
  path = (slash == std::string::npos ? "" : finalPath.substr(0, slash + 1)) +
         "." + base + ".XXXXXX";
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

// Finishes the document now open on `fd` and puts the file `path` holding
// it in place of the target (`path` empty: the target itself was written).
// Returns 0 or the system's error number.
int PutFinished(const PdfFileRecord& pdf, int fd, const char* path,
                Failure& failure) {
  bool finished = FinishPdfDocument(failure);
  int errnum = finished ? 0 : failure.Errnum;
  if (errnum == 0 && path[0] != '\0' && fsync(fd) != 0)
    errnum = errno;
  if (close(fd) != 0 && errnum == 0 && errno != EINTR)
    errnum = errno;
  if (path[0] != '\0') {
    if (errnum == 0 && rename(path, pdf.FinalPath.c_str()) != 0)
      errnum = errno;
    if (errnum != 0)
      unlink(path);
  }
  if (errnum != 0 && finished)
    failure = PdfError(pdf, errnum);
  return errnum;
}

// In a child process, which has its own copy of the document so far: a
// finished copy of it goes in place of the target, while the parent goes
// on with the pages to come.
int WriteFinishedCopy(const PdfFileRecord& pdf, off_t size) {
  struct stat info {};
  if (fstat(pdf.Fd, &info) != 0)
    return errno;
  std::string path;
  int fd = CreateBeside(pdf.FinalPath, info.st_mode & 07777, path);
  if (fd < 0)
    return errno;
  char block[1 << 16];
  Failure failure;
  for (off_t at = 0; at < size;) {
    ssize_t n = pread(pdf.Fd, block, sizeof block, at);
    if (n <= 0 ||
        !WriteAll(fd, std::string_view(block, static_cast<std::size_t>(n)),
                  "printer " + pdf.Target, failure)) {
      int errnum = n < 0 ? errno : (n == 0 ? EIO : failure.Errnum);
      close(fd);
      unlink(path.c_str());
      return errnum;
    }
    at += n;
  }
  MovePdfDocument(fd);
  return PutFinished(pdf, fd, path.c_str(), failure);
}

// The child must not run this program's handlers for signals (they restore
// the terminal that the parent still uses).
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

}  // namespace

bool OpenPdfFile(PdfFileRecord& pdf, Failure& failure) {
  struct stat info {};
  bool exists = stat(pdf.Target.c_str(), &info) == 0;
  int fd = -1;
  if (exists && !S_ISREG(info.st_mode)) {
    fd = open(pdf.Target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
              0666);
  } else {
    pdf.FinalPath = pdf.Target;
    // Through a symbolic link to the file, so the link stays a link.
    if (char* real = exists ? realpath(pdf.Target.c_str(), nullptr) : nullptr) {
      pdf.FinalPath = real;
      std::free(real);
    }
    mode_t mask = umask(0);
    umask(mask);
    mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~mask);
    std::string work;
    fd = CreateBeside(pdf.FinalPath, mode, work);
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
    failure = PdfError(pdf, errno);
    return false;
  }
  pdf.Fd = fd;
  if (StartPdfDocument(fd, "printer " + pdf.Target, failure))
    return true;
  AbandonPdfFile();
  WorkPath[0] = '\0';
  close(fd);
  pdf.Fd = -1;
  return false;
}

bool WritePdfFileSoFar(PdfFileRecord& pdf, Failure& failure) {
  if (WorkPath[0] == '\0')
    return true;
  off_t size = lseek(pdf.Fd, 0, SEEK_CUR);
  if (size < 0) {
    failure = PdfError(pdf, errno);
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
    _exit(WriteFinishedCopy(pdf, size));
  }
  int forkErrno = errno;
  sigprocmask(SIG_SETMASK, &old, nullptr);
  if (pid < 0) {
    failure = PdfError(pdf, forkErrno);
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      failure = PdfError(pdf, errno);
      return false;
    }
  }
  int errnum = WIFEXITED(status) ? WEXITSTATUS(status) : EIO;
  if (errnum != 0) {
    failure = PdfError(pdf, errnum);
    return false;
  }
  return true;
}

bool ClosePdfFile(PdfFileRecord& pdf, Failure& failure) {
  int fd = pdf.Fd;
  pdf.Fd = -1;
  int errnum = PutFinished(pdf, fd, WorkPath, failure);
  WorkPath[0] = '\0';
  return errnum == 0;
}

void AbandonPdfFile() {
  if (WorkPath[0] != '\0')
    unlink(WorkPath);
}
