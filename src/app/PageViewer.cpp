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

struct ViewerAction {
  KeyWord Key;
  void (*Act)(PageViewerRecord& viewer);
};
constexpr ViewerAction ViewerActions[] = {
    {KeyUp, [](PageViewerRecord& v) { ScrollUp(v, 1); }},
    {KeyDown, [](PageViewerRecord& v) { ScrollDown(v, 1); }},
    {KeyPageUp, [](PageViewerRecord& v) { ScrollUp(v, Rows); }},
    {KeyPageDown, [](PageViewerRecord& v) { ScrollDown(v, Rows); }},
    {KeyHome, [](PageViewerRecord& v) { v.Top = 0; }},
    {KeyEnd, [](PageViewerRecord& v) { v.Top = LowestTop(v); }},
    {KeyEsc, [](PageViewerRecord& v) { v.Closed = true; }},
};

// Character keys, by the character alone (the scan code differs between
// keyboards for "/").
struct ViewerCharAction {
  char Char;
  void (*Act)(PageViewerRecord& viewer);
};
constexpr ViewerCharAction ViewerCharActions[] = {
    {'/',
     [](PageViewerRecord& v) {
       v.Typing = true;
       v.Typed.clear();
     }},
    {'n', [](PageViewerRecord& v) { Search(v, true); }},
    {'N', [](PageViewerRecord& v) { Search(v, false); }},
    {'S', [](PageViewerRecord& v) { v.SaveAsked = true; }},
    {'s', [](PageViewerRecord& v) { v.SaveAsked = true; }},
    {'Q', [](PageViewerRecord& v) { v.Closed = true; }},
    {'q', [](PageViewerRecord& v) { v.Closed = true; }},
};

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
    if (action.Key == key) {
      action.Act(viewer);
      return;
    }
  }
  unsigned char c = TypedChar(key);
  for (const ViewerCharAction& action : ViewerCharActions) {
    if (c != 0 && action.Char == static_cast<char>(c)) {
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
    left = " \x18\x19 PgUp PgDn Home End  / Find  n N Next  S Save  Esc Close";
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
