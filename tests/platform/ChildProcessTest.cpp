#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>

#include "platform/ChildProcess.h"
#include "platform/Paths.h"
#include "platform/ScratchDir.h"

TEST(RunCommand, PassesEveryArgumentUnchangedWithoutAShell) {
  ScratchDir dir;
  std::string script = dir.Touch("args.sh",
                                 "#!/bin/sh\nfor a in \"$@\"; do printf "
                                 "'%s\\n' \"$a\"; done > \"$0.out\"\nexit 7\n",
                                 0755);
  CurrentDirGuard inDir(dir.Path);
  Failure failure;
  // The exit status 7 is not the caller's concern: the program started.
  EXPECT_TRUE(RunCommand(
      {script, "a b", "x;touch pwned", "$(touch pwned)", "'q'"}, failure))
      << failure.Message;
  EXPECT_EQ("a b\nx;touch pwned\n$(touch pwned)\n'q'\n",
            dir.Read("args.sh.out"));
  EXPECT_FALSE(FileExists(dir.Path + "/pwned"));
}

TEST(RunCommand, ReportsAProgramThatCannotStart) {
  ScratchDir dir;
  std::string plain = dir.Touch("plain.sh", "#!/bin/sh\n", 0644);
  struct Case {
    std::vector<std::string> Argv;
    int Want;
    std::string WantErr;
  };
  const Case cases[] = {
      {{dir.Path + "/missing"},
       ENOENT,
       "cannot start " + dir.Path + "/missing: No such file or directory"},
      {{plain}, EACCES, "cannot start " + plain + ": Permission denied"},
      {{}, ENOENT, "cannot start the program: No such file or directory"},
      {{""}, ENOENT, "cannot start the program: No such file or directory"},
  };
  for (const Case& c : cases) {
    Failure failure;
    EXPECT_FALSE(RunCommand(c.Argv, failure)) << c.WantErr;
    EXPECT_EQ(c.Want, failure.Errnum) << c.WantErr;
    EXPECT_EQ(c.WantErr, failure.Message);
  }
}

TEST(RunCommand, LeavesTheSignalSetupAsItWas) {
  struct sigaction before {};
  ASSERT_EQ(0, sigaction(SIGINT, nullptr, &before));
  Failure failure;
  ASSERT_TRUE(RunCommand({"/bin/sh", "-c", "kill -INT $$"}, failure))
      << failure.Message;
  struct sigaction after {};
  ASSERT_EQ(0, sigaction(SIGINT, nullptr, &after));
  EXPECT_EQ(before.sa_handler, after.sa_handler);
  sigset_t mask;
  ASSERT_EQ(0, sigprocmask(SIG_SETMASK, nullptr, &mask));
  EXPECT_EQ(0, sigismember(&mask, SIGCHLD));
}
