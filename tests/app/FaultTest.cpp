// The built program against failing printers and unusual input files: each
// run ends with one line on standard error and the system's error number, or
// with a correct check; never a crash, a hang or exit status 0 after a
// failure. (A missing file, a directory, /dev/full and a printer in a missing
// directory are in BatchModeTest.)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "platform/ScratchDir.h"

namespace {

const std::string SetupIni = Examples + "SETUP.INI";

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

struct ScriptResult {
  int Status = -1;  ///< The program's exit status; 124 when it hung.
  std::string Err;  ///< What it wrote on standard error.
};

// Runs `script` with /bin/sh in `dir`, "$INICHECK" naming the built program.
// The script must leave the program's status in the file "status" and its
// standard error in "err". A run still going after two minutes is a hang.
ScriptResult RunScript(const ScratchDir& dir, const std::string& script) {
  std::string scriptPath = dir.File("run.sh");
  WriteAll(scriptPath, "INICHECK='" + std::string(INICHECK_BINARY) + "'\n" +
                           "cd '" + dir.Path + "'\n" + script + "\n");
  std::string command = "timeout -k 5 120 sh '" + scriptPath + "'";
  int shell = std::system(command.c_str());
  ScriptResult result;
  if (WEXITSTATUS(shell) == 124) {
    result.Status = 124;
    return result;
  }
  std::string status = ReadFileBytes(dir.File("status"));
  result.Status = status.empty() ? -1 : std::atoi(status.c_str());
  result.Err = ReadFileBytes(dir.File("err"));
  return result;
}

// The Critical Error Check and what follows, as printed.
std::string ErrorCheckPages(const std::string& printed) {
  std::size_t at = printed.find("Critical Error Check");
  return at == std::string::npos ? ""
                                 : printed.substr(printed.rfind('\n', at) + 1);
}

// A file whose error list is far larger than any pipe buffer.
std::string ManyErrorsFile(const ScratchDir& dir) {
  std::string bytes = "[TOPLINE]\r\n";
  for (int i = 0; i < 20000; ++i)
    bytes += "stray line " + std::to_string(i) + "\r\n";
  std::string path = dir.File("MANY.INI");
  WriteAll(path, bytes);
  return path;
}

}  // namespace

TEST(Faults, PrinterThatCannotTakeTheReportEndsWithItsErrorNumber) {
  ScratchDir dir;
  std::string many = ManyErrorsFile(dir);
  struct Case {
    std::string Script;
    int WantStatus;
    std::string WantErr;
  };
  const Case cases[] = {
      {"\"$INICHECK\" --batch --printer=/tmp '" + SetupIni +
           "' 2>err >out; echo $? >status",
       EISDIR, "inicheck: printer /tmp: Is a directory\n"},
      // The print command reads 100 bytes and leaves: the next write fails.
      {"\"$INICHECK\" --batch --details '--printer=|head -c 100' '" + many +
           "' 2>err >out; echo $? >status",
       EPIPE, "inicheck: printer |head -c 100: Broken pipe\n"},
      // The same for standard output read by a pipe that closes early.
      {"{ \"$INICHECK\" --batch --details --printer=- '" + many +
           "' 2>err; echo $? >status; } | head -c 100 >/dev/null",
       EPIPE, "inicheck: printer -: Broken pipe\n"},
  };
  for (const Case& c : cases) {
    ScriptResult run = RunScript(dir, c.Script);
    EXPECT_EQ(c.WantStatus, run.Status) << c.Script;
    EXPECT_EQ(c.WantErr, run.Err) << c.Script;
  }
}

TEST(Faults, FifoIsReadToItsEnd) {
  ScratchDir dir;
  ASSERT_EQ(0, mkfifo(dir.File("SETUP.INI").c_str(), 0600));
  ScriptResult run = RunScript(
      dir, "cat '" + SetupIni +
               "' >SETUP.INI &\n"
               "\"$INICHECK\" --batch --printer=out SETUP.INI 2>err; echo $? "
               ">status");
  EXPECT_EQ(0, run.Status);
  EXPECT_EQ("", run.Err);
  std::string printed = ReadFileBytes(dir.File("out"));
  EXPECT_NE(std::string::npos,
            printed.find("N O    C R I T I C A L    E R R O R S    F O U N D"));
}

