/*
 * Runs the built program through a shell with RunProgram and pins what batch mode promises from
 * outside: the exit status, the text on each stream and the order of the printed pages. Most
 * inputs are the example files, of which SETUP.INI checks without critical errors and BROKEN.INI
 * does not. Each run is a process of its own, so the tests share no checker state. Status 0 or 1
 * tells the result of a check, while a failure to read or print gives an errno value.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "TestSupport.h"
#include "app/BatchMode.h"

TEST(BatchMode, ExitStatusTellsWhetherAnyFileHadErrors) {
  std::string out, err;
  EXPECT_EQ(0, RunProgram("--batch " + Quote(Examples + "SETUP.INI"), out, err))
      << err;
  EXPECT_NE(std::string::npos, out.find("N O    C R I T I C A L"));
  EXPECT_EQ(1,
            RunProgram("--batch " + Quote(Examples + "BROKEN.INI"), out, err));
  EXPECT_EQ(1, RunProgram("--batch " + Quote(Examples + "SETUP.INI") + " " +
                              Quote(Examples + "BROKEN.INI"),
                          out, err));
  EXPECT_TRUE(err.empty()) << err;
}

TEST(BatchMode, ASecondFileIsCheckedAsIfAlone) {
  std::string setup = Examples + "SETUP.INI";
  std::string broken = Examples + "BROKEN.INI";
  std::string alone, both, err;
  RunProgram("--batch --details " + Quote(setup), alone, err);
  RunProgram("--batch --details " + Quote(broken) + " " + Quote(setup), both,
             err);
  // The strict test keeps the unsigned subtraction below from wrapping, and also demands that the
  // broken file printed something of its own. With 900 bytes alone and 2000 for both, the tail
  // compared starts at byte 1100.
  ASSERT_GT(both.size(), alone.size());
  EXPECT_EQ(alone, both.substr(both.size() - alone.size()));
  EXPECT_NE(
      std::string::npos,
      both.substr(0, both.size() - alone.size()).find("INI Summary Report"))
      << "--details prints the summary of the broken file too";
}

TEST(BatchMode, DetailsPrintTheSummaryAfterCriticalErrors) {
  std::string broken = Quote(Examples + "BROKEN.INI");
  struct Case {
    const char* Options;
    bool WantSummary;
  };
  // The options end in a space because the quoted path is appended to them directly.
  const Case cases[] = {{"--batch ", false}, {"--batch --details ", true}};
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(1, RunProgram(c.Options + broken, out, err)) << c.Options;
    EXPECT_EQ("", err) << c.Options;
    std::size_t totals = out.find("NUMBER OF CRITICAL ERRORS FOUND: ");
    // This has to stop the test: npos is the largest size_t, so a missing total would make the
    // order check below meaningless.
    ASSERT_NE(std::string::npos, totals) << c.Options;
    std::size_t summary = out.find("INI Summary Report");
    EXPECT_EQ(c.WantSummary, summary != std::string::npos) << c.Options;
    if (c.WantSummary) {
      EXPECT_LT(totals, summary) << "the summary follows the error report";
      EXPECT_TRUE(out.ends_with("\f\r\n"));
    }
  }
}

TEST(BatchMode, InputAndOutputFailuresExitWithTheSystemErrorNumber) {
  struct Case {
    std::string Args;
    int WantStatus;
    std::string WantErr;
  };
  std::string setup = Quote(Examples + "SETUP.INI");
  // The texts after the last colon are mostly the system's own for the errno, so these rows expect
  // Linux wording. /dev/full accepts an open but fails writes with ENOSPC.
  const Case cases[] = {
      {"--batch /nonexistent/SETUP.INI", ENOENT,
       "inicheck: INI file /nonexistent/SETUP.INI: No such file or "
       "directory\n"},
      {"--batch /tmp", EISDIR, "inicheck: INI file /tmp: Is a directory\n"},
      {"--batch --printer=/dev/full " + setup, ENOSPC,
       "inicheck: printer /dev/full: No space left on device\n"},
      {"--batch --printer=/nonexistent/out.txt " + setup, ENOENT,
       "inicheck: printer /nonexistent/out.txt: No such file or directory\n"},
      // A print command that fails is an input/output failure (EIO).
      {"--batch '--printer=|cat >/dev/null; exit 3' " + setup, EIO,
       "inicheck: printer |cat >/dev/null; exit 3: print command exited "
       "with status 3\n"},
      {"--batch --bogus " + setup, 64,
       "inicheck: unknown option '--bogus'\nTry 'inicheck --help' for more "
       "information.\n"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(c.WantStatus, RunProgram(c.Args, out, err)) << c.Args;
    EXPECT_EQ(c.WantErr, err) << c.Args;
    // The cat in the print command writes to /dev/null, so the report it receives can't reach
    // standard output and the EIO row can be held to this too.
    if (c.WantStatus != 64 && c.WantStatus != ENOSPC) {
      EXPECT_TRUE(out.empty()) << "nothing printed as if checked: " << c.Args;
    }
  }
}

TEST(BatchMode, HelpGoesToStandardOutput) {
  std::string out, err;
  EXPECT_EQ(0, RunProgram("--help", out, err));
  EXPECT_NE(std::string::npos, out.find("Usage: inicheck"));
  EXPECT_TRUE(err.empty());
}
