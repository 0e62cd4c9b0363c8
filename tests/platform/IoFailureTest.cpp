#include <gtest/gtest.h>

#include <cerrno>

#include "platform/IoFailure.h"

// 0, 1 and 64 mean "no errors", "errors found" and "usage error"; the
// shell keeps 126 and up for itself.
TEST(IoFailureStatus, NeverLooksLikeAnotherOutcome) {
  struct Case {
    int Errnum;
    int WantStatus;
  };
  const Case cases[] = {
      {0, 74},
      {EPERM, 74},
      {ENOENT, 2},
      {ENOMEM, 12},
      {EPIPE, 32},
      {63, 63},
      {64, 74},
      {65, 65},
      {125, 125},
      {126, 74},
      {ENOTRECOVERABLE, 74},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.WantStatus, IoFailureStatus(c.Errnum)) << c.Errnum;
}
