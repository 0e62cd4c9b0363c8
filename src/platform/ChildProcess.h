#pragma once
#include <string>
#include <vector>

#include "util/SystemError.h"

/// Starts the program `argv[0]` (a path; PATH is not searched) with `argv`
/// directly, without a shell, so no argument can change the command, and
/// waits for it to end. Interrupt and quit keys reach the child alone while
/// it runs. Returns true when the program was started (its exit status is
/// not examined), otherwise false with `failure` set.
bool RunCommand(const std::vector<std::string>& argv, Failure& failure);
