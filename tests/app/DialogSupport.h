#pragma once
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/ScriptedKeys.h"
#include "platform/Platform.h"

/// Runs `body` with Platform.Exit caught; returns the status Exit was called
/// with, or -1 when `body` returned. The exit jumps back over the frames of
/// `body` and of what it called, so none of them may hold an object with a
/// destructor (ShowNotice and FatalExit hold none).
inline int RunUntilExit(void (*body)()) {
  static std::jmp_buf jump;
  static int status = -1;
  void (*saved)(int) = Platform.Exit;
  Platform.Exit = [](int code) {
    status = code;
    std::longjmp(jump, 1);
  };
  status = -1;
  if (setjmp(jump) == 0)
    body();
  Platform.Exit = saved;
  return status;
}

/// For the life of the object, an end of the program that no RunUntilExit
/// waits for fails loudly instead of leaving the test binary with status 0.
struct ExitGuard {
  ExitGuard() : Saved(Platform.Exit) {
    Platform.Exit = [](int status) {
      std::fprintf(stderr, "the program ended with status %d unexpectedly\n",
                   status);
      std::abort();
    };
  }
  ~ExitGuard() { Platform.Exit = Saved; }
  ExitGuard(const ExitGuard&) = delete;
  ExitGuard& operator=(const ExitGuard&) = delete;
  void (*Saved)(int);
};
