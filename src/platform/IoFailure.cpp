#include "platform/IoFailure.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <new>

#include "platform/Descriptors.h"
#include "platform/Platform.h"
#include "platform/Printer.h"

namespace {

constexpr int FallbackStatus = 74;  // EX_IOERR of sysexits.h

// No allocation from here on: there is no memory to be had.
[[noreturn]] void OutOfMemoryExit() {
  Platform.Restore();
  AbandonReportPrinter();
  WriteErrorLine("memory: Cannot allocate memory");
  std::_Exit(ENOMEM);
}

}  // namespace

int IoFailureStatus(int errnum) {
  if (errnum >= 2 && errnum <= 125 && errnum != 64)
    return errnum;
  return FallbackStatus;
}

void WriteErrorLine(std::string_view message) {
  constexpr char Prefix[] = "inicheck: ";
  constexpr char End[] = "\n";
  // One write, so that lines of two processes never interleave.
  iovec pieces[] = {
      {const_cast<char*>(Prefix), sizeof Prefix - 1},
      {const_cast<char*>(message.data()), message.size()},
      {const_cast<char*>(End), sizeof End - 1},
  };
  int count = 3;
  iovec* next = pieces;
  while (count > 0) {
    ssize_t n = writev(STDERR_FILENO, next, count);
    if (n < 0 && errno == EINTR)
      continue;
    // Nothing more can be done if standard error itself fails.
    if (n <= 0)
      return;
    auto left = static_cast<std::size_t>(n);
    while (count > 0 && left >= next->iov_len) {
      left -= next->iov_len;
      ++next;
      --count;
    }
    if (count > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + left;
      next->iov_len -= left;
    }
  }
}

void TellIoFailure(const Failure& failure) {
  WriteErrorLine(failure.Message);
}

[[noreturn]] void ReportIoFailure(const Failure& failure) {
  Platform.Restore();
  FinishReportPrinterAtExit();
  TellIoFailure(failure);
  std::_Exit(IoFailureStatus(failure.Errnum));
}

[[noreturn]] void EndOnClosedStandardOutput() {
  Platform.Restore();
  FinishReportPrinterAtExit();
  // main ignores SIGPIPE so that a print command that stops reading is
  // reported; here the default action is wanted.
  std::signal(SIGPIPE, SIG_DFL);
  std::raise(SIGPIPE);
  std::_Exit(128 + SIGPIPE);
}

void InstallOutOfMemoryExit() {
  std::set_new_handler(OutOfMemoryExit);
}

void WriteStandardOutput(std::string_view text) {
  Failure failure;
  if (WriteAll(STDOUT_FILENO, text, "standard output", failure))
    return;
  if (failure.Errnum == EPIPE)
    EndOnClosedStandardOutput();
  ReportIoFailure(failure);
}
