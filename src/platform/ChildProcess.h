#pragma once
#include <string>
#include <vector>

#include "util/SystemError.h"

/// Starts the program `argv[0]` (a path; PATH is not searched) with `argv`
/// directly, without a shell, so no argument can change the command, and
/// waits for it to end. On the controlling terminal, where the checker is
/// the foreground job, the program runs as a job of its own: in its own
/// process group, made the terminal's foreground group, so its keys
/// (Ctrl-C, Ctrl-\, Ctrl-Z) reach it alone. When the user stops it, the
/// checker stops too, with the terminal in the modes it had before, and
/// when the checker is continued the program is given the terminal back and
/// continued. Elsewhere it runs in the checker's group, with Ctrl-C and
/// Ctrl-\ ignored by the checker meanwhile. Returns true when the program
/// was started (its exit status is not examined), otherwise false with
/// `failure` set.
bool RunCommand(const std::vector<std::string>& argv, Failure& failure);

/// For a signal handler (async-signal-safe): passes `signal` on to the
/// program RunCommand is running (its whole process group), continues it if
/// it was stopped, waits for it to end and takes the terminal's foreground
/// back. Does nothing when no program is running.
void EndRunningCommand(int signal);

/// What a program run for its output wrote and how it ended.
struct ProgramOutput {
  std::string Output;  ///< Its standard output.
  std::string Errors;  ///< Its standard error.
  int ExitStatus = 0;  ///< Its exit status; 128 + the signal that ended it.
};
/// Runs the program `argv[0]` (a path; PATH is not searched) with `argv`
/// directly, without a shell, in the checker's own process group, with
/// standard input on /dev/null and the environment plus `setEnvironment`
/// ("NAME=value" words, each replacing NAME), and collects what it writes
/// on standard output and standard error until it ends. Returns false with
/// `failure` set when it could not be started or read.
bool RunForOutput(const std::vector<std::string>& argv,
                  const std::vector<std::string>& setEnvironment,
                  ProgramOutput& output, Failure& failure);
