#include "platform/IoFailure.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

void (*BeforeIoFailureExit)() = nullptr;

[[noreturn]] void ReportIoFailure(const Failure& failure) {
  if (BeforeIoFailureExit != nullptr)
    BeforeIoFailureExit();
  std::string line = "inicheck: " + failure.Message + "\n";
  // Nothing more can be done if standard error itself fails.
  ssize_t written = write(STDERR_FILENO, line.data(), line.size());
  (void)written;
  std::_Exit(failure.Errnum != 0 ? failure.Errnum : 1);
}

void WriteStandardOutput(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      ReportIoFailure(SystemFailure("standard output", errno));
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}
