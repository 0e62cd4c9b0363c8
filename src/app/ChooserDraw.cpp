/*
 * Paints the chooser from a ChooserRecord, which it reads but never changes, redrawing the whole
 * dialog on each call. DrawChooser works from back to front: shadow, cleared box and frame, then
 * the field, lists, messages and buttons, and last the help window on top. Colours come from one
 * table row picked by the scheme letter. Positions come from the same constants the mouse handling
 * tests against, so what is drawn and what can be clicked move together. List names and the
 * directory are converted from UTF-8 to code page 437, one byte to a screen cell, before they are
 * cut to width.
 */
#include "app/ChooserDraw.h"

#include <string>
#include <string_view>

#include "screen/ColorScheme.h"
#include "screen/Screen.h"
#include "util/CodePage437.h"
#include "util/Strings.h"

namespace {

struct SchemeColors {
  char Letter;
  ChooserColorsRecord Colors;
};
// The first row doubles as the fallback for an unknown letter, so 'C' has to stay first. Each row
// lists its groups in the member order of ChooserColorsRecord.
constexpr SchemeColors ChooserColorTable[] = {
    {'C',
     {{0x1F, 0x1F, 0x1B, 0x1B},
      {0x3F, 0x3F, 0x3F, 0x3F},
      {0x30, 0x30, 0x0F, 0x4F},
      {0x30, 0x30, 0x1E, 0x1E},
      {0x4F, 0x4E, 0x4E, 0x4F}}},
    {'B',
     {{0x70, 0x70, 0x70, 0x70},
      {0x70, 0x70, 0x70, 0x70},
      {0x0F, 0x0F, 0x70, 0x4F},
      {0x0F, 0x0F, 0x1E, 0x1E},
      {0x0F, 0x0F, 0x07, 0x70}}},
};

constexpr std::string_view HelpLines[] = {
    "Enter a filename (or file mask) in the Name ",
    "box, or TAB to the file list and select a",
    "file from the list by pressing Enter or ",
    "double clicking the mouse.",
    "",
    "To change directories, TAB to the Directories",
    "list and select one.",
    "",
};
constexpr int HelpLeft = 16;
constexpr int HelpTop = 6;
constexpr int HelpRight = 65;
// The help text sets the height: 8 lines below the top border at row 6 fill rows 7 to 14, and the
// bottom border falls on row 15.
constexpr int HelpBottom = HelpTop + static_cast<int>(std::size(HelpLines)) + 1;
constexpr int HelpTextCol = 18;

// Code page 437 marks the lists use.
constexpr char FocusMark = '\x10';
constexpr char MoreAbove = '\x18';
constexpr char MoreBelow = '\x19';
constexpr std::size_t DirLineWidth = 40;

// Gives exactly `width` characters, cut or padded, so a row gets its colour across its full width.
std::string Fit(std::string_view text, std::size_t width) {
  return PadRight(text.substr(0, width), width);
}

void DrawNameField(const ChooserRecord& chooser,
                   const ChooserColorsRecord& colors) {
  bool focused = chooser.Focus == ChooserFocus::NameField;
  std::size_t width = static_cast<std::size_t>(ChooserNameFieldWidth);
  // Scroll so the caret always has a cell of its own.
  std::size_t first = chooser.Caret >= width ? chooser.Caret - width + 1 : 0;
  std::string_view shown = std::string_view(chooser.Name).substr(first);
  // Written without conversion: the Name field already holds code page 437, unlike the names in
  // the lists.
  WriteAt(Fit(shown, width), ChooserNameFieldCol, ChooserNameRow,
          colors.NameField[focused ? 1 : 0]);
  if (focused) {
    // The caret's cell within the field. For a caret at 40 in a field of 34, `first` is 7 and the
    // cell is 33, the last one. At the end of the text there is no character under it, so a blank
    // is drawn in the caret colour.
    std::size_t at = chooser.Caret - first;
    char under = at < shown.size() ? shown[at] : ' ';
    WriteAt(std::string_view(&under, 1),
            ChooserNameFieldCol + static_cast<int>(at), ChooserNameRow,
            colors.NameField[2]);
  }
}

void DrawList(const ChooserList& list, bool focused, int col, bool asDirs,
              std::string_view emptyText, const ChooserColorsRecord& colors) {
  std::size_t width = static_cast<std::size_t>(ChooserListWidth);
  unsigned char itemAttr = colors.Lists[focused ? 1 : 0];
  unsigned char selectedAttr = colors.Lists[focused ? 3 : 2];
  for (int r = 0; r < ChooserListRows; ++r) {
    std::size_t at = list.Top + static_cast<std::size_t>(r);
    std::string text;
    unsigned char attr = itemAttr;
    if (at < list.Items.size()) {
      // Converted before Fit cuts it, so the width counts screen cells and no UTF-8 sequence is
      // split.
      text = " " + Utf8ToCodePage437(list.Items[at]) + (asDirs ? "/" : "");
      if (at == list.Selected)
        attr = selectedAttr;
    } else if (at == 0) {
      // Index 0 lies past the items only in an empty list, so this text appears on the first row
      // alone; later rows without an item are blank.
      text = " " + std::string(emptyText);
    }
    WriteAt(Fit(text, width), col, ChooserListTopRow + r, attr);
  }
  // The marks are written after the rows, whose padding would otherwise cover them. For the file
  // list this is column 21 + 19 - 1 = 39, the column ClickList tests for scrolling.
  int markCol = col + ChooserListWidth - 1;
  if (list.Top > 0)
    WriteAt(std::string_view(&MoreAbove, 1), markCol, ChooserListTopRow,
            itemAttr);
  // No mark once the last item is in view: with 20 items and Top 11, 11 + 9 is not below 20.
  if (list.Top + static_cast<std::size_t>(ChooserListRows) <
      list.Items.size()) {
    WriteAt(std::string_view(&MoreBelow, 1), markCol,
            ChooserListTopRow + ChooserListRows - 1, itemAttr);
  }
}

void DrawButton(const ChooserButton& button, bool focused,
                const ChooserColorsRecord& colors) {
  unsigned char textAttr = colors.Buttons[focused ? 1 : 0];
  unsigned char hotAttr = colors.Buttons[focused ? 3 : 2];
  int col = button.Col;
  bool hot = false;
  for (char c : button.Label) {
    // A "~" switches the hot colour on or off and takes no cell, so `col` stays put: "   ~O~K   "
    // fills 8 cells, with the O in the fourth.
    if (c == '~') {
      hot = !hot;
      continue;
    }
    WriteAt(std::string_view(&c, 1), col++, ChooserButtonRow,
            hot ? hotAttr : textAttr);
  }
}

// A long directory keeps its end, where the user is.
std::string DirLine(const ChooserRecord& chooser) {
  std::string line = Utf8ToCodePage437(AddSlash(chooser.Dir) + chooser.Mask);
  // A line of 50 characters becomes "..." and its last 37, which makes 40 again and keeps the mask
  // in sight.
  if (line.size() > DirLineWidth)
    line = "..." + line.substr(line.size() - (DirLineWidth - 3));
  return line;
}

struct FocusMarkPlace {
  ChooserFocus Focus;
  int Col;
  int Row;
};
// The buttons are missing here because DrawChooser marks them in its own loop, from each button's
// column.
constexpr FocusMarkPlace FocusMarkPlaces[] = {
    {ChooserFocus::NameField, ChooserNameLabelCol - 1, ChooserNameRow},
    {ChooserFocus::FileList, ChooserFileListCol - 1, ChooserListLabelRow},
    {ChooserFocus::DirList, ChooserDirListCol - 1, ChooserListLabelRow},
};

// The shadow is painted first, two columns right and one row down, so that the box then covers all
// of it but the edge.
void DrawHelp(const ChooserColorsRecord& colors) {
  PaintShadow(HelpLeft + 2, HelpTop + 1, HelpRight + 2, HelpBottom + 1,
              ShadowAttr);
  ClearBox(HelpLeft, HelpTop, HelpRight, HelpBottom, colors.HelpWindow[0]);
  DrawFrame(HelpLeft, HelpTop, HelpRight, HelpBottom, colors.HelpWindow[0]);
  WriteCentered(HelpLeft, HelpRight, HelpTop, colors.HelpWindow[1],
                " File Load Help ");
  int row = HelpTop + 1;
  for (std::string_view line : HelpLines)
    WriteAt(line, HelpTextCol, row++, colors.HelpWindow[2]);
}

}  // namespace

