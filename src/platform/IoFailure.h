#pragma once
#include <string_view>

#include "util/SystemError.h"

/// Ends the program after an input/output failure on the INI file or the
/// printer: runs BeforeIoFailureExit (the terminal restores itself there),
/// prints "inicheck: <message>" on standard error and exits with the error
/// number.
[[noreturn]] void ReportIoFailure(const Failure& failure);

/// Writes all of `text` on standard output; a failed write ends the program
/// through ReportIoFailure.
void WriteStandardOutput(std::string_view text);

/// Called first by ReportIoFailure; null by default. The interactive program
/// sets it to restore the terminal.
extern void (*BeforeIoFailureExit)();
