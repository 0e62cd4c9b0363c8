/*
 * Checks what DrawMainScreen and RedrawAnalysisWindow leave in the global Screen, cell by cell.
 * The fixture sets the globals the drawing depends on, a KeyScript supplies keys and records an
 * image in KeyScript::Shown at each wait, and ExpectMainScreen compares the result with attributes
 * from the current ColorScheme. The scheme therefore has to be chosen before drawing and left
 * unchanged until the comparison is over.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/DialogSupport.h"
#include "app/MainScreen.h"
#include "app/RunCheck.h"
#include "app/ScriptedKeys.h"
#include "ini/IniFileName.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"

namespace {

class MainScreenTest : public testing::Test {
 protected:
  ExitGuard Guard;
  void SetUp() override {
    ColorScheme = {};
    AllocScreenSlots(1);
    SetIniFile("SETUP.INI", "SETUP.INI");
    // With FirstRun false DrawMainScreen shows no notice, so tests can draw with an empty key
    // script.
    FirstRun = false;
  }
  void TearDown() override {
    ColorScheme = {};
    ResetIniFile();
    FirstRun = true;
  }
};

// The attribute every cell of the main screen must have, and its text.
void ExpectMainScreen(const ScreenImage& shown, const std::string& scheme) {
  const ColorSchemeRecord& s = ColorScheme;
  for (int row = 1; row <= ScreenHeight; ++row) {
    for (int col = 1; col <= ScreenWidth; ++col) {
      // The body is what remains after bars, window and shadow. The window covers columns 5 to 75
      // and rows 4 to 13; moved two right and one down it gives the shadow, of which only columns
      // 76 and 77 and row 14 show.
      unsigned char want = s.BodyAttr;
      if (row == 1 || row == 25)
        want = s.BarAttr;
      else if (col >= 5 && col <= 75 && row >= 4 && row <= 13)
        want = row == 5 && col >= 31 && col < 49 ? s.WindowTitleAttr
                                                 : s.WindowAttr;
      else if ((col >= 76 && col <= 77 && row >= 5 && row <= 14) ||
               (col >= 7 && col <= 77 && row == 14))
        want = ShadowAttr;
      // ASSERT leaves only this function, at the first wrong cell, so one misplaced area does not
      // report hundreds of failures.
      ASSERT_EQ(want, AttrAt(shown, col, row))
          << scheme << ": column " << col << ", row " << row;
    }
  }
  EXPECT_EQ(std::string(22, ' ') + "Check INI File - Tarnwell Labs Inc." +
                std::string(23, ' '),
            TextAt(shown, 1, 1, 80))
      << scheme;
  EXPECT_EQ("  INI File: SETUP.INI" + std::string(59, ' '),
            TextAt(shown, 1, 25, 80))
      << scheme;
  EXPECT_EQ(std::string(30, ' ') + "Analizing INI File" + std::string(32, ' '),
            TextAt(shown, 1, 5, 80))
      << scheme;
}

TEST_F(MainScreenTest, DrawsBothSchemes) {
  struct Case {
    const char* Scheme;
    bool Monochrome;
    unsigned char Body, Bar, Window, Title, Box;
  };
  const Case cases[] = {{"colour", false, 0x70, 0x1F, 0x30, 0x3F, 0x5F},
                        {"/BW", true, 0x0F, 0x70, 0x70, 0x70, 0x0F}};
  for (const Case& c : cases) {
    ColorScheme = {};
    if (c.Monochrome)
      SelectMonochromeScheme();
    EXPECT_EQ(c.Body, ColorScheme.BodyAttr) << c.Scheme;
    EXPECT_EQ(c.Bar, ColorScheme.BarAttr) << c.Scheme;
    EXPECT_EQ(c.Window, ColorScheme.WindowAttr) << c.Scheme;
    EXPECT_EQ(c.Title, ColorScheme.WindowTitleAttr) << c.Scheme;
    EXPECT_EQ(c.Box, ColorScheme.BoxAttr) << c.Scheme;
    // 0x4E is no attribute of either case, so a cell the drawing misses fails the comparison.
    Screen.fill(Cell{'#', 0x4E});
    KeyScript script(Keys({}));
    DrawMainScreen();
    ExpectMainScreen(Screen, c.Scheme);
    EXPECT_TRUE(KeyScript::Shown.empty()) << "no notice after the first run";
  }
}

TEST_F(MainScreenTest, ShowsThePrinterNoticeOnTheFirstRun) {
  FirstRun = true;
  KeyScript script(Keys({KeyEnter}));
  DrawMainScreen();
  ASSERT_EQ(1u, KeyScript::Shown.size());
  EXPECT_EQ(std::string(PrinterNotice), TextAt(KeyScript::Shown[0], 15, 8, 50));
  ExpectMainScreen(Screen, "after the notice");
}

TEST_F(MainScreenTest, RedrawingTheWindowLeavesTheRestAlone) {
  KeyScript script(Keys({}));
  DrawMainScreen();
  WriteAt("Step 1: Reading SETUP.INI into memory.", 8, 7,
          ColorScheme.WindowAttr);
  WriteAt("left over", 10, 20, 0x4E);
  // Taken after both writes, so the stray text on row 20 is part of what must survive, while the
  // step text on row 7 lies in the window and must go.
  ScreenImage before = Screen;
  RedrawAnalysisWindow();
  EXPECT_EQ(std::string(71, ' '), TextAt(Screen, 5, 7, 71));
  EXPECT_EQ("left over", TextAt(Screen, 10, 20, 9));
  for (int row = 1; row <= ScreenHeight; ++row) {
    for (int col = 1; col <= ScreenWidth; ++col) {
      bool inWindow = col >= 5 && col <= 75 && row >= 4 && row <= 13;
      if (!inWindow) {
        ASSERT_EQ(before[static_cast<std::size_t>((row - 1) * 80 + col - 1)],
                  CellAt(col, row))
            << "column " << col << ", row " << row;
      }
    }
  }
  EXPECT_EQ("Analizing INI File", TextAt(Screen, 31, 5, 18));
}

}  // namespace
