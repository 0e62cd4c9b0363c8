// Many checks in one process must not hold on to memory: ReleaseRun gives
// back every line, setting and logged error. LeakSanitizer (the sanitizer
// build) finds what is lost; the heap count finds what is kept but grows.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <string>

#include "TestSupport.h"
#include "app/BatchMode.h"
#include "app/CommandLine.h"
#include "platform/Printer.h"

#if defined(__SANITIZE_ADDRESS__)
#define INICHECK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define INICHECK_ASAN 1
#endif
#endif
#ifdef INICHECK_ASAN
// Part of the sanitizer runtime of both g++ and clang; g++ ships no header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

std::size_t HeapInUse() {
#ifdef INICHECK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace

TEST(RepeatedChecks, HundredBatchPassesKeepNoMemory) {
  const CommandLineRecord saved = CommandLine;
  Failure failure;
  CommandLine = {};
  CommandLine.Batch = true;
  CommandLine.Details = true;
  CommandLine.Files = {Examples + "SETUP.INI", Examples + "BROKEN.INI"};
  std::size_t settled = 0;
  for (int pass = 1; pass <= 100; ++pass) {
    // As at start-up: RunBatch closes the printer when it is done.
    ASSERT_TRUE(OpenReportPrinter("/dev/null", failure)) << failure.Message;
    ASSERT_EQ(1, RunBatch()) << "pass " << pass;
    // The first passes may still size buffers that are then reused.
    if (pass == 10)
      settled = HeapInUse();
  }
  EXPECT_EQ(settled, HeapInUse()) << "bytes kept after 90 more passes";
  CommandLine = saved;
  EXPECT_TRUE(OpenReportPrinter("-", failure)) << failure.Message;
}

TEST(RepeatedChecks, HundredFilesInOneRunEndWithoutLeaks) {
  std::string args = "--batch --details --printer=/dev/null";
  for (int i = 0; i < 50; ++i)
    args += " '" + Examples + "SETUP.INI' '" + Examples + "BROKEN.INI'";
  std::string out, err;
  // In the sanitizer build the program's own leak check runs at exit and
  // turns any leak into a non-zero status with a report on standard error.
  EXPECT_EQ(1, RunProgram(args, out, err));
  EXPECT_EQ("", err);
}
