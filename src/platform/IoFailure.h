#pragma once
#include <string>

/// Ends the program after an input/output failure on the INI file or the
/// printer: runs BeforeIoFailureExit (the terminal restores itself there),
/// prints "inicheck: `message`" on standard error and exits with `errnum`.
[[noreturn]] void ReportIoFailure(const std::string& message, int errnum);

/// Called first by ReportIoFailure; null by default. The interactive program
/// sets it to restore the terminal.
extern void (*BeforeIoFailureExit)();
