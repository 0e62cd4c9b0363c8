/*
 * Puts the terminal back when a signal ends the program. InstallSignalExits keeps the two hooks in
 * file-scope pointers, where the handlers find them. OnExitSignal then leaves with the table's
 * status, while OnCrashSignal raises its signal again.
 */
#include "app/SignalExits.h"

#include <unistd.h>

#include <csignal>

#include "app/CommandLine.h"

namespace {

struct SignalExit {
  int Signal;
  ExitStatus Status;
};
constexpr SignalExit SignalExitTable[] = {
    {SIGINT, ExitStatus::ExitInterrupted},
    {SIGTERM, ExitStatus::ExitTerminated},
    {SIGHUP, ExitStatus::ExitHangup},
};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void (*RestoreHook)() = nullptr;
bool (*HandedOverHook)() = nullptr;

void OnExitSignal(int signal) {
  // Ctrl-C while the editor runs is the editor's to handle.
  if (signal == SIGINT && HandedOverHook != nullptr && HandedOverHook())
    return;
  RestoreHook();
  // _exit runs no destructors or atexit functions, which must not run inside a signal handler.
  for (const SignalExit& entry : SignalExitTable) {
    if (entry.Signal == signal)
      _exit(static_cast<int>(entry.Status));
  }
  _exit(128 + signal);
}

void OnCrashSignal(int signal) {
  RestoreHook();
  // The handler was reset on entry, so this takes the default action.
  raise(signal);
}

}  // namespace

void InstallSignalExits(void (*restore)(), bool (*handedOver)()) {
  // Set before the first sigaction: a signal may arrive right after it, and the handlers call
  // RestoreHook without a null test.
  RestoreHook = restore;
  HandedOverHook = handedOver;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // The exit signals block one another, so a second one cannot interrupt the restore.
  for (const SignalExit& entry : SignalExitTable)
    sigaddset(&action.sa_mask, entry.Signal);
  action.sa_handler = OnExitSignal;
  action.sa_flags = SA_RESTART;
  for (const SignalExit& entry : SignalExitTable)
    sigaction(entry.Signal, &action, nullptr);
  struct sigaction crash {};
  sigemptyset(&crash.sa_mask);
  crash.sa_handler = OnCrashSignal;
  // SA_RESETHAND brings back the default action, and SA_NODEFER lets the raised signal arrive
  // inside the handler instead of after it.
  crash.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  for (int signal : CrashSignals)
    sigaction(signal, &crash, nullptr);
}
