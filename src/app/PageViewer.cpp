#include "app/PageViewer.h"

#include <algorithm>
#include <utility>

#include "app/SavePages.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "screen/Screen.h"
#include "util/Numbers.h"

bool ViewerIsPrinter = false;

namespace {

// Digits of the number typed before "g", "G" or "%".
constexpr std::size_t MaxCountDigits = 9;
// Lines the viewer moves for one step of the mouse wheel.
constexpr std::size_t WheelLines = 3;

}  // namespace
PageBytes CheckPages;
std::size_t CheckPagesShown = 0;

namespace {

// The lowest top line that still fills the view; a view opened lower (at a
// short last page) is not pulled back up by scrolling down.
std::size_t LowestTop(const PageViewerRecord& viewer) {
  std::size_t count = viewer.Layout.Lines.size();
  std::size_t rows = viewer.Rows;
  return std::max(count > rows ? count - rows : 0, viewer.Top);
}

void ScrollUp(PageViewerRecord& viewer, std::size_t lines) {
  viewer.Top = viewer.Top > lines ? viewer.Top - lines : 0;
}

void ScrollDown(PageViewerRecord& viewer, std::size_t lines) {
  viewer.Top = std::min(viewer.Top + lines, LowestTop(viewer));
}

void BringIntoView(PageViewerRecord& viewer, std::size_t line) {
  std::size_t rows = viewer.Rows;
  if (line < viewer.Top) {
    viewer.Top = line;
  } else if (line >= viewer.Top + rows) {
    std::size_t count = viewer.Layout.Lines.size();
    viewer.Top = std::min(line, count > rows ? count - rows : 0);
  }
}

bool Before(const PageHit& a, const PageHit& b) {
  return a.Line < b.Line || (a.Line == b.Line && a.Col < b.Col);
}

// Searches from the hit (or from the top of the view) in `forward`'s
// direction and shows the result, saying when the search went round.
void Search(PageViewerRecord& viewer, bool forward) {
  std::optional<PageHit> from = viewer.Hit;
  if (!from && (!forward || viewer.Top > 0))
    from =
        forward ? PageHit{viewer.Top - 1, PageColumns} : PageHit{viewer.Top, 0};
  viewer.Hit = FindInPages(viewer.Layout, viewer.SearchText, from, forward);
  if (viewer.Hit) {
    BringIntoView(viewer, viewer.Hit->Line);
    if (from &&
        (forward ? !Before(*from, *viewer.Hit) : !Before(*viewer.Hit, *from)))
      viewer.Message = forward ? "Search went past the end: from the top"
                               : "Search went past the start: from the end";
  } else if (!viewer.SearchText.empty()) {
    viewer.Message = "Not found: " + viewer.SearchText;
  }
}

void StartSearchLine(PageViewerRecord& viewer, bool backward) {
  viewer.Typing = true;
  viewer.TypingBackward = backward;
  viewer.Typed.clear();
}

void SearchLineKey(PageViewerRecord& viewer, KeyWord key) {
  if (key == KeyEsc) {
    viewer.Typing = false;
  } else if (key == KeyEnter) {
    viewer.Typing = false;
    viewer.SearchBackward = viewer.TypingBackward;
    // An empty text searches for the last one again.
    if (!viewer.Typed.empty()) {
      viewer.SearchText = viewer.Typed;
      viewer.Hit.reset();
    }
    Search(viewer, !viewer.SearchBackward);
  } else if (key == KeyBackspace) {
    if (!viewer.Typed.empty())
      viewer.Typed.pop_back();
  } else if (unsigned char c = TypedChar(key);
             c != 0 && viewer.Typed.size() < MaxSearchLength) {
    viewer.Typed += static_cast<char>(c);
  }
}

// The number typed before the key; 0 when none was.
std::size_t TypedCount(const PageViewerRecord& viewer) {
  std::size_t count = 0;
  for (char digit : viewer.Count)
    count = count * 10 + static_cast<std::size_t>(digit - '0');
  return count;
}

// Page `page` from its first line, the last page for a larger number.
void GoToPage(PageViewerRecord& viewer, std::size_t page) {
  const std::vector<std::size_t>& firsts = viewer.Layout.Lines.PageFirstLine;
  if (firsts.empty())
    return;
  page = std::clamp<std::size_t>(page, 1, firsts.size());
  viewer.Top = firsts[page - 1];
}

void GoToStart(PageViewerRecord& viewer) {
  if (viewer.Count.empty())
    viewer.Top = 0;
  else
    GoToPage(viewer, TypedCount(viewer));
}

void GoToEnd(PageViewerRecord& viewer) {
  if (viewer.Count.empty())
    viewer.Top = LowestTop(viewer);
  else
    GoToPage(viewer, TypedCount(viewer));
}

// That share of the report, in hundredths, above the top of the view (the
// end of the report for 100).
void GoToShare(PageViewerRecord& viewer) {
  std::size_t share = std::min<std::size_t>(TypedCount(viewer), 100);
  std::size_t count = viewer.Layout.Lines.size();
  std::size_t lowest = count > viewer.Rows ? count - viewer.Rows : 0;
  viewer.Top = std::min(count * share / 100, lowest);
}

void HalfUp(PageViewerRecord& viewer) {
  ScrollUp(viewer, viewer.Rows / 2);
}
void HalfDown(PageViewerRecord& viewer) {
  ScrollDown(viewer, viewer.Rows / 2);
}
void LineUp(PageViewerRecord& viewer) {
  ScrollUp(viewer, 1);
}
void LineDown(PageViewerRecord& viewer) {
  ScrollDown(viewer, 1);
}
void ScreenUp(PageViewerRecord& viewer) {
  ScrollUp(viewer, viewer.Rows);
}
void ScreenDown(PageViewerRecord& viewer) {
  ScrollDown(viewer, viewer.Rows);
}
void SearchForward(PageViewerRecord& viewer) {
  StartSearchLine(viewer, false);
}
void SearchBackward(PageViewerRecord& viewer) {
  StartSearchLine(viewer, true);
}
void NextHit(PageViewerRecord& viewer) {
  Search(viewer, !viewer.SearchBackward);
}
void HitBefore(PageViewerRecord& viewer) {
  Search(viewer, viewer.SearchBackward);
}
void AskToSave(PageViewerRecord& viewer) {
  viewer.SaveAsked = true;
}
void ShowHelp(PageViewerRecord& viewer) {
  viewer.HelpShown = true;
}
void Close(PageViewerRecord& viewer) {
  viewer.Closed = true;
}

constexpr std::string_view HelpLineBack = "One line back";
constexpr std::string_view HelpLineOn = "One line on";
constexpr std::string_view HelpScreenBack = "One screen back";
constexpr std::string_view HelpScreenOn = "One screen on";
constexpr std::string_view HelpHalfBack = "Half a screen back";
constexpr std::string_view HelpHalfOn = "Half a screen on";
constexpr std::string_view HelpStart = "The first page";
constexpr std::string_view HelpEnd = "The end of the last page";
constexpr std::string_view HelpPage = "Page number N (a page, not a line)";
constexpr std::string_view HelpShare = "N percent into the report";
constexpr std::string_view HelpFind =
    "Find going on; an empty text: the last again";
constexpr std::string_view HelpFindBack =
    "Find going back; an empty text: the last again";
constexpr std::string_view HelpNext = "The next hit, the way the search went";
constexpr std::string_view HelpBefore = "The hit before, the other way";
constexpr std::string_view HelpSave = "Save the pages of this check";
constexpr std::string_view HelpHelp = "This list of keys; any key closes it";
constexpr std::string_view HelpClose = "Close the viewer";

// Every key of the viewer, in the order the help box and the manual page
// list them. A key is a key word, or a character taken by the character
// alone (Char; the scan code differs between keyboards for "/"). Name is
// the key in the help box; rows with the same Help make one line of it.
// The key line shows each Legend that is not empty; legends in a row with
// the same Word make one group, the Word after them. A row without Act is
// a line of the help box alone (the number typed before "g" and "%").
struct ViewerAction {
  KeyWord Key;
  char Char;
  void (*Act)(PageViewerRecord& viewer);
  std::string_view Legend;
  std::string_view Word;
  std::string_view Name;
  std::string_view Help;
};
constexpr ViewerAction ViewerActions[] = {
    // The two arrows are named together on the key line.
    {KeyUp, 0, LineUp, "\x18\x19", "", "Up", HelpLineBack},
    {0, 'k', LineUp, "", "", "k", HelpLineBack},
    {KeyDown, 0, LineDown, "", "", "Down", HelpLineOn},
    {0, 'j', LineDown, "", "", "j", HelpLineOn},
    {KeyEnter, 0, LineDown, "", "", "Enter", HelpLineOn},
    {KeyPageUp, 0, ScreenUp, "PgUp", "", "PgUp", HelpScreenBack},
    {0, 'b', ScreenUp, "", "", "b", HelpScreenBack},
    {KeyPageDown, 0, ScreenDown, "PgDn", "", "PgDn", HelpScreenOn},
    {0, ' ', ScreenDown, "", "", "Space", HelpScreenOn},
    {0, 'f', ScreenDown, "", "", "f", HelpScreenOn},
    {0, 'u', HalfUp, "", "", "u", HelpHalfBack},
    {0, 'd', HalfDown, "", "", "d", HelpHalfOn},
    {KeyHome, 0, GoToStart, "", "", "Home", HelpStart},
    {0, 'g', GoToStart, "", "", "g", HelpStart},
    {0, '<', GoToStart, "", "", "<", HelpStart},
    {KeyEnd, 0, GoToEnd, "", "", "End", HelpEnd},
    {0, 'G', GoToEnd, "", "", "G", HelpEnd},
    {0, '>', GoToEnd, "", "", ">", HelpEnd},
    {0, 0, nullptr, "", "", "N g", HelpPage},
    {0, 0, nullptr, "", "", "N G", HelpPage},
    {0, '%', GoToShare, "", "", "N %", HelpShare},
    {0, '/', SearchForward, "/", "Find", "/", HelpFind},
    {0, '?', SearchBackward, "", "Find", "?", HelpFindBack},
    {0, 'n', NextHit, "n", "Next", "n", HelpNext},
    {0, 'N', HitBefore, "N", "Next", "N", HelpBefore},
    {0, 'S', AskToSave, "S", "Save", "S", HelpSave},
    {0, 's', AskToSave, "", "Save", "s", HelpSave},
    {0, 'h', ShowHelp, "h", "Help", "h", HelpHelp},
    {KeyF1, 0, ShowHelp, "", "Help", "F1", HelpHelp},
    {KeyEsc, 0, Close, "Esc", "Close", "Esc", HelpClose},
    {0, 'q', Close, "", "Close", "q", HelpClose},
    {0, 'Q', Close, "", "Close", "Q", HelpClose},
};

bool ActionTakes(const ViewerAction& action, KeyWord key) {
  if (action.Act == nullptr)
    return false;
  if (action.Key != 0)
    return action.Key == key;
  unsigned char c = TypedChar(key);
  return c != 0 && action.Char == static_cast<char>(c);
}

// The keys the key line names, from ViewerActions.
std::string KeyLegends() {
  std::string legends;
  std::string_view word;
  bool open = false;
  for (const ViewerAction& action : ViewerActions) {
    if (action.Legend.empty())
      continue;
    if (open && action.Word != word) {
      if (!word.empty())
        legends.append(" ").append(word);
      legends += "  ";
    } else if (open) {
      legends += ' ';
    }
    legends += action.Legend;
    word = action.Word;
    open = true;
  }
  if (open && !word.empty())
    legends.append(" ").append(word);
  return legends;
}

// Where the view is: the pages of its first and last lines, and the share
// of the report down to its last line.
std::string WhereText(const PageViewerRecord& viewer) {
  std::size_t count = viewer.Layout.Lines.size();
  std::string pages = FormatInteger(PageCount(viewer.Layout));
  if (count == 0)
    return "Page 0 of " + pages + " ";
  std::size_t top = std::min(viewer.Top, count - 1);
  std::size_t end = std::min(top + viewer.Rows, count);
  int first = PageOfLine(viewer.Layout, top);
  int last = PageOfLine(viewer.Layout, end - 1);
  std::string where = first == last ? "Page " + FormatInteger(last)
                                    : "Pages " + FormatInteger(first) + "-" +
                                          FormatInteger(last);
  auto share = static_cast<std::int64_t>(end * 100 / count);
  return where + " of " + pages + "  " + FormatInteger(share) + "% ";
}

}  // namespace

