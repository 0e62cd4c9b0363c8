/*
 * Each case runs in a death-test child, because the signal ends the process: the child installs
 * the two callbacks and raises a signal on itself, and the parent matches its exit status and
 * stderr.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "app/SignalExits.h"

namespace {

void WriteRestored() {
  constexpr char Text[] = "terminal restored\n";
  // The - 1 leaves out the terminating NUL; write may be called from a signal handler, while stdio
  // may not.
  ssize_t written = write(STDERR_FILENO, Text, sizeof Text - 1);
  (void)written;
}
bool NotHandedOver() {
  return false;
}
bool HandedOver() {
  return true;
}

TEST(SignalExits, RestoreTheTerminalAndExitWithTheSignalStatus) {
  struct Case {
    int Signal;
    int Status;
  };
  // Status is 128 plus the signal number: SIGINT is 2, hence 130.
  const Case cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          InstallSignalExits(WriteRestored, NotHandedOver);
          raise(c.Signal);
        },
        testing::ExitedWithCode(c.Status), "terminal restored")
        << c.Signal;
  }
}

TEST(SignalExits, CtrlCBelongsToTheChildWhileItHasTheTerminal) {
  // The anchored pattern fails if the restore text appears too, and status 7 shows that raise
  // returned.
  EXPECT_EXIT(
      {
        InstallSignalExits(WriteRestored, HandedOver);
        raise(SIGINT);
        constexpr char Text[] = "still running\n";
        ssize_t written = write(STDERR_FILENO, Text, sizeof Text - 1);
        (void)written;
        _exit(7);
      },
      testing::ExitedWithCode(7), "^still running\n$");
  EXPECT_EXIT(
      {
        InstallSignalExits(WriteRestored, HandedOver);
        raise(SIGTERM);
      },
      testing::ExitedWithCode(143), "terminal restored");
}

}  // namespace
