#include "app/PageLayout.h"

#include <algorithm>

#include "util/Strings.h"

namespace {

struct LayoutState {
  PageLayoutRecord Layout;
  PageWalkRecord Walk;
};

GrowingArray<PageLineSpot>& Spots(LayoutState& state) {
  return state.Layout.Lines.Spots;
}

int CurrentPage(const LayoutState& state) {
  return static_cast<int>(state.Layout.PageFirstLine.size());
}

void StartLine(LayoutState& state, std::size_t firstByte, std::size_t column,
               bool rule = false) {
  Spots(state).push_back({firstByte,
                          static_cast<std::uint32_t>(CurrentPage(state)),
                          static_cast<std::uint16_t>(column), rule, !rule});
}

void StartPage(LayoutState& state, std::size_t firstByte) {
  state.Layout.PageFirstLine.push_back(Spots(state).size());
  state.Layout.PageFirstByte.push_back(firstByte);
  StartLine(state, firstByte, 0);
}

bool EndPage(void* context, const PageWalkRecord& walk, std::size_t nextByte) {
  auto& state = *static_cast<LayoutState*>(context);
  GrowingArray<PageLineSpot>& spots = Spots(state);
  // A form feed on a line of its own stands in that line's place.
  if (spots.back().Blank)
    spots.pop_back();
  StartLine(state, nextByte, 0, true);
  StartPage(state, nextByte);
  // A page ended by its 67th line keeps the column the printer is at.
  spots.back().Column = static_cast<std::uint16_t>(walk.Column);
  return true;
}

bool NewLine(void* context, const PageWalkRecord& walk, std::size_t nextByte) {
  auto& state = *static_cast<LayoutState*>(context);
  StartLine(state, nextByte, walk.Column);
  return true;
}

bool MarkLine(void* context, const PageWalkRecord& /*walk*/, char /*byte*/) {
  Spots(*static_cast<LayoutState*>(context)).back().Blank = false;
  return true;
}

bool PutGlyph(void* context, const PageWalkRecord& walk, char byte) {
  std::string& text = *static_cast<std::string*>(context);
  if (text.size() <= walk.Column)
    text.resize(walk.Column + 1, ' ');
  text[walk.Column] = byte;
  return true;
}

bool StopAtMove(void* /*context*/, const PageWalkRecord& /*walk*/,
                std::size_t /*nextByte*/) {
  return false;
}

}  // namespace

void PageLineTextInto(const PageLineList& lines, std::size_t line,
                      std::string& text) {
  const PageLineSpot& spot = lines.Spots[line];
  text.clear();
  if (spot.Rule) {
    text = PageRuleText(static_cast<int>(spot.Page));
    return;
  }
  if (spot.Blank)
    return;
  // The line's glyphs are those the printer puts before it moves down.
  PageWalkRecord walk;
  walk.Column = spot.Column;
  walk.Page = static_cast<int>(spot.Page);
  auto offset = static_cast<std::size_t>(spot.Offset);
  WalkPageBytes(walk, lines.Bytes.substr(offset), offset,
                {&text, PutGlyph, StopAtMove, StopAtMove});
}

PageLine PageLineList::operator[](std::size_t line) const {
  PageLine shown;
  PageLineTextInto(*this, line, shown.Text);
  shown.Page = static_cast<int>(Spots[line].Page);
  shown.Rule = Spots[line].Rule;
  return shown;
}

PageLayoutRecord LayOutPages(std::string_view bytes) {
  LayoutState state;
  state.Layout.Lines.Bytes = bytes;
  StartPage(state, 0);
  WalkPageBytes(state.Walk, bytes, 0, {&state, MarkLine, NewLine, EndPage});
  PageLayoutRecord& layout = state.Layout;
  GrowingArray<PageLineSpot>& spots = layout.Lines.Spots;
  if (!state.Walk.Marked && layout.PageFirstLine.size() > 1) {
    // The blank page a last form feed begins is never printed.
    spots.Shorten(layout.PageFirstLine.back());
    layout.PageFirstLine.pop_back();
    layout.PageFirstByte.pop_back();
  }
  // Where the printer stopped is no line of its own.
  while (spots.size() > layout.PageFirstLine.back() + 1 && spots.back().Blank)
    spots.pop_back();
  return std::move(state.Layout);
}

int PageCount(const PageLayoutRecord& layout) {
  return static_cast<int>(layout.PageFirstLine.size());
}

int PageOfLine(const PageLayoutRecord& layout, std::size_t line) {
  return static_cast<int>(layout.Lines.Spots[line].Page);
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
  std::string lineText;
  std::string upper;
  for (std::size_t step = 0; step <= count; ++step) {
    std::size_t line = forward ? (start + step) % count
                               : (start + count - step % count) % count;
    if (layout.Lines.Spots[line].Rule)
      continue;
    PageLineTextInto(layout.Lines, line, lineText);
    if (lineText.size() < wanted.size())
      continue;
    UpperCaseInto(upper, lineText);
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
