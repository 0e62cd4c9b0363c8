/*
 * Checks the two ways of starting another program: RunCommand, which only tells whether it
 * started, and RunForOutput, which also collects both output streams and the exit status. Small
 * shell scripts in a scratch directory act as the children and show what reached them. Arguments
 * must arrive without a shell reading them, and a failed start must give an error number and a
 * message.
 */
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
  // Were a shell to run one of the arguments, "touch pwned" would create its file in this
  // directory, where the last check looks for it.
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
  // Mode 0644 has no execute permission, so the file is found but refused with EACCES rather than
  // ENOENT.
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
  // The shell sends the signal to itself ($$ is its own process number), so only the child dies.
  // Ending by a signal still counts as having started.
  ASSERT_TRUE(RunCommand({"/bin/sh", "-c", "kill -INT $$"}, failure))
      << failure.Message;
  struct sigaction after {};
  ASSERT_EQ(0, sigaction(SIGINT, nullptr, &after));
  EXPECT_EQ(before.sa_handler, after.sa_handler);
  sigset_t mask;
  // With a null set sigprocmask changes nothing and only reports the current mask.
  ASSERT_EQ(0, sigprocmask(SIG_SETMASK, nullptr, &mask));
  EXPECT_EQ(0, sigismember(&mask, SIGCHLD));
}

// Both streams are read together: a program that fills the pipe of one
// before it writes the other must not hang the checker.
TEST(RunForOutput, CollectsBothStreamsTheStatusAndTheEnvironmentSet) {
  ScratchDir dir;
  // printf repeats its format for each argument, giving "a b|$(touch pwned)|". The 200000 bytes
  // exceed the usual 64K of a Linux pipe, so the script blocks until its errors are read. On empty
  // input "read x" fails at once and no "in:" line appears.
  std::string script = dir.Touch(
      "talk.sh",
      "#!/bin/sh\nprintf '%s|' \"$@\"; echo \"$LC_ALL\"\n"
      "head -c 200000 /dev/zero | tr '\\0' e >&2\nread x && echo \"in:$x\"\n"
      "exit 3\n",
      0755);
  ProgramOutput output;
  Failure failure;
  // Gives the test process another LC_ALL, so that "C" in the output can only come from the list
  // passed to the call.
  EnvGuard locale("LC_ALL", "de_DE.UTF-8");
  ASSERT_TRUE(RunForOutput({script, "a b", "$(touch pwned)"}, {"LC_ALL=C"},
                           output, failure))
      << failure.Message;
  EXPECT_EQ("a b|$(touch pwned)|C\n", output.Output)
      << "arguments as given, the environment word in place of the old one, "
         "standard input empty";
  EXPECT_EQ(std::string(200000, 'e'), output.Errors);
  EXPECT_EQ(3, output.ExitStatus);
  EXPECT_FALSE(FileExists(dir.Path + "/pwned"));

  std::string killed = dir.Touch("killed.sh", "#!/bin/sh\nkill -9 $$\n", 0755);
  ASSERT_TRUE(RunForOutput({killed}, {}, output, failure));
  // A child killed by a signal is reported as the shell does it, 128 plus the signal: 128 + 9 =
  // 137.
  EXPECT_EQ(128 + SIGKILL, output.ExitStatus);

  EXPECT_FALSE(RunForOutput({dir.Path + "/missing"}, {}, output, failure));
  EXPECT_EQ(ENOENT, failure.Errnum);
  EXPECT_EQ("cannot start " + dir.Path + "/missing: No such file or directory",
            failure.Message);
}
