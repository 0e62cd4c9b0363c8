/*
 * Paints one whole frame of the viewer from a record it never changes, so it can be called again
 * after each key or resize. The colours come from the scheme letter, then the title bar, the page
 * rows and the key line are drawn, and the help box goes last because it covers page rows. Search
 * hits are painted over page text already written, so each line's text must come before its marks.
 */
#include <string>
#include <string_view>

#include "app/PageViewer.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"
#include "util/Strings.h"

namespace {

struct SchemeViewerColors {
  char Letter;
  ViewerColorsRecord Colors;
};
// The eight values follow the field order of ViewerColorsRecord, so a field moved there must move
// here too. 'C' has to stay first, as ViewerColorsFor falls back to row 0.
constexpr SchemeViewerColors ViewerColorTable[] = {
    {'C', {0x30, 0x1E, 0x1F, 0x1E, 0x60, 0x1F, 0x5F, 0x71}},
    {'B', {0x70, 0x70, 0x0F, 0x07, 0x0F, 0x70, 0x70, 0x70}},
};

// Marks every place of the search text on page line `at`, shown at `row`;
// the current hit stronger than the others, as pagers mark them.
void MarkHits(const PageViewerRecord& viewer, const PageLine& line,
              std::size_t at, int row, const ViewerColorsRecord& colors) {
  std::size_t length = viewer.SearchText.size();
  if (length == 0 || line.Rule || line.Text.size() < length)
    return;
  std::string text = UpperCase(line.Text);
  std::string wanted = UpperCase(viewer.SearchText);
  // Moving on by one column, not by the length, marks overlapping places too: "aa" in "aaa" is
  // found at columns 0 and 1. Columns count from 0 here and from 1 on the screen.
  for (std::size_t col = text.find(wanted); col != std::string::npos;
       col = text.find(wanted, col + 1)) {
    bool current =
        viewer.Hit && viewer.Hit->Line == at && viewer.Hit->Col == col;
    WriteAt(std::string_view(line.Text).substr(col, length),
            static_cast<int>(col) + 1, row,
            current ? colors.Hit : colors.OtherHit);
  }
}

// The box of every key, over the middle of the page rows.
void DrawHelpBox(const ViewerColorsRecord& colors) {
  std::vector<ViewerHelpLine> lines = ViewerHelpLines();
  constexpr int Left = 7;
  constexpr int Right = 74;
  constexpr int KeysWidth = 16;
  int top = ViewerTopRow + 1;
  // The 17 help lines give rows 3 to 23, the last page row of the smallest view: text on 4 to 20,
  // the note on 22. Another line would push the frame past the page rows.
  int bottom = top + static_cast<int>(lines.size()) + 3;
  unsigned char attr = colors.HelpBox;
  ClearBox(Left, top, Right, bottom, attr);
  DrawFrame(Left, top, Right, bottom, attr);
  WriteCentered(Left, Right, top, attr, " Keys of the page viewer ");
  int row = top + 1;
  for (const ViewerHelpLine& line : lines) {
    WriteAt(line.Keys, Left + 2, row, attr);
    WriteAt(line.Text, Left + 3 + KeysWidth, row, attr);
    ++row;
  }
  WriteAt("N is a number typed first. Any key closes this box.", Left + 2,
          row + 1, attr);
}

}  // namespace

const ViewerColorsRecord& ViewerColorsFor(char schemeLetter) {
  for (const SchemeViewerColors& scheme : ViewerColorTable) {
    if (scheme.Letter == schemeLetter)
      return scheme.Colors;
  }
  return ViewerColorTable[0].Colors;
}

void DrawPageViewer(const PageViewerRecord& viewer) {
  const ViewerColorsRecord& colors = ViewerColorsFor(ColorScheme.SchemeLetter);
  unsigned char body = ColorScheme.BodyAttr;
  unsigned char bar = ColorScheme.BarAttr;
  // On a taller terminal the viewer fills it, its key line the last row.
  int keyRow = ViewerKeyRow;
  // For 40 terminal rows, Rows is 38 and the key line lands on row 40. With the usual 22 rows it
  // stays on 25, leaving row 24 blank.
  if (viewer.Rows > static_cast<std::size_t>(ViewerRows)) {
    keyRow = ViewerTopRow + static_cast<int>(viewer.Rows);
    UseTallScreen(keyRow, body);
  } else {
    UseTallScreen(0);
  }
  ClearBox(1, ViewerTitleRow, ScreenWidth, ViewerTitleRow, bar);
  WriteAt("Check INI File - Tarnwell Labs Inc.", 23, ViewerTitleRow, bar);
  ClearBox(1, ViewerTopRow, ScreenWidth, keyRow - 1, body);
  const PageLineList& lines = viewer.Layout.Lines;
  for (int r = 0; r < static_cast<int>(viewer.Rows); ++r) {
    std::size_t at = viewer.Top + static_cast<std::size_t>(r);
    if (at >= lines.size())
      break;
    PageLine line = lines[at];
    int row = ViewerTopRow + r;
    WriteAt(line.Text, 1, row, line.Rule ? colors.Rule : body);
    MarkHits(viewer, line, at, row, colors);
  }
  WriteAt(ViewerKeyLine(viewer), 1, keyRow, bar);
  if (viewer.HelpShown)
    DrawHelpBox(colors);
}
