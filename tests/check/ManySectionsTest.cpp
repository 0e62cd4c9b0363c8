// A list filled from many short sections must grow in linear time; growing
// it by exactly one section at a time copies the whole list each time.
#include <gtest/gtest.h>

#include <chrono>

#include "TestSupport.h"
#include "check/InstallSettings.h"

TEST(ManySections, FillOneListInLinearTime) {
  std::string ini = "[TOPLINE]\nT\n[BOTLINE]\nB\n[TYPE]\nH\n[SIZE]\n1\n";
  const int sections = 100000;
  for (int i = 0; i < sections; ++i) {
    ini += "[HFILES]\nC,1,A,F.TXT\n[SUBS]\nA\n[360]\nC,1,1,F.TXT\n";
  }
  auto start = std::chrono::steady_clock::now();
  RunCheck(ini);
  auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
  EXPECT_EQ(static_cast<std::size_t>(sections),
            InstallSettings.HardDiskFiles.size());
  EXPECT_EQ(static_cast<std::size_t>(sections),
            InstallSettings.SubdirList.size());
  EXPECT_EQ(static_cast<std::size_t>(sections),
            InstallSettings.Floppy360Files.size());
  // Linear work takes a fraction of a second even under the sanitizers; the
  // quadratic kind takes minutes.
  EXPECT_LT(seconds.count(), 30.0);
}
