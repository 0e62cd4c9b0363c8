#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/CairoLoader.h"
#include "platform/Descriptors.h"
#include "platform/PdfPrinter.h"
#include "platform/PrinterTargets.h"
#include "platform/ReplaceFile.h"

namespace {

Failure PdfError(const PdfFileRecord& pdf, int errnum) {
  return SystemFailure("printer " + pdf.Target, errnum);
}

// In a child process, which has its own copy of the document so far: a
// finished copy of it goes in place of the target, while the parent goes
// on with the pages to come. Returns 0 or the system's error number.
int WriteFinishedCopy(const PdfFileRecord& pdf, off_t size) {
  const ReplacementRecord& file = pdf.File;
  struct stat info {};
  if (fstat(file.Fd, &info) != 0)
    return errno;
  ReplacementRecord copy;
  copy.Label = file.Label;
  copy.FinalPath = file.FinalPath;
  copy.Fd = CreateBeside(file.FinalPath, info.st_mode & 07777, copy.WorkPath);
  if (copy.Fd < 0)
    return errno;
  char block[1 << 16];
  Failure failure;
  for (off_t at = 0; at < size;) {
    ssize_t n = pread(file.Fd, block, sizeof block, at);
    if (n <= 0 ||
        !WriteAll(copy.Fd, std::string_view(block, static_cast<std::size_t>(n)),
                  ReplacementWriteName(copy), failure)) {
      int errnum = n < 0 ? errno : (n == 0 ? EIO : failure.Errnum);
      AbandonReplacement(copy);
      return errnum;
    }
    at += n;
  }
  MovePdfDocument(copy.Fd);
  if (!FinishPdfDocument(failure)) {
    AbandonReplacement(copy);
    return failure.Errnum;
  }
  return FinishReplacement(copy, failure) ? 0 : failure.Errnum;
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
  pdf.File = ReplacementRecord{};
  pdf.File.Label = "printer " + pdf.Target;
  // Without the library no file is made at all.
  if (!LoadCairo(pdf.File.Label, failure) ||
      !OpenReplacement(pdf.File, pdf.Target, failure))
    return false;
  if (StartPdfDocument(pdf.File.Fd, ReplacementWriteName(pdf.File), failure))
    return true;
  AbandonReplacement(pdf.File);
  return false;
}

bool WritePdfFileSoFar(PdfFileRecord& pdf, Failure& failure) {
  // Written in place, the document is finished only at the end.
  if (pdf.File.WorkPath.empty())
    return true;
  off_t size = lseek(pdf.File.Fd, 0, SEEK_CUR);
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
    failure = SystemFailure(ReplacementWriteName(pdf.File), errnum);
    return false;
  }
  return true;
}

bool ClosePdfFile(PdfFileRecord& pdf, Failure& failure) {
  if (!FinishPdfDocument(failure)) {
    AbandonReplacement(pdf.File);
    return false;
  }
  return FinishReplacement(pdf.File, failure);
}

void AbandonPdfFile() {
  AbandonReplacementsOnSignal();
}