void TakeCheckPages(std::string_view bytes) {
  CheckPages.append(bytes.data(), bytes.size());
}

void ResetCheckPages() {
  CheckPages = PageBytes{};
  CheckPagesShown = 0;
}

void OpenPageViewer(PageViewerRecord& viewer, PageBytes pages,
                    std::size_t firstNew) {
  viewer = PageViewerRecord{};
  // The layout's view of the pages outlives moves of the viewer: the bytes
  // stay where they are.
  viewer.Pages = std::move(pages);
  viewer.Layout = LayOutPages(PagesText(viewer.Pages));
  viewer.Top = FirstLineOfPageAt(viewer.Layout, firstNew);
}

void OpenPageViewer(PageViewerRecord& viewer, std::string_view pages,
                    std::size_t firstNew) {
  PageBytes copy;
  copy.append(pages.data(), pages.size());
  OpenPageViewer(viewer, std::move(copy), firstNew);
}

void PageViewerKey(PageViewerRecord& viewer, KeyWord key) {
  viewer.Message.clear();
  if (viewer.HelpShown) {
    viewer.HelpShown = false;
    return;
  }
  if (viewer.Typing) {
    SearchLineKey(viewer, key);
    return;
  }
  unsigned char c = TypedChar(key);
  if (c >= '0' && c <= '9') {
    if (viewer.Count.size() < MaxCountDigits)
      viewer.Count += static_cast<char>(c);
    return;
  }
  // The wheel scrolls as a terminal's own scrolling would, the program
  // having taken the mouse.
  if (key == KeyWheelUp)
    ScrollUp(viewer, WheelLines);
  if (key == KeyWheelDown)
    ScrollDown(viewer, WheelLines);
  for (const ViewerAction& action : ViewerActions) {
    if (ActionTakes(action, key)) {
      action.Act(viewer);
      break;
    }
  }
  viewer.Count.clear();
}

