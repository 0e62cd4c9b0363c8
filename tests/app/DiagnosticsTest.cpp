#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/Diagnostics.h"
#include "app/RunCheck.h"
#include "check/ErrorReport.h"
#include "ini/ReadIniFile.h"

namespace {

const std::string Examples = std::string(TEST_DATA_DIR) + "/../../examples/";

// A check's findings as the formats see them, without running a check.
void SetFindings(std::vector<ReportedError> errors, std::int32_t linesRead) {
  ReleaseRun();
  ErrorCount = static_cast<std::int32_t>(errors.size());
  ErrorLog = std::move(errors);
  LinesRead = linesRead;
}

const std::vector<ReportedError> TwoFindings = {
    {3, "The TYPE of installation MUST be H or F. Error in line 3."},
    {FileLevel, "The heading [SIZE] is missing. It is a required heading."},
};

}  // namespace

TEST(Diagnostics, EachFormatGivesLineAndFileLevelFindings) {
  struct Case {
    const char* Format;
    std::string Want;
  };
  const Case cases[] = {
      {"gcc",
       "dir/SETUP.INI:3: error: The TYPE of installation MUST be H or F. "
       "Error in line 3.\n"
       "dir/SETUP.INI: error: The heading [SIZE] is missing. It is a "
       "required heading.\n"},
      {"github",
       "::error file=dir/SETUP.INI,line=3::The TYPE of installation MUST be H "
       "or F. Error in line 3.\n"
       "::error file=dir/SETUP.INI::The heading [SIZE] is missing. It is a "
       "required heading.\n"},
      {"json",
       "{\"file\":\"dir/SETUP.INI\",\"linesScanned\":12,\"errorCount\":2,"
       "\"errors\":[{\"line\":3,\"message\":\"The TYPE of installation MUST "
       "be H or F. Error in line 3.\"},{\"message\":\"The heading [SIZE] is "
       "missing. It is a required heading.\"}]}\n"},
      {"report", ""},
  };
  for (const Case& c : cases) {
    SetFindings(TwoFindings, 12);
    EXPECT_EQ(c.Want, FormatDiagnostics(c.Format, "dir/SETUP.INI")) << c.Format;
  }
}

TEST(Diagnostics, NoErrorsGiveNoLinesButAJsonObject) {
  SetFindings({}, 66);
  EXPECT_EQ("", FormatDiagnostics("gcc", "SETUP.INI"));
  EXPECT_EQ("", FormatDiagnostics("github", "SETUP.INI"));
  EXPECT_EQ(
      "{\"file\":\"SETUP.INI\",\"linesScanned\":66,\"errorCount\":0,"
      "\"errors\":[]}\n",
      FormatDiagnostics("json", "SETUP.INI"));
}

// Messages quote the INI file's own code page 437 text: accented letters,
// box drawing and control bytes such as Esc must neither be garbled nor
// reach the reader's terminal as themselves.
TEST(Diagnostics, MessageTextIsEscapedForEachReader) {
  const std::string message = "A \"q\" \\ 50% \x82\xC9\x1B[2J\x01\x7F end";
  struct Case {
    const char* Format;
    std::string Want;
  };
  const Case cases[] = {
      {"gcc",
       "a.ini:7: error: A \"q\" \\ 50% \xC3\xA9\xE2\x95\x94\xE2\x86\x90[2J"
       "\xE2\x98\xBA\xE2\x8C\x82 end\n"},
      {"github",
       "::error file=a.ini,line=7::A \"q\" \\ 50%25 "
       "\xC3\xA9\xE2\x95\x94\xE2\x86\x90[2J\xE2\x98\xBA\xE2\x8C\x82 end\n"},
      {"json",
       "{\"file\":\"a.ini\",\"linesScanned\":9,\"errorCount\":1,\"errors\":["
       "{\"line\":7,\"message\":\"A \\\"q\\\" \\\\ 50% \\u00e9\\u2554"
       "\\u001b[2J\\u0001\\u007f end\"}]}\n"},
  };
  for (const Case& c : cases) {
    SetFindings({{7, message}}, 9);
    EXPECT_EQ(c.Want, FormatDiagnostics(c.Format, "a.ini")) << c.Format;
  }
}

// A file name is this system's path: kept as it stands where a tool must
// open it, escaped where the format needs it.
TEST(Diagnostics, FileNamesAreEscapedOnlyWhereTheFormatNeedsIt) {
  struct Case {
    const char* Format;
    std::string Name;
    std::string Want;
  };
  const Case cases[] = {
      {"gcc", "caf\xC3\xA9 1,2.ini", "caf\xC3\xA9 1,2.ini: error: M\n"},
      {"github", "a,b:c%d.ini", "::error file=a%2Cb%3Ac%25d.ini::M\n"},
      {"json", "caf\xC3\xA9\xF0\x9F\x93\x81\"\\.ini",
       "{\"file\":\"caf\\u00e9\\ud83d\\udcc1\\\"\\\\.ini\""},
      // Not UTF-8: the byte is read as code page 437, as a DOS name.
      {"json", "\x82T.INI", "{\"file\":\"\\u00e9T.INI\""},
      {"json", "\xE2\x82.INI", "{\"file\":\"\\u0393\\u00e9.INI\""},
  };
  for (const Case& c : cases) {
    SetFindings({{FileLevel, "M"}}, 1);
    std::string out = FormatDiagnostics(c.Format, c.Name);
    EXPECT_EQ(c.Want, out.substr(0, c.Want.size()))
        << c.Format << " " << c.Name;
  }
}

