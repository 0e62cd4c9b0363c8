#include "app/PageLayout.h"

#include <algorithm>

#include "util/Strings.h"

namespace {

struct LayoutState {
  PageLayoutRecord Layout;
  PageWalkRecord Walk;
};

int CurrentPage(const LayoutState& state) {
  return static_cast<int>(state.Layout.PageFirstLine.size());
}

void StartPage(LayoutState& state, std::size_t firstByte) {
  state.Layout.PageFirstLine.push_back(state.Layout.Lines.size());
  state.Layout.PageFirstByte.push_back(firstByte);
  state.Layout.Lines.push_back({"", CurrentPage(state), false});
}

bool EndPage(void* context, const PageWalkRecord& /*walk*/,
             std::size_t nextByte) {
  auto& state = *static_cast<LayoutState*>(context);
  int page = CurrentPage(state);
  std::vector<PageLine>& lines = state.Layout.Lines;
  // A form feed on a line of its own stands in that line's place.
  if (lines.back().Text.empty())
    lines.pop_back();
  lines.push_back({PageRuleText(page), page, true});
  StartPage(state, nextByte);
  return true;
}

bool NewLine(void* context, const PageWalkRecord& /*walk*/,
             std::size_t /*nextByte*/) {
  auto& state = *static_cast<LayoutState*>(context);
  state.Layout.Lines.push_back({"", CurrentPage(state), false});
  return true;
}

bool PutGlyph(void* context, const PageWalkRecord& walk, char byte) {
  auto& state = *static_cast<LayoutState*>(context);
  std::string& text = state.Layout.Lines.back().Text;
  if (text.size() <= walk.Column)
    text.resize(walk.Column + 1, ' ');
  text[walk.Column] = byte;
  return true;
}

}  // namespace

PageLayoutRecord LayOutPages(std::string_view bytes) {
  LayoutState state;
  StartPage(state, 0);
  WalkPageBytes(state.Walk, bytes, 0, {&state, PutGlyph, NewLine, EndPage});
  PageLayoutRecord& layout = state.Layout;
  if (!state.Walk.Marked && layout.PageFirstLine.size() > 1) {
    // The blank page a last form feed begins is never printed.
    layout.Lines.resize(layout.PageFirstLine.back());
    layout.PageFirstLine.pop_back();
    layout.PageFirstByte.pop_back();
  }
  // Where the printer stopped is no line of its own.
  while (layout.Lines.size() > layout.PageFirstLine.back() + 1 &&
         !layout.Lines.back().Rule && layout.Lines.back().Text.empty())
    layout.Lines.pop_back();
  return std::move(state.Layout);
}

int PageCount(const PageLayoutRecord& layout) {
  return static_cast<int>(layout.PageFirstLine.size());
}

std::size_t FirstLineOfPageAt(const PageLayoutRecord& layout,
                              std::size_t offset) {
  if (layout.PageFirstByte.empty())
    return 0;
  auto after = std::upper_bound(layout.PageFirstByte.begin(),
                                layout.PageFirstByte.end(), offset);
  std::size_t page =
      after == layout.PageFirstByte.begin()
          ? 0
          : static_cast<std::size_t>(after - layout.PageFirstByte.begin()) - 1;
  return layout.PageFirstLine[page];
}

std::optional<PageHit> FindInPages(const PageLayoutRecord& layout,
                                   std::string_view text,
                                   std::optional<PageHit> from, bool forward) {
  std::size_t count = layout.Lines.size();
  if (text.empty() || count == 0)
    return std::nullopt;
  std::string wanted = UpperCase(text);
  // Every line is looked at once, the start line twice: first on the side
  // of `from` the search goes to, last on the other side.
  if (from && from->Line >= count)
    from.reset();
  std::size_t start = from ? from->Line : (forward ? 0 : count - 1);
  std::string upper;
  for (std::size_t step = 0; step <= count; ++step) {
    std::size_t line = forward ? (start + step) % count
                               : (start + count - step % count) % count;
    const PageLine& pageLine = layout.Lines[line];
    if (pageLine.Rule || pageLine.Text.size() < wanted.size())
      continue;
    UpperCaseInto(upper, pageLine.Text);
    std::size_t last = upper.size() - wanted.size();
    bool first = step == 0;
    bool wrapped = step == count;
    if (forward) {
      std::size_t col = first && from ? from->Col + 1 : 0;
      std::size_t at =
          col <= last ? upper.find(wanted, col) : std::string::npos;
      if (at != std::string::npos && (!wrapped || !from || at <= from->Col))
        return PageHit{line, at};
    } else {
      std::size_t col = last;
      if (first && from) {
        if (from->Col == 0)
          continue;
        col = std::min(last, from->Col - 1);
      }
      std::size_t at = upper.rfind(wanted, col);
      if (at != std::string::npos && (!wrapped || !from || at >= from->Col))
        return PageHit{line, at};
    }
  }
  return std::nullopt;
}
