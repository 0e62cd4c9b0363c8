#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/PageLayout.h"
#include "platform/GrowingArray.h"
#include "platform/KeyWords.h"

/// The printer target that shows the pages in the page viewer. A file of
/// this name is named with a directory, "./:screen".
constexpr std::string_view ViewerTarget = ":screen";

/// True when the printer target is the page viewer (set at start-up).
extern bool ViewerIsPrinter;
/// Printed pages kept for the viewer: they grow to the size of every report
/// of a check, and are given back to the system when emptied.
using PageBytes = GrowingArray<char>;
/// The bytes `pages` holds.
inline std::string_view PagesText(const PageBytes& pages) {
  return {pages.data(), pages.size()};
}
/// The pages printed by the current check so far; ReleaseRun frees them.
/// While the viewer is open they are its Pages.
extern PageBytes CheckPages;
/// How much of CheckPages the viewer has shown.
extern std::size_t CheckPagesShown;

/// Where the viewer's parts stand: page lines on rows 2 to 23 (row 24 stays
/// body colour, so a 24-row terminal loses nothing), the key line on 25. On
/// a terminal taller than 25 rows the viewer fills it: its page lines on
/// every row from 2 to the one above the last, the key line on the last.
constexpr int ViewerTitleRow = 1;
constexpr int ViewerTopRow = 2;
constexpr int ViewerRows = 22;
constexpr int ViewerKeyRow = 25;
/// The longest search text taken.
constexpr std::size_t MaxSearchLength = 60;

/// The whole state of one showing of the viewer.
struct PageViewerRecord {
  PageBytes Pages;  ///< The bytes Layout lays out.
  PageLayoutRecord Layout;
  std::size_t Top = 0;            ///< The line on the first page row.
  std::size_t Rows = ViewerRows;  ///< Page rows in view.
  bool Typing = false;            ///< The key line takes a search text.
  bool TypingBackward = false;    ///< It was opened by "?", not "/".
  std::string Typed;              ///< The search text being typed.
  std::string SearchText;         ///< The last search text.
  bool SearchBackward = false;    ///< The last search went backward ("?").
  std::optional<PageHit> Hit;     ///< Where SearchText was found last.
  std::string Message;            ///< On the key line until the next key.
  std::string Count;              ///< Digits typed before "g", "G" or "%".
  bool HelpShown = false;         ///< "h" or F1: the box of every key.
  bool SaveAsked = false;         ///< "S": the run loop asks for a name.
  bool Closed = false;            ///< Esc or "Q".
};

/// One line of the help box: the keys that do one thing, and what.
struct ViewerHelpLine {
  std::string Keys;  ///< Their names, joined by ", ".
  std::string_view Text;
};
/// Every key of the viewer, one line for each thing they do, in the order
/// of the key table (which the manual page's list follows too).
std::vector<ViewerHelpLine> ViewerHelpLines();

/// The viewer's and the save box's own attributes for one scheme; the rest
/// are ColorScheme's.
struct ViewerColorsRecord {
  unsigned char Rule;      ///< The page-break rules.
  unsigned char Hit;       ///< The search hit.
  unsigned char Field;     ///< The save box's name being typed.
  unsigned char Offered;   ///< The offered name, which typing replaces.
  unsigned char OtherHit;  ///< The other places of the search text in view.
  unsigned char HelpBox;   ///< The box of every key.
  unsigned char SaveBox;   ///< The save box, told from the page behind it.
  unsigned char Caret;     ///< The cell of the save box's caret.
};
/// The attributes for `schemeLetter` ('C' or 'B'; any other gives 'C').
const ViewerColorsRecord& ViewerColorsFor(char schemeLetter);

/// Keeps `bytes` of the printer stream in CheckPages (the viewer target).
void TakeCheckPages(std::string_view bytes);
/// Empties CheckPages and frees their memory; nothing is shown yet.
void ResetCheckPages();

/// Keeps `pages` in the viewer, lays them out and starts at the first line
/// of the page that byte `firstNew` is printed on.
void OpenPageViewer(PageViewerRecord& viewer, PageBytes pages,
                    std::size_t firstNew);
/// The same with a copy of `pages`.
void OpenPageViewer(PageViewerRecord& viewer, std::string_view pages,
                    std::size_t firstNew);
/// Acts on one key word; draws nothing.
void PageViewerKey(PageViewerRecord& viewer, KeyWord key);
/// The page rows of the view on a terminal of `terminalRows` rows.
std::size_t ViewerRowsFor(int terminalRows);
/// The page of the line at the top of the view, from 1.
int ViewerPage(const PageViewerRecord& viewer);
/// The text of the key line: the main keys (or the search line, or a
/// message, cut at its end when long), then where the view is at its right
/// end: "Page N of M" for the page of the last line shown, "Pages A-B of M"
/// when the view spans pages, and the share of the report above the
/// view's end.
std::string ViewerKeyLine(const PageViewerRecord& viewer);

/// Draws the viewer over the whole screen in the colours of the scheme.
void DrawPageViewer(const PageViewerRecord& viewer);

/// With the viewer as the printer target: shows the pages of this check,
/// from the first printed since they were last shown, until Esc or "Q".
/// Does nothing for any other target.
void ShowCheckPages();
