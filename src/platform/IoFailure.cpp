#include "platform/IoFailure.h"

#include <unistd.h>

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