// The reference points into a table that lasts as long as the program, so callers may keep it.
const ChooserColorsRecord& ChooserColorsFor(char schemeLetter) {
  for (const SchemeColors& scheme : ChooserColorTable) {
    if (scheme.Letter == schemeLetter)
      return scheme.Colors;
  }
  return ChooserColorTable[0].Colors;
}

void DrawChooser(const ChooserRecord& chooser) {
  const ChooserColorsRecord& colors =
      ChooserColorsFor(ColorScheme.SchemeLetter);
  unsigned char body = colors.Window[0];
  PaintShadow(ChooserLeft + 2, ChooserTop + 1, ChooserRight + 2,
              ChooserBottom + 1, ShadowAttr);
  ClearBox(ChooserLeft, ChooserTop, ChooserRight, ChooserBottom, body);
  DrawFrame(ChooserLeft, ChooserTop, ChooserRight, ChooserBottom, body);
  WriteCentered(ChooserLeft, ChooserRight, ChooserTop, colors.Window[1],
                " Choose a file ");

  WriteAt("Name:", ChooserNameLabelCol, ChooserNameRow, colors.Window[2]);
  DrawNameField(chooser, colors);
  WriteAt("Files:", ChooserFileListCol, ChooserListLabelRow, colors.Window[2]);
  WriteAt("Directories:", ChooserDirListCol, ChooserListLabelRow,
          colors.Window[2]);
  DrawList(chooser.Files, chooser.Focus == ChooserFocus::FileList,
           ChooserFileListCol, false, "No Files", colors);
  DrawList(chooser.Dirs, chooser.Focus == ChooserFocus::DirList,
           ChooserDirListCol, true, "", colors);
  WriteAt(DirLine(chooser), ChooserFileListCol, ChooserDirLineRow,
          colors.Window[3]);
  // Without a message the row stays blank from ClearBox, which also removes the message of the
  // previous drawing.
  if (!chooser.Message.empty()) {
    WriteAt(chooser.Message.substr(0, DirLineWidth), ChooserFileListCol,
            ChooserMessageRow, colors.NameField[3]);
  }
  for (const ChooserButton& button : ChooserButtons) {
    bool focused = chooser.Focus == button.Focus;
    DrawButton(button, focused, colors);
    if (focused)
      WriteAt(std::string_view(&FocusMark, 1), button.Col - 1, ChooserButtonRow,
              body);
  }
  for (const FocusMarkPlace& place : FocusMarkPlaces) {
    if (place.Focus == chooser.Focus)
      WriteAt(std::string_view(&FocusMark, 1), place.Col, place.Row, body);
  }
  // Drawn last because the help window overlaps the fields and lists already painted.
  if (chooser.HelpShown)
    DrawHelp(colors);
}
