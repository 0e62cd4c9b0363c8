/*
 * Runs signal handling in death-test children and checks how each child ends. A child sets the two
 * Platform hooks, calls InstallSignalExits and then gets a signal; the parent compares its exit
 * status and what it wrote to standard error. The hooks are set inside the child, so the parent's
 * Platform stays as it was from one case to the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "platform/ChildProcess.h"
#include "platform/Platform.h"
#include "platform/ScratchDir.h"
#include "platform/SignalExits.h"

namespace {

// Runs inside a signal handler, so it uses write, which is async-signal-safe, and not stdio. The
// size less one leaves out the terminating zero.
void WriteRestored() {
  constexpr char Text[] = "terminal restored\n";
  ssize_t written = write(STDERR_FILENO, Text, sizeof Text - 1);
  (void)written;
}
const char* ChildEndedMarker = nullptr;
// Stays silent unless the marker file exists, so its text proves that the shell script got through
// its trap before the terminal was restored.
void WriteRestoredIfChildEnded() {
  constexpr char Text[] = "child ended first\n";
  if (ChildEndedMarker != nullptr && access(ChildEndedMarker, F_OK) == 0) {
    ssize_t written = write(STDERR_FILENO, Text, sizeof Text - 1);
    (void)written;
  }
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
  // The status is 128 plus the signal number: SIGINT is 2 and gives 130, SIGRTMAX is 64 and gives
  // 192.
  const Case cases[] = {
      {SIGINT, 130},   {SIGTERM, 143},   {SIGHUP, 129},  {SIGQUIT, 131},
      {SIGUSR1, 138},  {SIGUSR2, 140},   {SIGALRM, 142}, {SIGVTALRM, 154},
      {SIGPROF, 155},  {SIGXCPU, 152},   {SIGPWR, 158},  {SIGSYS, 159},
      {SIGTRAP, 133},  {SIGSTKFLT, 144}, {SIGIO, 157},   {SIGRTMIN, 162},
      {SIGRTMAX, 192},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          Platform.RestoreFromSignal = WriteRestored;
          Platform.HandedOver = NotHandedOver;
          InstallSignalExits();
          raise(c.Signal);
        },
        testing::ExitedWithCode(c.Status), "terminal restored")
        << c.Signal;
  }
}

TEST(SignalExits, CtrlCAndCtrlBackslashBelongToTheChildWhileItHasTheTerminal) {
  // SIGINT and SIGQUIT must both return here. The anchors in the pattern demand that nothing else,
  // such as the restore text, was written.
  EXPECT_EXIT(
      {
        Platform.RestoreFromSignal = WriteRestored;
        Platform.HandedOver = HandedOver;
        InstallSignalExits();
        raise(SIGINT);
        raise(SIGQUIT);
        constexpr char Text[] = "still running\n";
        ssize_t written = write(STDERR_FILENO, Text, sizeof Text - 1);
        (void)written;
        _exit(7);
      },
      testing::ExitedWithCode(7), "^still running\n$");
  EXPECT_EXIT(
      {
        Platform.RestoreFromSignal = WriteRestored;
        Platform.HandedOver = HandedOver;
        InstallSignalExits();
        raise(SIGTERM);
      },
      testing::ExitedWithCode(143), "terminal restored");
}

}  // namespace

// SIGTERM while a child runs: the child hears it and has ended before the
// terminal is restored and the program ends.
TEST(SignalExits, PassSigtermOnToTheRunningChildAndWaitForIt) {
  ScratchDir dir;
  std::string marker = dir.Path + "/child-ended";
  // The script signals its parent, then loops for about 5 seconds so that it ends by itself if
  // SIGTERM is not passed on. The 0.2 second sleep in the trap exposes a parent that does not
  // wait.
  std::string script = dir.Touch(
      "child.sh",
      "#!/bin/sh\ntrap 'sleep 0.2; : > \"$1\"; exit 0' TERM\nkill -TERM $PPID\n"
      "i=0; while [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done\n",
      0755);
  EXPECT_EXIT(
      {
        Platform.RestoreFromSignal = WriteRestoredIfChildEnded;
        Platform.HandedOver = HandedOver;
        InstallSignalExits();
        ChildEndedMarker = marker.c_str();
        Failure failure;
        RunCommand({script, marker}, failure);
        _exit(7);
      },
      testing::ExitedWithCode(143), "child ended first");
}