TEST(Faults, FileOverFourGigabytesIsRefusedAsTooLarge) {
  struct Case {
    std::string Run;
    std::string WantErr;
  };
  const Case cases[] = {
      {"\"$INICHECK\" --batch --printer=out BIG.INI",
       "inicheck: INI file BIG.INI: File too large\n"},
      {"\"$INICHECK\" --batch --printer=out - <BIG.INI",
       "inicheck: INI file STDIN: File too large\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    // Sparse: refused from its size, so the test reads nothing.
    ScriptResult run = RunScript(dir, "truncate -s 4294967296 BIG.INI\n" +
                                          c.Run + " 2>err; echo $? >status");
    EXPECT_EQ(EFBIG, run.Status) << c.Run;
    EXPECT_EQ(c.WantErr, run.Err) << c.Run;
    EXPECT_EQ("", ReadFileBytes(dir.File("out")))
        << "nothing printed as if checked";
  }
}

TEST(Faults, UnreadableFileEndsWithPermissionDenied) {
  ScratchDir dir;
  // Others must reach the directory; only the file itself is closed.
  ASSERT_EQ(0, chmod(dir.Path.c_str(), 0755));
  std::string path = dir.File("SECRET.INI");
  WriteAll(path, ReadFileBytes(SetupIni));
  ASSERT_EQ(0, chmod(path.c_str(), 0));
  std::string asUser;
  if (geteuid() == 0) {
    // Root reads anything: run the program as nobody instead.
    if (std::system("command -v setpriv >/dev/null") != 0)
      GTEST_SKIP() << "running as root without setpriv: cannot drop privileges";
    asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  ScriptResult run = RunScript(
      dir, asUser +
               "\"$INICHECK\" --batch --printer=- SECRET.INI 2>err >out; "
               "echo $? >status");
  EXPECT_EQ(EACCES, run.Status);
  EXPECT_EQ("inicheck: INI file SECRET.INI: Permission denied\n", run.Err);
  EXPECT_EQ("", ReadFileBytes(dir.File("out")))
      << "nothing printed as if checked";
}

TEST(Faults, TenMegabyteLineKeepsItsFirst255Characters) {
  ScratchDir dir;
  WriteAll(dir.File("LONG.INI"), "[TOPLINE]\r\n" +
                                     std::string(10'000'000, 'A') +
                                     "\r\n[SIZE]\r\n1\r\n[TYPE]\r\nH\r\n");
  ScriptResult run = RunScript(
      dir,
      "\"$INICHECK\" --batch --printer=out LONG.INI 2>err; echo $? >status");
  EXPECT_EQ(1, run.Status);
  EXPECT_EQ("", run.Err);
  EXPECT_EQ(
      "                              Critical Error Check\r\n"
      "\r\n"
      "  Error\r\n"
      "  " +
          std::string(69, '-') +
          "\r\n"
          "  The heading [BOTLINE] is missing. It is a required heading.\r\n"
          "  The heading [SUBS] is missing. It is a required heading.\r\n"
          "  The heading [HFILES] is missing. It is a required heading.\r\n"
          "  The title can be only 78 characters in length. The length is "
          "255\r\n"
          "\r\n"
          "  TOTAL LINES SCANNED            : 6\r\n"
          "  NUMBER OF CRITICAL ERRORS FOUND: 4\r\n"
          "\f\r\n",
      ErrorCheckPages(ReadFileBytes(dir.File("out"))));
}

TEST(Faults, FiftyMegabytesOfRandomBytesAreCheckedToTheEnd) {
  ScratchDir dir;
  // Ctrl-Z would end the input within the first few hundred bytes, so it is
  // left out: every byte is then read, split and walked.
  std::mt19937 random(20240601);
  std::string bytes(50u << 20, '\0');
  for (char& c : bytes) {
    auto value = static_cast<unsigned char>(random() & 0xFF);
    c = static_cast<char>(value == 26 ? 'Z' : value);
  }
  WriteAll(dir.File("RANDOM.INI"), bytes);
  // Lines as the file holds them: CR, LF or CR LF ends one.
  std::int64_t lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' ||
        (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
      ++lines;
  }
  if (bytes.back() != '\n' && bytes.back() != '\r')
    ++lines;
  ScriptResult run = RunScript(
      dir,
      "\"$INICHECK\" --batch --details --printer=out RANDOM.INI 2>err; "
      "echo $? >status");
  EXPECT_EQ(1, run.Status);
  EXPECT_EQ("", run.Err);
  std::string printed = ReadFileBytes(dir.File("out"));
  EXPECT_NE(std::string::npos,
            printed.find("  TOTAL LINES SCANNED            : " +
                         std::to_string(lines) + "\r\n"));
  // The summary follows the error report and is printed to its end.
  std::size_t summary = printed.rfind("INI Summary Report");
  ASSERT_NE(std::string::npos, summary);
  EXPECT_LT(printed.rfind("NUMBER OF CRITICAL ERRORS FOUND: "), summary);
  EXPECT_TRUE(
      printed.ends_with("    Exit Messages: No exit messages found."
                        "\r\n\f\r\n"))
      << printed.substr(printed.size() -
                        std::min<std::size_t>(200, printed.size()));
}
