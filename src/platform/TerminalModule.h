#pragma once
#include "platform/Terminal.h"

// The terminal code, with ncursesw, is a module of its own that the program
// loads when the screen program starts (TerminalLoader.cpp), so a batch
// check maps no library for a terminal it does not use. The module takes
// Screen, Platform and the rest from the program, which exports them.

/// The module's functions as it hands them over; the loader's own names
/// for them are in Terminal.h.
struct TerminalModuleRecord {
  /// Starts the terminal and installs its functions in Platform.
  bool (*StartTerminal)(TerminalDevice device, Failure& failure);
};

/// The name of the module's TerminalModuleRecord, for dlsym.
constexpr const char* TerminalModuleSymbol = "InicheckTerminalModule";
/// The module's file name, beside the program in the build tree.
constexpr const char* TerminalModuleFile = "inicheck-terminal.so";
/// Where the module is installed, from the program's own directory.
constexpr const char* InstalledTerminalModule =
    "../lib/inicheck/modules/inicheck-terminal.so";
