#pragma once

/// Makes SIGINT, SIGTERM and SIGHUP end the program with 130, 143 and 129
/// after `restore` has put the terminal back; `restore` must be
/// async-signal-safe. While `handedOver` returns true, a child program has
/// the terminal and SIGINT is left to it. Crash signals run `restore` too
/// and then take their usual course.
void InstallSignalExits(void (*restore)(), bool (*handedOver)());
