#include "app/PageViewer.h"

#include <algorithm>

#include "app/SavePages.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "screen/Screen.h"
#include "util/Numbers.h"

bool ViewerIsPrinter = false;
std::string CheckPages;
std::size_t CheckPagesShown = 0;

namespace {

constexpr std::size_t Rows = ViewerRows;

// The lowest top line that still fills the view; a view opened lower (at a
// short last page) is not pulled back up by scrolling down.
std::size_t LowestTop(const PageViewerRecord& viewer) {
  std::size_t count = viewer.Layout.Lines.size();
  return std::max(count > Rows ? count - Rows : 0, viewer.Top);
}

void ScrollUp(PageViewerRecord& viewer, std::size_t lines) {
  viewer.Top = viewer.Top > lines ? viewer.Top - lines : 0;
}

void ScrollDown(PageViewerRecord& viewer, std::size_t lines) {
  viewer.Top = std::min(viewer.Top + lines, LowestTop(viewer));
}

void BringIntoView(PageViewerRecord& viewer, std::size_t line) {
  if (line < viewer.Top) {
    viewer.Top = line;
  } else if (line >= viewer.Top + Rows) {
    std::size_t count = viewer.Layout.Lines.size();
    viewer.Top = std::min(line, count > Rows ? count - Rows : 0);
  }
}

// Searches from the hit (or from the top of the view) and shows the result.
void Search(PageViewerRecord& viewer, bool forward) {
  std::optional<PageHit> from = viewer.Hit;
  if (!from && viewer.Top > 0)
    from = PageHit{viewer.Top - 1, PageColumns};
  viewer.Hit = FindInPages(viewer.Layout, viewer.SearchText, from, forward);
  if (viewer.Hit) {
    BringIntoView(viewer, viewer.Hit->Line);
  } else if (!viewer.SearchText.empty()) {
    viewer.Message = "Not found: " + viewer.SearchText;
  }
}

void SearchLineKey(PageViewerRecord& viewer, KeyWord key) {
  if (key == KeyEsc) {
    viewer.Typing = false;
  } else if (key == KeyEnter) {
    viewer.Typing = false;
    if (!viewer.Typed.empty()) {
      viewer.SearchText = viewer.Typed;
      viewer.Hit.reset();
      Search(viewer, true);
    }
  } else if (key == KeyBackspace) {
    if (!viewer.Typed.empty())
      viewer.Typed.pop_back();
  } else if (unsigned char c = TypedChar(key);
             c != 0 && viewer.Typed.size() < MaxSearchLength) {
    viewer.Typed += static_cast<char>(c);
  }
}

// Every key of the viewer, in the order the key line names them. A key is
// a key word, or a character taken by the character alone (Char; the scan
// code differs between keyboards for "/"). The key line shows each Legend
// that is not empty; legends in a row with the same Word make one group,
// the Word after them.
struct ViewerAction {
  KeyWord Key;
  char Char;
  void (*Act)(PageViewerRecord& viewer);
  std::string_view Legend;
  std::string_view Word;
};
constexpr ViewerAction ViewerActions[] = {
    // The two arrows are named together.
    {KeyUp, 0, [](PageViewerRecord& v) { ScrollUp(v, 1); }, "\x18\x19", ""},
    {KeyDown, 0, [](PageViewerRecord& v) { ScrollDown(v, 1); }, "", ""},
    {KeyPageUp, 0, [](PageViewerRecord& v) { ScrollUp(v, Rows); }, "PgUp", ""},
    {KeyPageDown, 0, [](PageViewerRecord& v) { ScrollDown(v, Rows); }, "PgDn",
     ""},
    {KeyHome, 0, [](PageViewerRecord& v) { v.Top = 0; }, "Home", ""},
    {KeyEnd, 0, [](PageViewerRecord& v) { v.Top = LowestTop(v); }, "End", ""},
    {0, '/',
     [](PageViewerRecord& v) {
       v.Typing = true;
       v.Typed.clear();
     },
     "/", "Find"},
    {0, 'n', [](PageViewerRecord& v) { Search(v, true); }, "n", "Next"},
    {0, 'N', [](PageViewerRecord& v) { Search(v, false); }, "N", "Next"},
    {0, 'S', [](PageViewerRecord& v) { v.SaveAsked = true; }, "S", "Save"},
    {0, 's', [](PageViewerRecord& v) { v.SaveAsked = true; }, "", "Save"},
    {KeyEsc, 0, [](PageViewerRecord& v) { v.Closed = true; }, "Esc", "Close"},
    {0, 'Q', [](PageViewerRecord& v) { v.Closed = true; }, "", "Close"},
    {0, 'q', [](PageViewerRecord& v) { v.Closed = true; }, "", "Close"},
};

bool ActionTakes(const ViewerAction& action, KeyWord key) {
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

}  // namespace

void TakeCheckPages(std::string_view bytes) {
  CheckPages.append(bytes);
}

void ResetCheckPages() {
  CheckPages.clear();
  CheckPagesShown = 0;
}

void OpenPageViewer(PageViewerRecord& viewer, std::string_view pages,
                    std::size_t firstNew) {
  viewer = PageViewerRecord{};
  viewer.Layout = LayOutPages(pages);
  viewer.Top = FirstLineOfPageAt(viewer.Layout, firstNew);
}

void PageViewerKey(PageViewerRecord& viewer, KeyWord key) {
  viewer.Message.clear();
  if (viewer.Typing) {
    SearchLineKey(viewer, key);
    return;
  }
  for (const ViewerAction& action : ViewerActions) {
    if (ActionTakes(action, key)) {
      action.Act(viewer);
      return;
    }
  }
}

int ViewerPage(const PageViewerRecord& viewer) {
  const std::vector<PageLine>& lines = viewer.Layout.Lines;
  if (lines.empty())
    return 0;
  return lines[std::min(viewer.Top, lines.size() - 1)].Page;
}

std::string ViewerKeyLine(const PageViewerRecord& viewer) {
  std::string where = "Page " + FormatInteger(ViewerPage(viewer)) + " of " +
                      FormatInteger(PageCount(viewer.Layout)) + " ";
  std::string left;
  if (viewer.Typing) {
    left = " Find: " + viewer.Typed + "_";
  } else if (!viewer.Message.empty()) {
    left = " " + viewer.Message;
  } else {
    left = " " + KeyLegends();
  }
  std::size_t width = static_cast<std::size_t>(ScreenWidth);
  std::size_t room = width - where.size() - 1;
  if (left.size() > room)
    left = left.substr(left.size() - room);
  left.resize(room + 1, ' ');
  return left + where;
}

void ShowCheckPages() {
  if (!ViewerIsPrinter)
    return;
  FlushReportPrinter();
  PageViewerRecord viewer;
  OpenPageViewer(viewer, CheckPages, CheckPagesShown);
  CheckPagesShown = CheckPages.size();
  SaveScreen(1);
  while (!viewer.Closed) {
    DrawPageViewer(viewer);
    PageViewerKey(viewer, Platform.ReadKey());
    if (viewer.SaveAsked) {
      viewer.SaveAsked = false;
      viewer.Message = SaveCheckPages(viewer);
    }
  }
  RestoreScreen(1);
  Platform.Present();
}
