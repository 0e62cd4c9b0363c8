/*
 * Keeps the text screen as an array of character cells in memory and draws on it. Drawing ends in
 * CellRef, which picks TallScreen's rows while it has any and Screen otherwise, so the same
 * primitives serve both. CellRef does not check its position: WriteAt and ClipBox cut off what
 * lies outside first. Save slots copy Screen itself and do nothing until AllocScreenSlots has
 * enabled them.
 */
#include "screen/Screen.h"

#include <algorithm>
#include <string>

ScreenImage Screen{};
std::array<bool, MaxScreenSlot + 1> ScreenSlotAllocated{};
std::array<ScreenImage, MaxScreenSlot + 1> ScreenSlots{};
TextColorsRecord TextColors{};
bool CursorVisible = true;
TallScreenRecord TallScreen;

namespace {

// The rows the primitives draw on.
int CanvasHeight() {
  return TallScreen.Rows > 0 ? TallScreen.Rows : ScreenHeight;
}

Cell& CellRef(int col, int row) {
  auto at = static_cast<std::size_t>((row - 1) * ScreenWidth + (col - 1));
  return TallScreen.Rows > 0 ? TallScreen.Cells[at] : Screen[at];
}

bool SlotUsable(int slot) {
  return slot >= 0 && slot <= MaxScreenSlot &&
         ScreenSlotAllocated[static_cast<std::size_t>(slot)];
}

// Clips a rectangle to the screen; false when nothing of it is visible.
bool ClipBox(int& left, int& top, int& right, int& bottom) {
  left = std::max(left, 1);
  top = std::max(top, 1);
  right = std::min(right, ScreenWidth);
  bottom = std::min(bottom, CanvasHeight());
  return left <= right && top <= bottom;
}

}  // namespace

// A later call clears slots 0 to `highest` again, so screens saved in them are lost; a negative
// `highest` does nothing.
void AllocScreenSlots(int highest) {
  highest = std::min(highest, MaxScreenSlot);
  for (int slot = 0; slot <= highest; ++slot) {
    ScreenSlotAllocated[static_cast<std::size_t>(slot)] = true;
    ScreenSlots[static_cast<std::size_t>(slot)].fill(Cell{0, 0});
  }
}

void SaveScreen(int slot) {
  if (SlotUsable(slot))
    ScreenSlots[static_cast<std::size_t>(slot)] = Screen;
}

void RestoreScreen(int slot) {
  if (SlotUsable(slot))
    Screen = ScreenSlots[static_cast<std::size_t>(slot)];
}

void UseTallScreen(int rows, unsigned char attr) {
  rows = std::max(rows, 0);
  // The same height keeps the rows and ignores `attr`; a new height discards their contents.
  if (rows == TallScreen.Rows)
    return;
  TallScreen.Rows = rows;
  TallScreen.Cells.assign(static_cast<std::size_t>(rows * ScreenWidth),
                          Cell{' ', attr});
}

void WriteAt(std::string_view text, int col, int row, unsigned char attr) {
  if (row < 1 || row > CanvasHeight())
    return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int c = col + static_cast<int>(i);
    if (c > ScreenWidth)
      break;
    if (c < 1)
      continue;
    CellRef(c, row) = Cell{static_cast<unsigned char>(text[i]), attr};
  }
}

void WriteCentered(int left, int right, int row, unsigned char attr,
                   std::string_view text) {
  // Both halves round down: 10 characters between columns 1 and 80 start at 1 + 39 - 5 = 35.
  int start = left + (right - left) / 2 - static_cast<int>(text.size()) / 2;
  WriteAt(text, start, row, attr);
}

void ClearBox(int left, int top, int right, int bottom, unsigned char attr) {
  if (!ClipBox(left, top, right, bottom))
    return;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col)
      CellRef(col, row) = Cell{' ', attr};
  }
}

void PaintShadow(int left, int top, int right, int bottom, unsigned char attr) {
  if (!ClipBox(left, top, right, bottom))
    return;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col)
      CellRef(col, row).Attr = attr;
  }
}

void SetTextColors(int background, int foreground) {
  // Three bits keep the background out of the blink bit; the foreground is not masked, so
  // TextAttribute can still see 16 or more.
  TextColors.Background = static_cast<unsigned char>(background & 0x07);
  TextColors.Foreground = static_cast<unsigned char>(foreground);
}

// Background 1 and foreground 20 give 0x04 | 0x10 | 0x80 = 0x94.
unsigned char TextAttribute() {
  unsigned attr = (TextColors.Foreground & 0x0Fu) |
                  (static_cast<unsigned>(TextColors.Background) << 4);
  if (TextColors.Foreground >= 16)
    attr |= 0x80u;
  return static_cast<unsigned char>(attr);
}

void ClearScreen() {
  ClearBox(1, 1, ScreenWidth, ScreenHeight, TextAttribute());
}

std::string_view RowText(int row) {
  // Static, so the returned view still has its characters after the function ends.
  static std::string text;
  text.clear();
  if (row < 1 || row > ScreenHeight)
    return text;
  for (int col = 1; col <= ScreenWidth; ++col) {
    text.push_back(static_cast<char>(CellAt(col, row).Char));
  }
  return text;
}

// `right` must not be less than `left`, as the corners are set on a line of right - left + 1
// characters. WriteAt clips the pieces, so an edge outside the screen is left out.
void DrawFrame(int left, int top, int right, int bottom, unsigned char attr) {
  constexpr char Horizontal = '\xCD';
  constexpr char Vertical = '\xBA';
  std::string line(static_cast<std::size_t>(right - left + 1), Horizontal);
  line.front() = '\xC9';
  line.back() = '\xBB';
  WriteAt(line, left, top, attr);
  line.front() = '\xC8';
  line.back() = '\xBC';
  WriteAt(line, left, bottom, attr);
  for (int row = top + 1; row < bottom; ++row) {
    WriteAt(std::string_view(&Vertical, 1), left, row, attr);
    WriteAt(std::string_view(&Vertical, 1), right, row, attr);
  }
}
