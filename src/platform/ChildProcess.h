#pragma once
#include <string>
#include <vector>

/// Starts the program `argv[0]` (a path; PATH is not searched) with `argv`
/// directly, without a shell, so no argument can change the command, and
/// waits for it to end. Interrupt and quit keys reach the child alone while
/// it runs. Returns 0 when the program was started (its exit status is not
/// examined), otherwise the system's error number with the reason in `err`.
int RunCommand(const std::vector<std::string>& argv, std::string& err);
