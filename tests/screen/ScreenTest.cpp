/*
 * Draws into the shared 80 by 25 cell image Screen and reads it back through CellAt, whose column
 * and row start at 1. The tests share that image and the save slots, so each one paints the whole
 * screen before it writes text.
 */
#include <gtest/gtest.h>

#include "screen/Screen.h"

TEST(WriteCentered, StartsAtTheComputedColumn) {
  ClearBox(1, 1, 80, 25, 0x07);
  // The middle of 10 to 70 is 40, and half of 24 is 12, so the text runs from column 28 to 51 with
  // a blank on either side.
  WriteCentered(10, 70, 17, 0x5F, std::string(24, 'x'));
  EXPECT_EQ(' ', CellAt(27, 17).Char);
  EXPECT_EQ('x', CellAt(28, 17).Char);
  EXPECT_EQ(0x5F, CellAt(28, 17).Attr);
  EXPECT_EQ('x', CellAt(51, 17).Char);
  EXPECT_EQ(' ', CellAt(52, 17).Char);
}

TEST(PaintShadow, ChangesAttributesOnly) {
  ClearBox(1, 1, 80, 25, 0x70);
  WriteAt("shadowed text", 7, 5, 0x70);
  ScreenImage before = Screen;
  PaintShadow(7, 5, 77, 14, 0x07);
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      bool inside = col >= 7 && col <= 77 && row >= 5 && row <= 14;
      // The image is stored row by row from index 0: column 7 of row 5 is at 4 x 80 + 6 = 326.
      const Cell& was =
          before[static_cast<std::size_t>((row - 1) * 80 + col - 1)];
      EXPECT_EQ(was.Char, CellAt(col, row).Char);
      EXPECT_EQ(inside ? 0x07 : was.Attr, CellAt(col, row).Attr);
    }
  }
}

TEST(SaveScreen, RestoreGivesBackTheScreenExactly) {
  AllocScreenSlots(1);
  ClearBox(1, 1, 80, 25, 0x1F);
  WriteAt("keep me", 3, 3, 0x4E);
  ScreenImage before = Screen;
  SaveScreen(1);
  ClearBox(10, 10, 70, 20, 0x5F);
  WriteAt("box", 12, 12, 0x5F);
  RestoreScreen(1);
  EXPECT_TRUE(before == Screen);
}

TEST(AllocScreenSlots, StopsAtSlotTwenty) {
  // Clears flags an earlier test may have set, so that those found below come from this call.
  ScreenSlotAllocated.fill(false);
  AllocScreenSlots(25);
  for (int slot = 0; slot <= 20; ++slot) {
    EXPECT_TRUE(ScreenSlotAllocated[static_cast<std::size_t>(slot)]) << slot;
  }
  // Slot 20 keeps a screen; past it nothing is saved or restored (under
  // AddressSanitizer a write past the slots fails this test too).
  ClearBox(1, 1, 80, 25, 0x1F);
  WriteAt("slot twenty", 1, 1, 0x1F);
  ScreenImage saved = Screen;
  SaveScreen(20);
  SaveScreen(21);
  ClearBox(1, 1, 80, 25, 0x07);
  ScreenImage cleared = Screen;
  RestoreScreen(21);
  RestoreScreen(25);
  EXPECT_TRUE(cleared == Screen) << "slots past 20 restore nothing";
  RestoreScreen(20);
  EXPECT_TRUE(saved == Screen);
}

TEST(WriteAt, ClipsAtTheScreenEdges) {
  ClearBox(1, 1, 80, 25, 0x07);
  // Columns 78 to 80 take "abc" and the rest is dropped. Row 26 lies below the screen, and "yy"
  // from column -1 would end at column 0.
  WriteAt("abcdef", 78, 25, 0x07);
  WriteAt("zz", 1, 26, 0x07);
  WriteAt("yy", -1, 1, 0x07);
  EXPECT_EQ('a', CellAt(78, 25).Char);
  EXPECT_EQ('c', CellAt(80, 25).Char);
  EXPECT_EQ(' ', CellAt(1, 1).Char);
  EXPECT_EQ(' ', CellAt(2, 1).Char);
  // Past column 80 of a row nothing lands on the next row.
  WriteAt("abcdef", 78, 1, 0x07);
  EXPECT_EQ('c', CellAt(80, 1).Char);
  EXPECT_EQ(' ', CellAt(1, 2).Char);
  // A box that reaches past all four edges is cut to the screen, and its last cell is still
  // painted.
  ClearBox(-5, -5, 200, 200, 0x1F);
  EXPECT_EQ(0x1F, CellAt(80, 25).Attr);
}
