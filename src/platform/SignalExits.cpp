#include "platform/SignalExits.h"

#include <unistd.h>

#include <csignal>
#include <vector>

#include "platform/ChildProcess.h"
#include "platform/Platform.h"

void (*FinishPrinterOnSignal)() = nullptr;

namespace {

// Each ends the program with 128 + its number (SIGINT 130, SIGTERM 143,
// SIGHUP 129). SIGPIPE and SIGXFSZ are not here: they are ignored, so that
// the write that meets them fails and is reported.
constexpr int ExitSignals[] = {
    SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM, SIGVTALRM,
    SIGPROF, SIGXCPU, SIGPWR, SIGSYS,  SIGTRAP, SIGSTKFLT, SIGIO,
};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void (*CleanupHook)() = nullptr;

void OnExitSignal(int signal) {
  if (Platform.HandedOver()) {
    // The keys of the terminal belong to the child while it has it.
    if (signal == SIGINT || signal == SIGQUIT)
      return;
    // Its unsaved work is its own to keep: it hears the signal too, and
    // the terminal is taken back only once it has ended.
    EndRunningCommand(signal);
  }
  Platform.RestoreFromSignal();
  if (FinishPrinterOnSignal != nullptr)
    FinishPrinterOnSignal();
  _exit(128 + signal);
}

void OnCrashSignal(int signal) {
  Platform.RestoreFromSignal();
  if (FinishPrinterOnSignal != nullptr)
    FinishPrinterOnSignal();
  // The handler was reset on entry, so this takes the default action.
  raise(signal);
}

void OnCleanupSignal(int signal) {
  CleanupHook();
  // The handler was reset on entry: the program ends by the signal itself.
  raise(signal);
}

std::vector<int> AllExitSignals() {
  std::vector<int> signals(std::begin(ExitSignals), std::end(ExitSignals));
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    signals.push_back(signal);
  return signals;
}

}  // namespace

void IgnoreWriteSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

void InstallSignalExits() {
  std::vector<int> signals = AllExitSignals();
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (int signal : signals)
    sigaddset(&action.sa_mask, signal);
  // Taking the terminal back may happen from the background.
  sigaddset(&action.sa_mask, SIGTTOU);
  sigaddset(&action.sa_mask, SIGTSTP);
  action.sa_handler = OnExitSignal;
  action.sa_flags = SA_RESTART;
  for (int signal : signals)
    sigaction(signal, &action, nullptr);
  struct sigaction crash {};
  sigemptyset(&crash.sa_mask);
  crash.sa_handler = OnCrashSignal;
  crash.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  for (int signal : CrashSignals)
    sigaction(signal, &crash, nullptr);
}

void InstallCleanupOnSignals(void (*cleanup)()) {
  CleanupHook = cleanup;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnCleanupSignal;
  action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  for (int signal : AllExitSignals())
    sigaction(signal, &action, nullptr);
}
