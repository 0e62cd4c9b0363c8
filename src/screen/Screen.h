#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

/// One character cell of the text screen: a code page 437 byte and its
/// attribute (background in the high four bits, bit 7 blinks; foreground low).
struct Cell {
  unsigned char Char = ' ';
  unsigned char Attr = 0x07;
  bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 2 && std::is_trivially_copyable_v<Cell>);

constexpr int ScreenWidth = 80;
constexpr int ScreenHeight = 25;
constexpr int MaxScreenSlot = 20;
using ScreenImage = std::array<Cell, ScreenWidth * ScreenHeight>;

/// What the user sees, row by row; the terminal presents it before every
/// wait for a key.
extern ScreenImage Screen;
/// Whether a save slot was allocated, by slot number 0..20.
extern std::array<bool, MaxScreenSlot + 1> ScreenSlotAllocated;
/// The save slots; only allocated ones are used.
extern std::array<ScreenImage, MaxScreenSlot + 1> ScreenSlots;

/// The page viewer's rows on a terminal taller than the screen: 80 columns
/// by Rows, Rows 0 while the 80x25 Screen is shown. While Rows is not 0 the
/// drawing primitives draw here, and the terminal shows these rows, from
/// its top row, instead of Screen.
struct TallScreenRecord {
  int Rows = 0;
  std::vector<Cell> Cells;
};
extern TallScreenRecord TallScreen;
/// From now on the primitives draw on TallScreen, `rows` rows of blanks in
/// `attr` (kept as they are when it has that many rows already); 0 goes
/// back to Screen.
void UseTallScreen(int rows, unsigned char attr = 0x07);

/// Allocates slots 0..`highest` (at most 20) and clears each to zeros.
void AllocScreenSlots(int highest);
/// Copies the whole screen into `slot`. An unallocated slot is ignored.
void SaveScreen(int slot);
/// Copies `slot` back to the screen. An unallocated slot is ignored.
void RestoreScreen(int slot);

// Positions are 1-based columns and rows. Drawing is clipped to the 80x25
// screen (or to TallScreen while it is in use), so a wrong coordinate can
// never write outside the buffer.

/// Writes `text` from column `col`, row `row` on, each cell in `attr`.
void WriteAt(std::string_view text, int col, int row, unsigned char attr);
/// Writes `text` centred between columns `left` and `right`: it starts at
/// left + (right - left) / 2 - length / 2.
void WriteCentered(int left, int right, int row, unsigned char attr,
                   std::string_view text);
/// Blanks the rectangle with blanks in `attr`.
void ClearBox(int left, int top, int right, int bottom, unsigned char attr);
/// Draws a code page 437 double-line frame on the rectangle's edges.
void DrawFrame(int left, int top, int right, int bottom, unsigned char attr);
/// Sets the attribute of every cell of the rectangle; characters stay.
void PaintShadow(int left, int top, int right, int bottom, unsigned char attr);

/// The console's text colours, used by ClearScreen.
struct TextColorsRecord {
  unsigned char Background = 0;  ///< 0..7
  unsigned char Foreground = 7;  ///< 0..15; 16 or more sets the blink bit.
};
extern TextColorsRecord TextColors;
/// Sets the console's text colours.
void SetTextColors(int background, int foreground);
/// The attribute that SetTextColors gives.
unsigned char TextAttribute();
/// Blanks the whole screen in the text colours.
void ClearScreen();

/// The cell at 1-based `col`, `row` (tests and the terminal read it).
inline const Cell& CellAt(int col, int row) {
  return Screen[static_cast<std::size_t>((row - 1) * ScreenWidth + (col - 1))];
}
/// The 80 characters of `row` (for tests); valid until the next call.
std::string_view RowText(int row);

/// Whether the cursor is shown; the terminal follows this flag.
extern bool CursorVisible;
