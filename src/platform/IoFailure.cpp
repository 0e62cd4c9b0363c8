#include "platform/IoFailure.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <new>

#include "platform/Files.h"
#include "platform/Printer.h"

void (*BeforeIoFailureExit)() = nullptr;

namespace {

constexpr int FallbackStatus = 74;  // EX_IOERR of sysexits.h

// Nothing more can be done if standard error itself fails.
void WriteStandardError(const char* text, std::size_t size) {
  ssize_t written = write(STDERR_FILENO, text, size);
  (void)written;
}

// No allocation from here on: there is no memory to be had.
[[noreturn]] void OutOfMemoryExit() {
  if (BeforeIoFailureExit != nullptr)
    BeforeIoFailureExit();
  AbandonReportPrinter();
  constexpr char Line[] = "inicheck: memory: Cannot allocate memory\n";
  WriteStandardError(Line, sizeof Line - 1);
  std::_Exit(ENOMEM);
}

}  // namespace

int IoFailureStatus(int errnum) {
  if (errnum >= 2 && errnum <= 125 && errnum != 64)
    return errnum;
  return FallbackStatus;
}

void TellIoFailure(const Failure& failure) {
  std::string line = "inicheck: " + failure.Message + "\n";
  WriteStandardError(line.data(), line.size());
}

[[noreturn]] void ReportIoFailure(const Failure& failure) {
  if (BeforeIoFailureExit != nullptr)
    BeforeIoFailureExit();
  FinishReportPrinterAtExit();
  TellIoFailure(failure);
  std::_Exit(IoFailureStatus(failure.Errnum));
}

[[noreturn]] void EndOnClosedStandardOutput() {
  if (BeforeIoFailureExit != nullptr)
    BeforeIoFailureExit();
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
