/*
 * Checks the boxes drawn by ShowNotice and FatalExit: their place, shadow and text, the keys they
 * accept, and what is left on the screen afterwards. Each test starts from a patterned Screen
 * saved in Before and feeds keys through a KeyScript, whose Shown images hold the box as it stood
 * at each wait. RunUntilExit runs code that may end the program, giving 0 when it did and -1 when
 * it returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/DialogSupport.h"
#include "app/MainScreen.h"
#include "app/MessageBoxes.h"
#include "app/ScriptedKeys.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"

namespace {

// Static, so that the tone callback, which captures nothing, can reach it. ScreensShownBefore is
// overwritten by every tone and so ends with the count at the last one.
struct Tones {
  static inline std::vector<std::pair<int, int>> Played;
  static inline std::size_t ScreensShownBefore = 0;
};

class MessageBoxesTest : public testing::Test {
 protected:
  ExitGuard Guard;
  void SetUp() override {
    ColorScheme = {};
    AllocScreenSlots(1);
    // A patterned screen shows which cells a box changes.
    for (int row = 1; row <= ScreenHeight; ++row)
      WriteAt(std::string(ScreenWidth, static_cast<char>('a' + row)), 1, row,
              0x30);
    Before = Screen;
    // Hidden here so that a visible cursor at the end of a test must come from the code under
    // test.
    CursorVisible = false;
    Tones::Played.clear();
  }
  void TearDown() override {
    SetTextColors(0, 7);
    CursorVisible = true;
  }
  static void RecordTones() {
    Platform.Tone = [](int hertz, int milliseconds) {
      Tones::Played.emplace_back(hertz, milliseconds);
      Tones::ScreensShownBefore = KeyScript::Shown.size();
    };
  }
  ScreenImage Before{};
};

// Every cell of `shown`: the box (rows 7 to 10) blank in the box attribute
// but for the message on row 8 and the prompt at column 34 of row 9; the
// shadow, two columns right and one row down, recoloured to 7 with the
// characters kept; everything else as it was.
void ExpectBox(const ScreenImage& shown, const ScreenImage& before, int boxLeft,
               int boxRight, int textCol, const std::string& message,
               const std::string& prompt) {
  for (int row = 1; row <= ScreenHeight; ++row) {
    for (int col = 1; col <= ScreenWidth; ++col) {
      const Cell& was =
          before[static_cast<std::size_t>((row - 1) * 80 + col - 1)];
      const Cell& is =
          shown[static_cast<std::size_t>((row - 1) * 80 + col - 1)];
      bool inBox = col >= boxLeft && col <= boxRight && row >= 7 && row <= 10;
      bool inShadow =
          col >= boxLeft + 2 && col <= boxRight + 2 && row >= 8 && row <= 11;
      Cell want = was;
      // The box is tested before the shadow because they overlap: a box over columns 13 to 67 has
      // its shadow over 15 to 69, and only columns 68 and 69 and row 11 show it.
      if (inBox) {
        want = Cell{' ', ColorScheme.BoxAttr};
        // Negative left of the message, so those cells stay blank: with the text at column 27,
        // column 26 gives -1 and column 27 the first character.
        int at = col - textCol;
        if (row == 8 && at >= 0 && at < static_cast<int>(message.size()))
          want.Char =
              static_cast<unsigned char>(message[static_cast<std::size_t>(at)]);
        at = col - 34;
        if (row == 9 && at >= 0 && at < static_cast<int>(prompt.size()))
          want.Char =
              static_cast<unsigned char>(prompt[static_cast<std::size_t>(at)]);
      } else if (inShadow) {
        want.Attr = ShadowAttr;
      }
      ASSERT_EQ(want, is) << message << ": column " << col << ", row " << row
                          << " holds '" << is.Char << "' in "
                          << static_cast<int>(is.Attr);
    }
  }
}

TEST_F(MessageBoxesTest, BoxesAreCentredOnTheirMessage) {
  struct Case {
    int Fatal;  // 0: the printer notice through ShowNotice
    int BoxLeft, BoxRight, TextCol;
  };
  // The 50-character notice fills columns 15 to 64 of a box from 13 to 67, which leaves two blanks
  // before it and three after.
  const Case cases[] = {{0, 13, 67, 15}, {1, 25, 56, 27}, {2, 19, 61, 21}};
  for (const Case& c : cases) {
    // FatalExit clears the screen, so the pattern and Before are set up again for each case.
    SetUp();
    KeyScript script(Keys({KeyEnter}));
    std::string message(
        c.Fatal == 0 ? PrinterNotice
                     : FatalMessageTable[static_cast<std::size_t>(c.Fatal)]);
    if (c.Fatal == 0) {
      ShowNotice(PrinterNotice);
      ExpectBox(KeyScript::Shown.at(0), Before, c.BoxLeft, c.BoxRight,
                c.TextCol, message, "Press Any Key");
      EXPECT_TRUE(Screen == Before) << "the notice leaves the screen as it was";
    } else {
      // A static local can be used in a lambda without a capture, which lets FatalExit get its
      // number.
      static int number;
      number = c.Fatal;
      EXPECT_EQ(0, RunUntilExit([] { FatalExit(number); }));
      ExpectBox(KeyScript::Shown.at(0), Before, c.BoxLeft, c.BoxRight,
                c.TextCol, message, "Press Enter");
    }
  }
}

TEST_F(MessageBoxesTest, EscOnANoticeEndsTheProgramOtherKeysGoOn) {
  // A mouse click is no key: the notice still waits for one.
  struct Case {
    KeyWord First;
    KeyWord Second;
    bool Ends;
    std::size_t NoticeWaits;
  };
  const Case cases[] = {
      {KeyEsc, KeyEnter, true, 1},  {KeyEnter, KeyEnter, false, 1},
      {0x2D78, KeyEnter, false, 1}, {0x3B00, KeyEnter, false, 1},
      {KeyMouse, KeyEsc, true, 2},  {KeyMouse, KeyEnter, false, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    KeyScript script(Keys({c.First, c.Second, KeyEnter}));
    int status = RunUntilExit([] { ShowNotice(PrinterNotice); });
    if (c.Ends) {
      EXPECT_EQ(0, status) << c.First;
      // One wait more than the notice's own, for the box that reports the abort: a click, then
      // Esc, then Enter makes three.
      ASSERT_EQ(c.NoticeWaits + 1, KeyScript::Shown.size()) << c.First;
      EXPECT_EQ("Program Aborted by User Depressing ESC",
                TextAt(KeyScript::Shown.back(), 21, 8, 38));
    } else {
      EXPECT_EQ(-1, status) << c.First;
      EXPECT_EQ(c.NoticeWaits, KeyScript::Shown.size()) << c.First;
      EXPECT_TRUE(Screen == Before) << c.First;
    }
  }
}

TEST_F(MessageBoxesTest, FatalExitWaitsForAKeyNotAClick) {
  KeyScript script(Keys({KeyMouse, 0x1E61}));
  EXPECT_EQ(0, RunUntilExit([] { FatalExit(1); }));
  EXPECT_TRUE(KeyScript::AllRead());
  EXPECT_EQ(2u, KeyScript::Shown.size());
}

TEST_F(MessageBoxesTest, FatalExitBeepsWaitsClearsAndShowsTheCursor) {
  KeyScript script(Keys({0x1E61}));
  RecordTones();
  EXPECT_EQ(0, RunUntilExit([] { FatalExit(1); }));
  const std::vector<std::pair<int, int>> wantTones = {{800, 150}, {600, 100}};
  EXPECT_EQ(wantTones, Tones::Played);
  EXPECT_EQ(0u, Tones::ScreensShownBefore) << "the tones come before the wait";
  EXPECT_TRUE(KeyScript::AllRead());
  for (const Cell& cell : Screen)
    ASSERT_EQ((Cell{' ', 0x07}), cell);
  EXPECT_TRUE(CursorVisible);
}

}  // namespace
