/*
 * Copies the program to a scratch directory without its terminal module and runs it through the
 * shell, once for the screen and once in batch mode.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "platform/ScratchDir.h"

TEST(TerminalLoader, AScreenProgramWithoutItsModuleIsAnErrorNamingIt) {
  // The program alone, away from the terminal module beside it.
  ScratchDir dir;
  std::string program = dir.File("inicheck");
  ASSERT_EQ(
      0, std::system(
             ("cp " + Quote(INICHECK_BINARY) + " " + Quote(program)).c_str()));
  std::string command = Quote(program) + " --printer=- " +
                        Quote(Examples + "SETUP.INI") + " </dev/null >" +
                        Quote(dir.File("out")) + " 2>" + Quote(dir.File("err"));
  int status = std::system(command.c_str());
  // std::system returns a wait status, so the exit code can be read only after WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(ELIBACC, WEXITSTATUS(status));
  // The module path is built from the directory of the copied program, which is why the scratch
  // path appears in the message.
  EXPECT_EQ(
      "inicheck: terminal module: " + dir.Path +
          "/../lib/inicheck/modules/inicheck-terminal.so: cannot open shared "
          "object file: No such file or directory; try --batch\n",
      dir.Read("err"));
  EXPECT_EQ("", dir.Read("out"));
  // Batch mode needs no terminal, and so no module.
  EXPECT_EQ(0, std::system((Quote(program) + " --batch " +
                            Quote(Examples + "SETUP.INI") + " >/dev/null")
                               .c_str()));
}