TEST(Diagnostics, BatchModeWritesThemForEveryFileWithItsExitStatus) {
  std::string setup = Examples + "SETUP.INI";
  std::string broken = Examples + "BROKEN.INI";
  std::string out, err;
  EXPECT_EQ(1,
            RunProgram("--batch --format=gcc '" + broken + "' '" + setup + "'",
                       out, err));
  EXPECT_EQ("", err);
  // The message names the file as printed: cut to 40 characters.
  EXPECT_EQ(broken + ":1: error: First line of " + broken.substr(0, 40) +
                " is NOT a heading.\n",
            out.substr(0, out.find('\n') + 1));
  EXPECT_EQ(std::string::npos, out.find("Critical Error Check"))
      << "no pages on standard output unless a printer is named";

  EXPECT_EQ(0, RunProgram("--batch --format=json '" + setup + "'", out, err));
  EXPECT_EQ("{\"file\":\"" + setup +
                "\",\"linesScanned\":66,\"errorCount\":0,\"errors\":[]}\n",
            out);

  EXPECT_EQ(0, RunProgram("--batch --format=github '" + setup + "'", out, err));
  EXPECT_EQ("", out);
}

TEST(Diagnostics, PagesGoToANamedPrinterBesideThem) {
  std::string setup = Examples + "SETUP.INI";
  std::string out, err, pages;
  EXPECT_EQ(0, RunProgram("--batch '" + setup + "'", pages, err));
  EXPECT_EQ(0, RunProgram("--batch --format=json --printer=- '" + setup + "'",
                          out, err));
  std::string json = "{\"file\":\"" + setup +
                     "\",\"linesScanned\":66,\"errorCount\":0,\"errors\":[]}\n";
  EXPECT_EQ(pages + json, out) << "the pages of a file, then its findings";
}

TEST(BatchStandardInput, IsCheckedUnderItsName) {
  const std::string ini = "[TOPLINE]\r\nMy App\r\n[BOTLINE]\r\n";
  struct Case {
    std::string Args;
    std::string WantPrefix;
  };
  const Case cases[] = {
      {"--batch --format=gcc -",
       "STDIN: error: The heading [TYPE] is missing."},
      {"--batch --format=gcc --stdin-name=disk1/SETUP.INI -",
       "disk1/SETUP.INI: error: The heading [TYPE] is missing."},
      {"--batch --stdin-name=disk1/SETUP.INI -",
       std::string(24, ' ') + "Check INI - File: disk1/SETUP.INI\r\n"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(1, RunProgram(c.Args, out, err, ini)) << c.Args;
    EXPECT_EQ(c.WantPrefix, out.substr(0, c.WantPrefix.size())) << c.Args;
    EXPECT_EQ("", err) << c.Args;
  }
}

TEST(Diagnostics, AFailedWriteToStandardOutputEndsWithItsErrorNumber) {
  std::string command = std::string(INICHECK_BINARY) +
                        " --batch --format=gcc '" + Examples +
                        "BROKEN.INI' >/dev/full 2>/dev/null";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(ENOSPC, WEXITSTATUS(status));
}

namespace {

// Runs the program through the shell with `redirections`; returns its exit
// status and puts standard error in `err`.
int RunWithRedirections(const std::string& args,
                        const std::string& redirections, std::string& err) {
  char dir[] = "/tmp/inicheck-stdin-XXXXXX";
  if (mkdtemp(dir) == nullptr)
    return -1;
  std::string errPath = std::string(dir) + "/err";
  std::string command = std::string(INICHECK_BINARY) + " " + args + " " +
                        redirections + " 2>" + errPath;
  int status = std::system(command.c_str());
  std::ifstream in(errPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  err = text.str();
  if (std::system(("rm -rf " + std::string(dir)).c_str()) != 0)
    ADD_FAILURE() << "cannot remove " << dir;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// A closed standard input must not be taken for whatever file gets
// descriptor 0 next (here the discarded pages' /dev/null).
TEST(BatchStandardInput, UnreadableInputEndsWithItsErrorNumber) {
  struct Case {
    std::string Args;
    std::string Redirections;
    int WantStatus;
    std::string WantErr;
  };
  const Case cases[] = {
      {"--batch --format=gcc -", "<&- >/dev/null", EBADF,
       "inicheck: INI file STDIN: Bad file descriptor\n"},
      {"--batch --stdin-name=A.INI -", "<&- >/dev/null", EBADF,
       "inicheck: INI file A.INI: Bad file descriptor\n"},
      {"--batch -", "</ >/dev/null", EISDIR,
       "inicheck: INI file STDIN: Is a directory\n"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(c.WantStatus, RunWithRedirections(c.Args, c.Redirections, err))
        << c.Args << " " << c.Redirections;
    EXPECT_EQ(c.WantErr, err) << c.Args << " " << c.Redirections;
  }
}

TEST(VersionOption, PrintsTheProjectVersion) {
  std::string out, err;
  EXPECT_EQ(0, RunProgram("--version", out, err));
  EXPECT_EQ("inicheck " INICHECK_VERSION "\n", out);
  EXPECT_EQ("", err);
}
