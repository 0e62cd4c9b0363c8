/*
 * Runs the whole checker on a distribution set and compares its exit status and output with what
 * SETUP.INI and the set call for. Each test builds both in a scratch directory and runs the
 * program from there, so the short names on the command line are also the ones in the expected
 * messages. In the first test one table of findings yields both the gcc and the JSON text, so the
 * two forms must agree on order and wording. That test also needs mformat and mcopy to build its
 * images.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "media/MediaFixture.h"
#include "platform/ScratchDir.h"

namespace {

// An INI file with no critical error whose set draws a finding of most
// kinds: a file on the wrong disk, one missing, a program never put in
// place, [SIZE] short by an "E" line's archive and a full 360K disk.
const std::string Ini =
    "[TOPLINE]\r\nMedia test\r\n[BOTLINE]\r\nInicheck\r\n[TYPE]\r\nH\r\n"
    "[SIZE]\r\n300000\r\n[SUBS]\r\nAPP\r\n"
    "[HFILES]\r\nC,1,APP,SETUP.EXE\r\nC,1,APP,readme.txt\r\n"
    "C,2,APP,DATA.DAT\r\nC,4,APP,MISSING.TXT\r\nC,3,APP,TOOLS.EXE\r\n"
    "[360]\r\nC,1,1,SETUP.EXE\r\nC,3,1,DATA.DAT\r\nC,3,1,TOOLS.EXE\r\n"
    "[EXECUTE]\r\n%D:\\APP\\SETUP.EXE,V,Please wait\r\nGO.BAT,N,\r\n";

// Four 1.44MB images: the set of the test and of the manual's example.
void MakeFourImages(const MediaFixture& fixture) {
  // The ASSERT macros compile only in a function returning void, which is why this helper hands
  // nothing back. A failure leaves this helper, not the test that called it.
  ASSERT_TRUE(fixture.Image("DISK1.IMG", "1440",
                            {{"SETUP.EXE", 30000}, {"README.TXT", 700}}));
  // An empty list still gives a formatted image, so disk 2 is present and readable but has no
  // files.
  ASSERT_TRUE(fixture.Image("DISK2.IMG", "1440", {}));
  ASSERT_TRUE(fixture.Image("DISK3.IMG", "1440",
                            {{"DATA.DAT", 250000}, {"TOOLS.EXE", 90000}}));
  ASSERT_TRUE(fixture.Image("DISK4.IMG", "1440", {}));
}

// The Media Check page: from its title line to the end.
std::string MediaPage(const std::string& out) {
  std::size_t title = out.find("Media Check\r\n");
  if (title == std::string::npos)
    return "";
  // The inner rfind finds the break before the title's own line, the outer one the break before
  // that, so the page starts one line above the title. In "A\r\nB\r\n  Media Check\r\n" they find
  // offsets 4 and 1, and the page starts at 3, with "B".
  std::size_t start = out.rfind("\r\n", out.rfind("\r\n", title) - 1);
  return out.substr(start == std::string::npos ? 0 : start + 2);
}

}  // namespace

TEST(MediaProgram, FindingsInEveryFormAndTheMediaCheckPage) {
  MediaFixture fixture;
  MakeFourImages(fixture);
  fixture.Dir.Touch("SETUP.INI", Ini);
  CurrentDirGuard inDir(fixture.Dir.Path);
  // The text before the first ": " is the line number in Ini. The size is 30000 + 700 + 250000 +
  // 90000 = 370700, to which the missing file adds nothing. SETUP.EXE, DATA.DAT and TOOLS.EXE
  // round up to 30 + 245 + 88 = 363 clusters of 1024 bytes.
  const std::string findings[] = {
      "14: DATA.DAT is not on distribution disk 2; it is on disk 3.",
      "15: MISSING.TXT is not on distribution disk 4.",
      "1: [SIZE] is 300000 bytes, but the [HFILES] files take at least "
      "370700 bytes.",
      "1: Destination disk 1 of [360] needs 363 clusters of 1024 bytes; a "
      "360K disk has room for 354.",
      "23: GO.BAT is run by [EXECUTE] but is not a file the installation "
      "puts in place.",
  };
  // Runs parallel to findings: entry i is the code of finding i, so both lists must be changed
  // together.
  const char* codes[] = {"INI1002", "INI1001", "INI1010", "INI1008", "INI1007"};
  std::string out, err;
  EXPECT_EQ(1,
            RunProgram("--batch --media=set --format=gcc SETUP.INI", out, err));
  EXPECT_EQ("", err);
  std::string gcc;
  for (std::size_t i = 0; i < std::size(findings); ++i) {
    std::string line(findings[i]);
    std::size_t colon = line.find(": ");
    gcc += "SETUP.INI:" + line.substr(0, colon) +
           ": error: " + line.substr(colon + 2) + " [" + codes[i] + "]\n";
  }
  EXPECT_EQ(gcc, out);

  EXPECT_EQ(
      1, RunProgram("--batch --media=set --format=json SETUP.INI", out, err));
  std::string json =
      "[\n{\"file\":\"SETUP.INI\",\"linesScanned\":23,"
      "\"errors\":[";
  for (std::size_t i = 0; i < std::size(findings); ++i) {
    std::string line(findings[i]);
    std::size_t colon = line.find(": ");
    std::string number = line.substr(0, colon);
    bool whole = std::string(codes[i]) == "INI1010" ||
                 std::string(codes[i]) == "INI1008";
    json += std::string(i == 0 ? "" : ",") + "{\"line\":" + number +
            (whole ? ",\"wholeFile\":true" : "") + ",\"code\":\"" + codes[i] +
            "\",\"message\":\"" + line.substr(colon + 2) + "\"}";
  }
  json += "],\"errorCount\":5}\n]\n";
  EXPECT_EQ(json, out);

  EXPECT_EQ(
      1, RunProgram("--batch --media=set --format=github SETUP.INI", out, err));
  EXPECT_TRUE(
      out.ends_with("::notice title=inicheck totals::findings 5, "
                    "files 1, files unreadable 0\n"))
      << out;

  // The selection takes in the media rules like any others.
  struct Selected {
    const char* Options;
    int Status;
    std::string Out;
  };
  const Selected selections[] = {
      {"--ignore=INI10", 0, ""},
      {"--select=INI1001", 1,
       gcc.substr(gcc.find("SETUP.INI:15"),
                  gcc.find("SETUP.INI:1:") - gcc.find("SETUP.INI:15"))},
  };
  for (const Selected& c : selections) {
    EXPECT_EQ(c.Status,
              RunProgram(std::string("--batch --media=set --format=gcc ") +
                             c.Options + " SETUP.INI",
                         out, err))
        << c.Options;
    EXPECT_EQ(c.Out, out) << c.Options;
  }

  EXPECT_EQ(1, RunProgram("--batch --media=set SETUP.INI", out, err));
  EXPECT_NE(std::string::npos, out.find("INI Summary Report"))
      << "the reports come first, as without a set";
  // Only the media page is compared with the golden file, so the reports before it can change
  // without touching that file.
  ExpectGolden("media/four-images.prn", MediaPage(out));
}

TEST(MediaProgram, ACompleteSetPassesAndABadLayoutIsAUsageError) {
  MediaFixture fixture;
  // The INI asks for setup.exe in lower case and allows 100 bytes, so this 10 byte file satisfies
  // both the name and the size check.
  fixture.Folder("DISK1", {{"SETUP.EXE", 10}});
  fixture.Dir.Touch("SETUP.INI",
                    "[TOPLINE]\r\nT\r\n[BOTLINE]\r\nB\r\n[TYPE]\r\nH\r\n"
                    "[SIZE]\r\n100\r\n[SUBS]\r\nAPP\r\n[HFILES]\r\n"
                    "C,1,APP,setup.exe\r\n");
  CurrentDirGuard inDir(fixture.Dir.Path);
  std::string out, err;
  EXPECT_EQ(0,
            RunProgram("--batch --media=set --format=gcc SETUP.INI", out, err));
  EXPECT_EQ("", out);
  EXPECT_EQ("", err);
  EXPECT_EQ(0, RunProgram("--batch --media=set SETUP.INI", out, err));
  EXPECT_NE(std::string::npos,
            MediaPage(out).find("N O    M E D I A    F I N D I N G S"));

  // One image beside the folder DISK1 makes the layout ambiguous. The run then ends with status 64
  // and prints no report at all.
  fixture.Dir.Touch("set/DISK2.IMG");
  EXPECT_EQ(64, RunProgram("--batch --media=set SETUP.INI", out, err));
  EXPECT_EQ("", out);
  EXPECT_EQ(
      "inicheck: --media=set: found disk folders (DISK1) and disk "
      "images (DISK2.IMG) together; a set is one or the other\n"
      "Try 'inicheck --help' for more information.\n",
      err);
}
