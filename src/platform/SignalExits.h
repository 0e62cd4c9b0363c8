#pragma once

/// Ignores SIGPIPE and SIGXFSZ, so that a print command that exits early
/// shows up as EPIPE on the write, and a file size limit as EFBIG, each
/// reported with its message.
void IgnoreWriteSignals();

/// Makes every signal whose default action ends the program and that can be
/// caught (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
/// SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR, SIGSYS, SIGTRAP, SIGSTKFLT, SIGIO
/// and the real-time signals) end the program with 128 + the signal's
/// number, after Platform.RestoreFromSignal has put the terminal back and
/// FinishPrinterOnSignal has run. While Platform.HandedOver returns true, a
/// child program has the terminal: Ctrl-C and Ctrl-\ are left to it, and
/// any other of these signals is passed on to it and waited for before the
/// program ends. Crash signals restore the terminal and run
/// FinishPrinterOnSignal too and then take their usual course.
void InstallSignalExits();

/// For a run without a terminal: each of those signals runs `cleanup`
/// (async-signal-safe) and then takes its default action, so the program
/// still ends by the signal, as its caller expects.
void InstallCleanupOnSignals(void (*cleanup)());

/// The printer's step on the way out through a signal (async-signal-safe),
/// after the terminal is restored; null while the printer needs none.
extern void (*FinishPrinterOnSignal)();