std::vector<ViewerHelpLine> ViewerHelpLines() {
  std::vector<ViewerHelpLine> help;
  for (const ViewerAction& action : ViewerActions) {
    if (!help.empty() && help.back().Text == action.Help) {
      help.back().Keys.append(", ").append(action.Name);
    } else {
      help.push_back({std::string(action.Name), action.Help});
    }
  }
  return help;
}

std::size_t ViewerRowsFor(int terminalRows) {
  if (terminalRows <= ScreenHeight)
    return ViewerRows;
  return static_cast<std::size_t>(terminalRows - 2);
}

int ViewerPage(const PageViewerRecord& viewer) {
  std::size_t count = viewer.Layout.Lines.size();
  if (count == 0)
    return 0;
  return PageOfLine(viewer.Layout, std::min(viewer.Top, count - 1));
}

std::string ViewerKeyLine(const PageViewerRecord& viewer) {
  std::size_t width = static_cast<std::size_t>(ScreenWidth);
  // The search line has the whole row, so the text typed is never cut.
  if (viewer.Typing) {
    std::string line = (viewer.TypingBackward ? " Find back: " : " Find: ") +
                       viewer.Typed + "_";
    line.resize(width, ' ');
    return line;
  }
  std::string where = WhereText(viewer);
  std::string left;
  if (!viewer.Message.empty()) {
    left = " " + viewer.Message;
  } else if (!viewer.Count.empty()) {
    left = " " + viewer.Count + "  g: page " + viewer.Count +
           "  %: " + viewer.Count + "% of the report";
  } else {
    left = " " + KeyLegends();
  }
  // A long message is cut at its end, which a mark shows.
  std::size_t room = width - where.size() - 1;
  if (left.size() > room)
    left = left.substr(0, room - 1) + "\xAF";
  left.resize(room + 1, ' ');
  return left + where;
}

void ShowCheckPages() {
  if (!ViewerIsPrinter)
    return;
  FlushReportPrinter();
  PageViewerRecord viewer;
  // The viewer holds the pages while it is open: one copy of them, not two.
  std::size_t shown = CheckPagesShown;
  OpenPageViewer(viewer, std::move(CheckPages), shown);
  CheckPagesShown = viewer.Pages.size();
  SaveScreen(1);
  ResizeWanted = true;
  while (!viewer.Closed) {
    viewer.Rows = ViewerRowsFor(Platform.Rows());
    DrawPageViewer(viewer);
    KeyWord key = Platform.ReadKey();
    // A new size is taken by the next drawing.
    if (key != KeyResized)
      PageViewerKey(viewer, key);
    if (viewer.SaveAsked) {
      viewer.SaveAsked = false;
      viewer.Message = SaveCheckPages(viewer);
    }
  }
  CheckPages = std::move(viewer.Pages);
  ResizeWanted = false;
  UseTallScreen(0);
  RestoreScreen(1);
  Platform.Present();
}
