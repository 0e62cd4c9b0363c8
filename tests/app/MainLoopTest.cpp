/*
 * Runs single passes of the main loop on prepared INI files and checks what is printed, what
 * stands on the screen and what is left afterwards. A test picks the file, starts capturing the
 * report and queues the keys, and only then calls RunLoopPass, which reads all three from global
 * state. The first pass after a reset shows a notice that takes one key. A file with critical
 * errors then brings up a dialog that takes the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/CommandLine.h"
#include "app/DialogSupport.h"
#include "app/MainLoop.h"
#include "app/RunCheck.h"
#include "app/ScriptedKeys.h"
#include "check/ErrorReport.h"
#include "ini/HeadingTable.h"
#include "ini/IniFileName.h"
#include "ini/LineList.h"
#include "media/MediaSet.h"
#include "platform/ScratchDir.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"

namespace {

// The search goes on one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
int Occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + 1))
    ++count;
  return count;
}

class MainLoopTest : public testing::Test {
 protected:
  ExitGuard Guard;
  // FirstRun is set after ReleaseRun, so it is sure to be true when the test begins and its pass
  // opens with the notice.
  void SetUp() override {
    CommandLine = {};
    ColorScheme = {};
    AllocScreenSlots(1);
    ReleaseRun();
    FirstRun = true;
  }
  void TearDown() override {
    CommandLine = {};
    ReleaseRun();
    FirstRun = true;
  }
  // Sets the file directly, so the pass starts checking without the chooser and the script needs
  // no keys for it.
  static void Choose(const std::string& name) {
    SetIniFile(name, std::string(TEST_DATA_DIR) + "/e2e/" + name);
  }
  // Nothing of the check is left, as after a fresh start.
  static void ExpectReleased(const std::string& context) {
    EXPECT_EQ(0u, LineCount()) << context;
    EXPECT_EQ(0, ErrorCount) << context;
    for (std::int32_t line : HeadingLineTable)
      EXPECT_EQ(0, line) << context;
    // This is the one difference from a fresh start: the notice must not come again.
    EXPECT_FALSE(FirstRun) << context;
  }
};

TEST_F(MainLoopTest, PassEndsInTheSummaryOrTheChosenKey) {
  struct Case {
    const char* File;
    std::vector<ScriptedInput> Keys;  // the notice's key first
    int Summaries;
  };
  // A clean file has no dialog, so the notice's key is its whole script. In the third case the
  // pass goes on past 0x2D78 and reads the Esc as well, or AllRead would fail.
  const Case cases[] = {
      {"CLEAN.INI", {{KeyEnter}}, 1},
      {"TWO.INI", {{KeyEnter}, {KeyEnter}}, 1},
      {"TWO.INI", {{KeyEnter}, {0x2D78}, {KeyEsc}}, 0},
      // One error is an error: the dialog waits, Esc prints nothing more.
      {"ONE.INI", {{KeyEnter}, {KeyEsc}}, 0},
      {"ONE.INI", {{KeyEnter}, {KeyEnter}}, 1},
  };
  for (const Case& c : cases) {
    // The pass before has cleared FirstRun. Without a new setup there would be no notice, and its
    // key would go to the dialog.
    SetUp();
    Choose(c.File);
    ReportCapture printed;
    KeyScript script(c.Keys);
    RunLoopPass();
    EXPECT_TRUE(KeyScript::AllRead()) << c.File;
    EXPECT_EQ(1, Occurrences(printed.Bytes, "Headings Check")) << c.File;
    EXPECT_EQ(1, Occurrences(printed.Bytes, "Critical Error Check")) << c.File;
    EXPECT_EQ(c.Summaries, Occurrences(printed.Bytes, "Required Disk Size:"))
        << c.File;
    EXPECT_EQ("", IniFileName) << c.File << ": the chooser comes next";
    ExpectReleased(c.File);
  }
}

// With a set named, the Media Check page follows the summary wherever it
// is printed, and only then; the dialog still counts the critical errors.
TEST_F(MainLoopTest, TheMediaCheckPageFollowsEverySummary) {
  ScratchDir set;
  set.MakeDir("DISK1");
  ASSERT_EQ("", OpenMediaSet(set.Path));
  struct Case {
    const char* File;
    std::vector<ScriptedInput> Keys;
    int Pages;
  };
  const Case cases[] = {
      {"CLEAN.INI", {{KeyEnter}}, 1},
      {"TWO.INI", {{KeyEnter}, {KeyEnter}}, 1},
      {"TWO.INI", {{KeyEnter}, {KeyEsc}}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Choose(c.File);
    ReportCapture printed;
    KeyScript script(c.Keys);
    RunLoopPass();
    // The indent and the line end make this match the heading on its line and not the words
    // elsewhere in the report.
    EXPECT_EQ(c.Pages, Occurrences(printed.Bytes, "  Media Check\r\n"))
        << c.File;
    if (c.Pages > 0) {
      EXPECT_LT(printed.Bytes.find("Required Disk Size:"),
                printed.Bytes.find("Media Check"))
          << c.File;
      EXPECT_TRUE(printed.Bytes.ends_with("\f\r\n")) << c.File;
    }
    if (std::string(c.File) == "TWO.INI") {
      ASSERT_EQ(2u, KeyScript::Shown.size());
      EXPECT_EQ("2 critical errors found.",
                TextAt(KeyScript::Shown.at(1), 28, 17, 24));
    }
  }
  // ReleaseRun leaves the media set open, as the later cases in the loop rely on, so it has to be
  // closed here or other tests would print the page too.
  ResetMediaSet();
}

TEST_F(MainLoopTest, DialogShowsOverTheStepsOfTheCheck) {
  struct Case {
    const char* File;
    std::string Count;
    int Col;
  };
  // The message is centered: both texts end at column 51, so the one that is a character shorter
  // starts a column later.
  const Case cases[] = {{"TWO.INI", "2 critical errors found.", 28},
                        {"ONE.INI", "1 critical error found.", 29}};
  for (const Case& c : cases) {
    SetUp();
    Choose(c.File);
    std::string name = std::string(c.File);
    ReportCapture printed;
    KeyScript script(Keys({KeyEnter, KeyEsc}));
    RunLoopPass();
    ASSERT_EQ(2u, KeyScript::Shown.size()) << c.File;
    const ScreenImage& dialog = KeyScript::Shown.at(1);
    // The fixed lengths 36, 37 and 44 fit because both file names have 7 characters. Another name
    // needs other lengths.
    EXPECT_EQ("Step 1: Reading " + name + " into memory.",
              TextAt(dialog, 8, 7, 36));
    EXPECT_EQ("Step 2: Checking " + name + " for headings",
              TextAt(dialog, 8, 9, 37));
    EXPECT_EQ("Step 3: Checking " + name + " for critical errors",
              TextAt(dialog, 8, 11, 44));
    EXPECT_EQ(c.Count,
              TextAt(dialog, c.Col, 17, static_cast<int>(c.Count.size())))
        << c.File;
    EXPECT_EQ(0, Occurrences(printed.Bytes, "INI Summary Report")) << c.File;
  }
}

TEST_F(MainLoopTest, EditorNotFoundKeepsTheFileForTheNextPass) {
  CommandLine.Editor = "no-such-editor-for-inicheck";
  CommandLine.EditorGiven = true;
  Choose("TWO.INI");
  std::string path = IniFilePath;
  ReportCapture printed;
  {
    // Notice, "E", Enter on "Can not find editor".
    KeyScript script(Keys({KeyEnter, KeyUpperE, KeyEnter}));
    // The inner block ends this script before the one for the second pass is made.
    RunLoopPass();
    EXPECT_TRUE(KeyScript::AllRead());
  }
  EXPECT_EQ("TWO.INI", IniFileName);
  EXPECT_EQ(path, IniFilePath);
  ExpectReleased("after E");
  // The next pass checks the same file without the chooser or the notice.
  KeyScript script(Keys({KeyEsc}));
  // Esc is the only key queued, so a notice or a chooser in this pass would take it from the
  // dialog.
  RunLoopPass();
  EXPECT_TRUE(KeyScript::AllRead());
  // The capture spans both passes, so each check adds one heading to the count.
  EXPECT_EQ(2, Occurrences(printed.Bytes, "Headings Check"));
  EXPECT_EQ(2,
            Occurrences(printed.Bytes, "NUMBER OF CRITICAL ERRORS FOUND: 2"));
}

TEST_F(MainLoopTest, AfterTheEditorOnlyTheWindowIsRedrawnAndTheFileReread) {
  // The command "true" ends at once and changes nothing, so the second check must find the same
  // two errors.
  CommandLine.Editor = "true";
  CommandLine.EditorGiven = true;
  Choose("TWO.INI");
  ReportCapture printed;
  KeyScript script(Keys({KeyEnter, KeyLowerE, KeyEsc}));
  Platform.Suspend = [] {
    // The run is still whole while the editor has the terminal.
    EXPECT_EQ(2, ErrorCount);
  };
  RunLoopPass();
  EXPECT_TRUE(KeyScript::AllRead());
  // Both checks belong to a single RunLoopPass: after the editor the file is read again without
  // going back to the caller.
  EXPECT_EQ(2, Occurrences(printed.Bytes, "Headings Check"));
  EXPECT_EQ(0, Occurrences(printed.Bytes, "Required Disk Size:"));
  // The second dialog stands over the re-drawn window and the new steps.
  const ScreenImage& again = KeyScript::Shown.at(2);
  EXPECT_EQ("2 critical errors found.", TextAt(again, 28, 17, 24));
  EXPECT_EQ("Analizing INI File", TextAt(again, 31, 5, 18));
  EXPECT_EQ("Step 1: Reading TWO.INI into memory.", TextAt(again, 8, 7, 36));
  EXPECT_EQ("INI File: TWO.INI", TextAt(again, 3, 25, 17));
  EXPECT_EQ(ColorScheme.BodyAttr, AttrAt(again, 1, 2));
  // The second check has already taken place in this pass, so the name is cleared here, unlike
  // when the editor is not found.
  EXPECT_EQ("", IniFileName);
  ExpectReleased("after the editor");
}

}  // namespace
