#include <string>
#include <string_view>

#include "app/PageViewer.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"

namespace {

struct SchemeViewerColors {
  char Letter;
  ViewerColorsRecord Colors;
};
constexpr SchemeViewerColors ViewerColorTable[] = {
    {'C', {0x30, 0x1E, 0x1F, 0x1E}},
    {'B', {0x70, 0x70, 0x70, 0x07}},
};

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
  ClearBox(1, ViewerTitleRow, ScreenWidth, ViewerTitleRow, bar);
  WriteAt("Check INI File - Tarnwell Labs Inc.", 23, ViewerTitleRow, bar);
  ClearBox(1, ViewerTopRow, ScreenWidth, ViewerKeyRow - 1, body);
  const std::vector<PageLine>& lines = viewer.Layout.Lines;
  for (int r = 0; r < ViewerRows; ++r) {
    std::size_t at = viewer.Top + static_cast<std::size_t>(r);
    if (at >= lines.size())
      break;
    const PageLine& line = lines[at];
    int row = ViewerTopRow + r;
    WriteAt(line.Text, 1, row, line.Rule ? colors.Rule : body);
    if (viewer.Hit && viewer.Hit->Line == at) {
      std::string_view hit = std::string_view(line.Text).substr(
          viewer.Hit->Col, viewer.SearchText.size());
      WriteAt(hit, static_cast<int>(viewer.Hit->Col) + 1, row, colors.Hit);
    }
  }
  WriteAt(ViewerKeyLine(viewer), 1, ViewerKeyRow, bar);
}
