// The built program against failing printers and unusual input files: each
// run ends with one line on standard error and the system's error number, or
// with a correct check; never a crash, a hang or exit status 0 after a
// failure. (A missing file, a directory, /dev/full and a printer in a missing
// directory are in BatchModeTest.)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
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
  };
  for (const Case& c : cases) {
    ScriptResult run = RunScript(dir, c.Script);
    EXPECT_EQ(c.WantStatus, run.Status) << c.Script;
    EXPECT_EQ(c.WantErr, run.Err) << c.Script;
  }
}

// Whoever reads standard output may stop at any point (| head -1): the run
// then ends as a filter's does, by SIGPIPE (141) and without a word, whatever
// is being written there. (A print command that stops reading is a printer
// failure: see above.)
TEST(Faults, ClosedStandardOutputEndsTheRunQuietly) {
  ScratchDir dir;
  std::string many = "'" + ManyErrorsFile(dir) + "'";
  struct Case {
    std::string Args;      ///< After "$INICHECK --batch".
    std::string WantSeen;  ///< In the one line read.
  };
  const Case cases[] = {
      {"--details --printer=- " + many, "Check INI - File:"},
      {many, "Check INI - File:"},
      {"--details " + many + " " + many + " " + many, "Check INI - File:"},
      {"--format=gcc " + many, dir.Path + "/MANY.INI:1: error:"},
      {"--format=github " + many, "::error file="},
      {"--format=json " + many, "["},
      // One line a file: the second file's line is the write that fails.
      {"--format=jsonl " + many + " " + many + " " + many, "{\"file\":"},
      {"--format=sarif " + many, "{"},
      // The pages still go to the printer named beside the diagnostics.
      {"--format=gcc --printer=pages.txt " + many, dir.Path + "/MANY.INI:1:"},
      {"--format=gcc --printer=pages.pdf " + many, dir.Path + "/MANY.INI:1:"},
  };
  for (const Case& c : cases) {
    ScriptResult run =
        RunScript(dir, "{ \"$INICHECK\" --batch " + c.Args +
                           " 2>err; echo $? >status; } | head -n 1 >first");
    EXPECT_EQ(128 + SIGPIPE, run.Status) << c.Args;
    EXPECT_EQ("", run.Err) << c.Args;
    EXPECT_NE(std::string::npos,
              ReadFileBytes(dir.File("first")).find(c.WantSeen))
        << c.Args << ": " << ReadFileBytes(dir.File("first"));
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

namespace {

const std::string TryHelp = "Try 'inicheck --help' for more information.\n";

// "$INICHECK ARGS", its standard error in err and its status in status.
std::string Invoke(const std::string& args) {
  return "\"$INICHECK\" " + args + " 2>err; echo $? >status\n";
}

// Tells in the facts of a file left beside a PDF target.
std::string NothingBeside() {
  return "find . -name '.*.pdf.*' | grep -q . && echo 'files left beside' "
         ">>facts\n";
}

// The random part of temporary file names in err as XXXXXX.
std::string TemporaryNamesAsPattern() {
  return "sed -i 's/\\(\\.[^ /]*\\.\\)[A-Za-z0-9]\\{6\\}:/\\1XXXXXX:/g' "
         "err\n";
}

// The same pages in two PDFs, and nothing left beside them.
std::string SamePdfPages(const std::string& pdf, const std::string& want) {
  return "[ \"$(pdfinfo " + pdf + " | grep Pages)\" = \"$(pdfinfo " + want +
         " | grep Pages)\" ] && echo 'the same pages' >>facts\n" +
         NothingBeside();
}

}  // namespace

// Each run may fail, but loses nothing: no input written over, no target
// touched by a run that refused to start, no text where it does not belong,
// an exit status that names the failure. Every case starts in a scratch
// directory holding S.INI (clean), B.INI (with errors), out.txt (an old
// report) and old.pdf; Unchanged lists the files whose bytes must be as
// they were, and the script may tell what it saw in the file "facts".
namespace {

struct LossCase {
  std::string Name;
  std::string Script;
  int WantStatus;
  std::string WantErr;
  std::vector<std::string> Unchanged = {};
  std::string WantFacts = {};
};

void ExpectNothingLost(std::span<const LossCase> cases) {
  for (const LossCase& c : cases) {
    ScratchDir dir;
    WriteAll(dir.File("S.INI"), ReadFileBytes(SetupIni));
    WriteAll(dir.File("B.INI"), ReadFileBytes(std::string(TEST_DATA_DIR) +
                                              "/../../examples/BROKEN.INI"));
    WriteAll(dir.File("out.txt"), "an old report\r\n\f\r\n");
    WriteAll(dir.File("old.pdf"), "%PDF-1.5 an old document");
    std::vector<std::string> before;
    for (const std::string& file : c.Unchanged)
      before.push_back(ReadFileBytes(dir.File(file)));
    ScriptResult run = RunScript(dir, c.Script);
    EXPECT_EQ(c.WantStatus, run.Status) << c.Name;
    EXPECT_EQ(c.WantErr, run.Err) << c.Name;
    for (std::size_t i = 0; i < c.Unchanged.size(); ++i) {
      EXPECT_TRUE(before[i] == ReadFileBytes(dir.File(c.Unchanged[i])))
          << c.Name << ": " << c.Unchanged[i] << " changed";
    }
    EXPECT_EQ(c.WantFacts, ReadFileBytes(dir.File("facts"))) << c.Name;
  }
}

}  // namespace

// Files the batch cannot read, or no terminal for the screen program: the
// target is left alone or gets every other file's pages.
TEST(Faults, RunsLoseNothing) {
  const LossCase cases[] = {
      {"a missing INI file leaves the target alone",
       Invoke("--batch --printer=out.txt missing.ini"),
       2,
       "inicheck: INI file missing.ini: No such file or directory\n",
       {"out.txt"}},
      {"no terminal leaves the target alone",
       "setsid -w \"$INICHECK\" --printer=out.txt S.INI </dev/null >/dev/null "
       "2>err; echo $? >status\n",
       6,
       "inicheck: terminal /dev/tty: No such device or address; try "
       "--batch\n",
       {"out.txt"}},
      {"the batch goes on after files it cannot read",
       "\"$INICHECK\" --batch --printer=want.txt S.INI B.INI\n" +
           Invoke("--batch --printer=out.txt missing.ini S.INI /tmp B.INI") +
           "cmp -s out.txt want.txt && echo 'every other file checked' "
           ">facts\n",
       2,
       "inicheck: INI file missing.ini: No such file or directory\n"
       "inicheck: INI file /tmp: Is a directory\n",
       {},
       "every other file checked\n"},
      {"a stream is read up to its first character 26",
       "timeout 20 \"$INICHECK\" --batch --printer=/dev/null /dev/urandom "
       "2>err; echo $? >status\n",
       1, ""},
  };
  ExpectNothingLost(cases);
}

// A printer target that names the INI file being checked, or standard input
// when that is the INI file, is refused before anything is written.
TEST(Faults, TargetThatIsTheIniFileIsRefused) {
  const LossCase cases[] = {
      {"the printer target is the INI file",
       Invoke("--batch --printer=S.INI S.INI"),
       64,
       "inicheck: printing to S.INI would destroy the INI file S.INI\n" +
           TryHelp,
       {"S.INI"}},
      {"the printer target is standard input",
       Invoke("--batch --printer=/dev/stdin - <S.INI"),
       64,
       "inicheck: printing to /dev/stdin would destroy standard input\n" +
           TryHelp,
       {"S.INI"}},
      {"the printer target is a hard link of a later file",
       "ln S.INI LINK.INI\n" + Invoke("--batch --printer=LINK.INI B.INI S.INI"),
       64,
       "inicheck: printing to LINK.INI would destroy the INI file S.INI\n" +
           TryHelp,
       {"S.INI", "B.INI"}},
      {"a PDF target linked to the INI file",
       "ln -s S.INI S.pdf\n" + Invoke("--batch --printer=S.pdf S.INI"),
       64,
       "inicheck: printing to S.pdf would destroy the INI file S.INI\n" +
           TryHelp,
       {"S.INI"}},
      {"the screen program's DOS spellings name one file",
       Invoke("/P=S.INI /F=s.ini </dev/null"),
       64,
       "inicheck: printing to S.INI would destroy the INI file S.INI\n" +
           TryHelp,
       {"S.INI"}},
  };
  ExpectNothingLost(cases);
}

// A closed standard output, input or error is reported or kept out of the
// report, never taken for success.
TEST(Faults, ClosedStandardDescriptorsLoseNothing) {
  const LossCase cases[] = {
      {"diagnostics to a closed standard output",
       Invoke("--batch --format=json S.INI >&-"), 9,
       "inicheck: standard output: Bad file descriptor\n"},
      {"pages to a closed standard output",
       Invoke("--batch --printer=- S.INI >&-"), 9,
       "inicheck: printer -: Bad file descriptor\n"},
      {"a closed standard input", Invoke("--batch - <&-"), 9,
       "inicheck: INI file STDIN: Bad file descriptor\n"},
      {"a closed standard error keeps messages out of the report",
       "\"$INICHECK\" --batch --printer=want.txt S.INI\n"
       "\"$INICHECK\" --batch --printer=out.txt missing.ini S.INI 2>&-; "
       "echo $? >status\n"
       "cmp -s out.txt want.txt && echo 'the report alone' >facts\n",
       2,
       "",
       {},
       "the report alone\n"},
  };
  ExpectNothingLost(cases);
}

// Print commands and file targets that fail, and PDFs that are cut off or
// follow a failure: the old target stays and the failure is named.
TEST(Faults, FailingPrinterTargetsLoseNothing) {
  const LossCase cases[] = {
      {"a print command that is empty", Invoke("--batch '--printer=|' S.INI"),
       64,
       "inicheck: the print command is empty (--printer=|COMMAND)\n" + TryHelp},
      {"a print command that reads nothing",
       Invoke("--batch '--printer=|true' S.INI"), 32,
       "inicheck: printer |true: Broken pipe\n"},
      {"a print command that reads part of the report",
       Invoke("--batch '--printer=|head -c 10 >/dev/null' S.INI"), 32,
       "inicheck: printer |head -c 10 >/dev/null: Broken pipe\n"},
      {"a print command's own output beside the diagnostics",
       "\"$INICHECK\" --batch --format=gcc B.INI >want.gcc\n"
       "\"$INICHECK\" --batch --format=gcc '--printer=|echo request id is 7; "
       "cat >/dev/null' B.INI >out.gcc 2>err; echo $? >status\n"
       "cmp -s out.gcc want.gcc && echo 'the diagnostics alone' >facts\n",
       1,
       "request id is 7\n",
       {},
       "the diagnostics alone\n"},
      {"one print job per file",
       Invoke("--batch '--printer=|cat >/dev/null; echo job >>jobs' S.INI "
              "B.INI") +
           "echo \"$(wc -l <jobs) jobs\" >facts\n",
       1,
       "",
       {},
       "2 jobs\n"},
      {"a file size limit",
       "(ulimit -f 1; " + Invoke("--batch --printer=big.txt S.INI") + ")", 27,
       "inicheck: printer big.txt: File too large\n"},
      {"a PDF after a file that cannot be read",
       "\"$INICHECK\" --batch --printer=want.pdf S.INI\n" +
           Invoke("--batch --printer=out.pdf S.INI missing.ini") +
           SamePdfPages("out.pdf", "want.pdf"),
       2,
       "inicheck: INI file missing.ini: No such file or directory\n",
       {},
       "the same pages\n"},
      {"a PDF after standard output failed",
       "\"$INICHECK\" --batch --printer=want.pdf S.INI\n" +
           Invoke("--batch --format=json --printer=out.pdf S.INI B.INI >&-") +
           SamePdfPages("out.pdf", "want.pdf"),
       9,
       "inicheck: standard output: Bad file descriptor\n",
       {},
       "the same pages\n"},
      {"a signal leaves the old PDF and nothing beside it",
       "mkfifo WAIT.INI\n"
       "\"$INICHECK\" --batch --printer=old.pdf S.INI WAIT.INI 2>err &\n"
       // Blocked on the FIFO, with the first file's pages written beside.
       "for i in $(seq 100); do find . -name '.old.pdf.*' | grep -q . && "
       "break; sleep 0.05; done\n"
       "kill -TERM $!; wait $!; echo $? >status\n" +
           NothingBeside(),
       143,
       "",
       {"old.pdf"}},
      {"a PDF that cannot be finished leaves the old one",
       "(ulimit -f 4; " + Invoke("--batch --printer=old.pdf S.INI") + ")\n" +
           NothingBeside() + TemporaryNamesAsPattern(),
       27,
       "inicheck: printer old.pdf: temporary file .old.pdf.XXXXXX: File too "
       "large\n",
       {"old.pdf"}},
  };
  ExpectNothingLost(cases);
}

// A run that ends abnormally while a print job is open ends the print
// command's process group before its input is closed: the stand-in command
// tells when it has started, holds the pipe full for a while, and would then
// keep what it got and note that it saw the end of its input. Nothing cut off
// may reach it as a finished job, and the status stays that of the end.
TEST(Faults, CutOffPrintJobNeverReachesThePrintCommand) {
  struct Case {
    std::string Name;
    std::string Run;  ///< Started in the background, "$!" then killed.
    std::string Kill;
    int WantStatus;
    std::string WantErr;
    std::string Limit = {};
  };
  const std::string standIn =
      "'--printer=|echo $$ >started; sleep 5; cat >got; echo eof >seen'";
  const std::string deaf =
      "'--printer=|trap \"\" TERM; echo $$ >started; sleep 5; cat >got; echo "
      "eof >seen'";
  const Case cases[] = {
      {"SIGTERM", "--batch --details " + standIn + " MANY.INI", "kill -TERM",
       143, ""},
      {"SIGINT", "--batch --details " + standIn + " MANY.INI", "kill -INT", 130,
       ""},
      {"SIGHUP to a command that ignores SIGTERM",
       "--batch --details " + deaf + " MANY.INI", "kill -HUP", 129, ""},
      // The diagnostics outgrow the file size limit long after the print
      // job has begun (the stand-in writes no file, which the limit would
      // stop).
      {"standard output fails",
       "--batch --format=gcc '--printer=|echo $$ >started; sleep 5; cat "
       ">/dev/null; echo eof >seen' MANY.INI >out.gcc",
       "true", 27, "inicheck: standard output: File too large\n",
       "ulimit -f 1000; "},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    ManyErrorsFile(dir);
    ScriptResult run = RunScript(
        dir, c.Limit + "\"$INICHECK\" " + c.Run +
                 " 2>err &\n"
                 "for i in $(seq 200); do [ -e started ] && break; sleep 0.05; "
                 "done\n"
                 "sleep 0.3; " +
                 c.Kill +
                 " $! 2>/dev/null; wait $!; echo $? "
                 ">status\n"
                 // Until the stand-in's shell is gone: killed, or its job done.
                 "for i in $(seq 100); do kill -0 $(cat started) 2>/dev/null "
                 "|| break; sleep 0.05; done\n");
    EXPECT_EQ(c.WantStatus, run.Status) << c.Name;
    EXPECT_EQ(c.WantErr, run.Err) << c.Name;
    EXPECT_TRUE(std::filesystem::exists(dir.File("started"))) << c.Name;
    EXPECT_FALSE(std::filesystem::exists(dir.File("seen")))
        << c.Name << ": the print command saw the end of a cut-off job";
  }
}

// A PDF target is written beside its name and renamed over it, except where
// that would change what the target is: then it is written in place. Each
// case starts with S.INI and old.pdf (an old document) in a scratch
// directory; the script tells what it finds in "facts".
TEST(Faults, FileTargetsKeepWhatTheyAre) {
  struct Case {
    std::string Name;
    std::string Script;
    int WantStatus;
    std::string WantErr;
    std::string WantFacts;
  };
  const std::string isPdf =
      "head -c 5 \"$f\" | grep -q '%PDF-' && echo \"$f "
      "is a PDF\" >>facts\n";
  auto pdfFact = [&](const std::string& file) {
    return "f='" + file + "'\n" + isPdf;
  };
  const std::string longName = std::string(247, 'a') + ".pdf";
  const Case cases[] = {
      {"another hard link",
       "ln old.pdf other.pdf\n" + Invoke("--batch --printer=old.pdf S.INI") +
           "[ old.pdf -ef other.pdf ] && echo 'still linked' >>facts\n" +
           pdfFact("other.pdf"),
       0, "", "still linked\nother.pdf is a PDF\n"},
      {"another owner",
       "chown 65534 old.pdf 2>/dev/null || { echo 'owner 65534' >facts; echo "
       "0 >status; exit; }\n" +
           Invoke("--batch --printer=old.pdf S.INI") +
           "echo \"owner $(stat -c %u old.pdf)\" >>facts\n" +
           pdfFact("old.pdf"),
       0, "", "owner 65534\nold.pdf is a PDF\n"},
      {"a symbolic link stays one",
       "ln -s old.pdf link.pdf\n" + Invoke("--batch --printer=link.pdf S.INI") +
           "[ -L link.pdf ] && echo 'still a link' >>facts\n" +
           pdfFact("old.pdf"),
       0, "", "still a link\nold.pdf is a PDF\n"},
      {"a dangling link gets the file where it points",
       "ln -s made.pdf link.pdf\n" +
           Invoke("--batch --printer=link.pdf S.INI") +
           "[ -L link.pdf ] && echo 'still a link' >>facts\n" +
           pdfFact("made.pdf"),
       0, "", "still a link\nmade.pdf is a PDF\n"},
      {"a name of 251 bytes",
       Invoke("--batch --printer=" + longName + " S.INI") + pdfFact(longName),
       0, "", longName + " is a PDF\n"},
      {"a link into a missing directory names the directory",
       "ln -s nodir/x.pdf link.pdf\n" +
           Invoke("--batch --printer=link.pdf S.INI") +
           "[ -L link.pdf ] && echo 'still a link' >>facts\n",
       ENOENT,
       "inicheck: printer link.pdf: cannot make a temporary file in nodir: "
       "No such file or directory\n",
       "still a link\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    WriteAll(dir.File("S.INI"), ReadFileBytes(SetupIni));
    WriteAll(dir.File("old.pdf"), "%PDF-1.5 an old document");
    ScriptResult run =
        RunScript(dir, c.Script + NothingBeside() + TemporaryNamesAsPattern());
    EXPECT_EQ(c.WantStatus, run.Status) << c.Name;
    EXPECT_EQ(c.WantErr, run.Err) << c.Name;
    EXPECT_EQ(c.WantFacts, ReadFileBytes(dir.File("facts"))) << c.Name;
  }
}

// Where this user cannot write the directory, the file is written in place
// (run as nobody when the test runs as root, who may write anywhere).
TEST(Faults, FileTargetInADirectoryThatCannotBeWrittenIsWrittenInPlace) {
  ScratchDir dir;
  ASSERT_EQ(0, chmod(dir.Path.c_str(), 0755));
  WriteAll(dir.File("S.INI"), ReadFileBytes(SetupIni));
  ASSERT_EQ(0, chmod(dir.File("S.INI").c_str(), 0644));
  std::string locked = dir.MakeDir("locked");
  WriteAll(locked + "/old.pdf", "%PDF-1.5 an old document");
  ASSERT_EQ(0, chmod((locked + "/old.pdf").c_str(), 0666));
  std::string asUser;
  if (geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null") != 0)
      GTEST_SKIP() << "running as root without setpriv: cannot drop privileges";
    asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    // The file is the user's own: only the directory is in the way.
    ASSERT_EQ(0, chown((locked + "/old.pdf").c_str(), 65534, 65534));
  }
  ASSERT_EQ(0, chmod(locked.c_str(), 0555));
  ScriptResult run = RunScript(
      dir, "ino=$(stat -c %i locked/old.pdf)\n" + asUser +
               "\"$INICHECK\" --batch --printer=locked/old.pdf S.INI 2>err; "
               "echo $? >status\n"
               "[ \"$(stat -c %i locked/old.pdf)\" = \"$ino\" ] && echo 'the "
               "same file' >facts\n"
               "head -c 5 locked/old.pdf | grep -q '%PDF-' && echo 'a PDF' "
               ">>facts\n");
  ASSERT_EQ(0, chmod(locked.c_str(), 0755));
  EXPECT_EQ(0, run.Status);
  EXPECT_EQ("", run.Err);
  EXPECT_EQ("the same file\na PDF\n", ReadFileBytes(dir.File("facts")));
}

// An immutable file refuses even root: EPERM is 1, which would read as
// "critical errors found", so the status is 74 and the line names it.
TEST(Faults, ErrorNumberOneExitsWith74) {
  ScratchDir dir;
  WriteAll(dir.File("imm.txt"), "old\n");
  std::string lock = "chattr +i '" + dir.File("imm.txt") + "' 2>/dev/null";
  if (std::system(lock.c_str()) != 0)
    GTEST_SKIP() << "chattr +i is not possible here";
  ScriptResult run =
      RunScript(dir, Invoke("--batch --printer=imm.txt '" + SetupIni + "'") +
                         "chattr -i imm.txt\n");
  EXPECT_EQ(74, run.Status);
  EXPECT_EQ("inicheck: printer imm.txt: Operation not permitted\n", run.Err);
  EXPECT_EQ("old\n", ReadFileBytes(dir.File("imm.txt")));
}

// A failed allocation ends with one line and ENOMEM, whether it was the
// file's bytes or the lines made of them that could not be had.
TEST(Faults, OutOfMemoryIsAnInputOutputFailure) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory cannot live under ulimit -v";
#else
  struct Case {
    int LimitKb;
    std::string WantErr;
  };
  const Case cases[] = {
      {60000, "inicheck: INI file LINES.INI: Cannot allocate memory\n"},
      {400000, "inicheck: memory: Cannot allocate memory\n"},
  };
  ScratchDir dir;
  // 100 MB of empty lines: 800 MB of line nodes.
  std::string make = "head -c 100000000 /dev/zero | tr '\\0' '\\n' >'" +
                     dir.File("LINES.INI") + "'";
  ASSERT_EQ(0, std::system(make.c_str()));
  for (const Case& c : cases) {
    ScriptResult run = RunScript(
        dir, "(ulimit -v " + std::to_string(c.LimitKb) + "; " +
                 Invoke("--batch --printer=/dev/null LINES.INI") + ")");
    EXPECT_EQ(ENOMEM, run.Status) << c.LimitKb;
    EXPECT_EQ(c.WantErr, run.Err) << c.LimitKb;
  }
#endif
}

// The pages go out as they are made: a million errors cost no more memory
// than the file's bytes and lines and a few buffers.
TEST(Faults, AMillionErrorsArePrintedInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own memory would be measured";
#else
  if (std::system("test -x /usr/bin/time") != 0)
    GTEST_SKIP() << "GNU time is not installed";
  ScratchDir dir;
  std::string bytes = "[TOPLINE]\r\n";
  constexpr int Lines = 1'000'000;
  for (int i = 0; i < Lines; ++i)
    bytes += "stray line " + std::to_string(i) + "\r\n";
  WriteAll(dir.File("MILLION.INI"), bytes);
  ScriptResult run =
      RunScript(dir,
                "/usr/bin/time -f %M -o peak \"$INICHECK\" --batch --details "
                "--printer=/dev/null MILLION.INI 2>err; echo $? >status\n"
                // GNU time puts a line about the status first.
                "tail -n 1 peak >peak.kb");
  EXPECT_EQ(1, run.Status);
  EXPECT_EQ("", run.Err);
  long peakKb = std::atol(ReadFileBytes(dir.File("peak.kb")).c_str());
  // The bytes, eight bytes of line node a line, and 32 MB for the rest.
  long boundKb = static_cast<long>(bytes.size() + 8u * Lines) / 1024 + 32768;
  EXPECT_GT(peakKb, 0);
  EXPECT_LT(peakKb, boundKb) << "peak " << peakKb << " KB";
#endif
}

// The screen program checks its file again after every edit, so it takes
// only a regular file: a FIFO or device is refused before the screen is
// drawn (no terminal is needed to be told), a directory is reported as such;
// batch mode still reads streams (FifoIsReadToItsEnd).
TEST(Faults, ScreenProgramTakesOnlyARegularFile) {
  struct Case {
    std::string Make;  ///< Makes the file in the scratch directory.
    std::string Args;
    int WantStatus;
    std::string WantErr;
  };
  const std::string notRegular =
      " is not a regular file; the screen program reads only files (--batch "
      "reads streams)\nTry 'inicheck --help' for more information.\n";
  const Case cases[] = {
      {"mkfifo PIPE.INI", "PIPE.INI", 64,
       "inicheck: the INI file PIPE.INI" + notRegular},
      {"mkfifo PIPE.INI", "/F=pipe", 64,
       "inicheck: the INI file PIPE.INI" + notRegular},
      {"ln -s /dev/null NULL.INI", "NULL.INI", 64,
       "inicheck: the INI file NULL.INI" + notRegular},
      {"mkdir DIR.INI", "DIR.INI", EISDIR,
       "inicheck: INI file DIR.INI: Is a directory\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    // Standard input is no terminal either: the refusal comes first.
    ScriptResult run =
        RunScript(dir, c.Make + "\n\"$INICHECK\" --printer=out " + c.Args +
                           " 2>err </dev/null; echo $? >status");
    EXPECT_EQ(c.WantStatus, run.Status) << c.Args;
    EXPECT_EQ(c.WantErr, run.Err) << c.Args;
  }
}

// A name reaches standard error only as glyphs: an escape sequence in a file
// name can neither set the terminal's title nor add a line, in every line
// the program writes there and in the github form's file= too.
TEST(Faults, NamesNeverReachTheTerminalRaw) {
  const std::string raw = "t\x1b]0;owned\x07\n.ini";
  // ESC, BEL and LF as code page 437 shows them.
  const std::string shown = "t\u2190]0;owned\u2022\u25D9.ini";
  struct Case {
    std::string Args;  ///< "$NAME" is the file's name.
    std::string Make;  ///< Makes the file, or nothing.
    std::string WantErr;
    std::string WantOutStart;
  };
  const Case cases[] = {
      {"--batch --printer=out \"$NAME\"", "",
       "inicheck: INI file " + shown + ": No such file or directory\n", ""},
      {"--printer=out \"$NAME\"", "mkfifo \"$NAME\"",
       "inicheck: the INI file " + shown +
           " is not a regular file; the screen program reads only files "
           "(--batch reads streams)\nTry 'inicheck --help' for more "
           "information.\n",
       ""},
      {"--batch --format=github \"$NAME\"",
       "printf '[TOPLINE]\\r\\n' >\"$NAME\"", "",
       "::error file=" + shown + ",line=1,"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    ScriptResult run =
        RunScript(dir, "NAME=$(printf 't\\033]0;owned\\007\\n.ini')\n" +
                           c.Make + "\n\"$INICHECK\" " + c.Args +
                           " 2>err >out </dev/null; echo $? >status");
    EXPECT_EQ(c.WantErr, run.Err) << c.Args;
    std::string out = ReadFileBytes(dir.File("out"));
    EXPECT_EQ(c.WantOutStart, out.substr(0, c.WantOutStart.size())) << c.Args;
    EXPECT_EQ(std::string::npos, (run.Err + out).find('\x1b')) << c.Args;
  }
  EXPECT_NE(raw, shown);
}
