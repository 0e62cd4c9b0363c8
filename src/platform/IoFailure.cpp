#include "platform/IoFailure.h"

#include <unistd.h>

#include <cstdlib>

void (*BeforeIoFailureExit)() = nullptr;

[[noreturn]] void ReportIoFailure(const std::string& message, int errnum) {
  if (BeforeIoFailureExit != nullptr)
    BeforeIoFailureExit();
  std::string line = "inicheck: " + message + "\n";
  // Nothing more can be done if standard error itself fails.
  ssize_t written = write(STDERR_FILENO, line.data(), line.size());
  (void)written;
  std::_Exit(errnum != 0 ? errnum : 1);
}
