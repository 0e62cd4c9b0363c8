/*
 * Checks the dialog that offers the choices after errors were found: its text, colours and shadow,
 * and which keys it answers. ErrorCount is set before each call, as the dialog takes its count
 * line from it. The keys come from a KeyScript, whose Shown images hold the dialog as drawn,
 * because OutcomeDialog puts the old screen back before it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DialogSupport.h"
#include "app/OutcomeDialog.h"
#include "app/ScriptedKeys.h"
#include "check/ErrorReport.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"

namespace {

class OutcomeDialogTest : public testing::Test {
 protected:
  ExitGuard Guard;
  void SetUp() override {
    ColorScheme = {};
    AllocScreenSlots(1);
    Screen.fill(Cell{'.', 0x30});
    Before = Screen;
  }
  void TearDown() override { ResetErrorReport(); }
  ScreenImage Before{};
};

TEST_F(OutcomeDialogTest, CountLineIsCentredInTheBox) {
  struct Case {
    std::int32_t Errors;
    const char* Line;
    int Col;
  };
  // Half the free width of the 61 columns goes on the left, rounded down: 23 characters leave 38,
  // so the line starts at 10 + 19 = 29; 24 leave 37, so it starts at 10 + 18 = 28.
  const Case cases[] = {{1, "1 critical error found.", 29},
                        {2, "2 critical errors found.", 28},
                        {12, "12 critical errors found.", 28}};
  for (const Case& c : cases) {
    SetUp();
    ErrorCount = c.Errors;
    KeyScript script(Keys({KeyEnter}));
    OutcomeDialog();
    const ScreenImage& shown = KeyScript::Shown.at(0);
    std::string line = c.Line;
    std::string row17 =
        std::string(static_cast<std::size_t>(c.Col - 10), ' ') + line;
    row17 += std::string(61 - row17.size(), ' ');
    EXPECT_EQ(row17, TextAt(shown, 10, 17, 61)) << c.Errors;
    EXPECT_EQ("   To print details, press ENTER, to edit INI file press E,  ",
              TextAt(shown, 10, 18, 61));
    EXPECT_EQ("            or press ESC to go to file dialog box.           ",
              TextAt(shown, 10, 19, 61));
    // Goes one cell beyond box and shadow on each side, so that a box drawn too large is caught.
    for (int row = 15; row <= 22; ++row) {
      for (int col = 9; col <= 73; ++col) {
        bool inBox = col >= 10 && col <= 70 && row >= 16 && row <= 20;
        bool inShadow = col >= 12 && col <= 72 && row >= 17 && row <= 21;
        unsigned char want = inBox      ? ColorScheme.BoxAttr
                             : inShadow ? ShadowAttr
                                        : 0x30;
        ASSERT_EQ(want, AttrAt(shown, col, row))
            << "column " << col << ", row " << row;
        // The shadow changes colours only, so its cells must still hold the fill character.
        if (!inBox) {
          ASSERT_EQ('.', TextAt(shown, col, row, 1)[0]);
        }
      }
    }
    EXPECT_TRUE(Screen == Before) << "the dialog leaves the screen as it was";
  }
}

TEST_F(OutcomeDialogTest, TakesOnlyItsFourKeys) {
  struct Case {
    std::vector<ScriptedInput> Keys;
    OutcomeChoice Want;
  };
  const Case cases[] = {
      {{{KeyEnter}}, OutcomeChoice::PrintDetails},
      {{{KeyEsc}}, OutcomeChoice::NextFile},
      {{{KeyUpperE}}, OutcomeChoice::EditFile},
      {{{KeyLowerE}}, OutcomeChoice::EditFile},
      // Letters, function and cursor keys, Tab, Space, a key word no key
      // gives, and Ctrl-M (Enter's character with another scan code).
      {{{0x2D78},
        {0x3B00},
        {KeyTab},
        {0x3920},
        {KeyUp},
        {0x0000},
        {0x320D},
        {KeyLowerE}},
       OutcomeChoice::EditFile},
  };
  for (const Case& c : cases) {
    SetUp();
    ErrorCount = 3;
    KeyScript script(c.Keys);
    EXPECT_EQ(c.Want, OutcomeDialog()) << c.Keys.size() << " keys";
    // Every key was needed: in the last case the dialog went on past seven ignored keys and ended
    // at the eighth.
    EXPECT_TRUE(KeyScript::AllRead());
    // An ignored key leaves no sign: every wait shows the same screen.
    for (const ScreenImage& shown : KeyScript::Shown)
      EXPECT_TRUE(shown == KeyScript::Shown.front());
    EXPECT_TRUE(Screen == Before);
  }
}

}  // namespace
