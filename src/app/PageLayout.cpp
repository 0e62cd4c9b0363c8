#include "app/PageLayout.h"

#include <algorithm>

#include "util/Strings.h"

namespace {

// ---- The lines of one page, laid out when one of them is asked for.

struct PageState {
  std::vector<PageLine>& Lines;
  int Page;
  bool LastBlank = true;  // No glyph is printed on the last line yet.
};

void StartLine(PageState& state) {
  state.Lines.push_back({"", state.Page, false});
  state.LastBlank = true;
}

// The page ends with its rule; the walk stops there.
bool EndPage(void* context, const PageWalkRecord& /*walk*/,
             std::size_t /*nextByte*/) {
  auto& state = *static_cast<PageState*>(context);
  // A form feed on a line of its own stands in that line's place.
  if (state.LastBlank)
    state.Lines.pop_back();
  state.Lines.push_back({PageRuleText(state.Page), state.Page, true});
  return false;
}

bool NewLine(void* context, const PageWalkRecord& /*walk*/,
             std::size_t /*nextByte*/) {
  StartLine(*static_cast<PageState*>(context));
  return true;
}

// The line's glyphs are those the printer puts before it moves down.
bool PutGlyph(void* context, const PageWalkRecord& walk, char byte) {
  auto& state = *static_cast<PageState*>(context);
  std::string& text = state.Lines.back().Text;
  if (text.size() <= walk.Column)
    text.resize(walk.Column + 1, ' ');
  text[walk.Column] = byte;
  state.LastBlank = false;
  return true;
}

// Sets lines.ShownLines to the lines of page `page` (from 0).
void LayOutPage(const PageLineList& lines, std::size_t page) {
  lines.ShownLines.clear();
  lines.ShownPage = page;
  std::size_t first = lines.PageFirstByte[page];
  PageState state{lines.ShownLines, static_cast<int>(page + 1)};
  PageWalkRecord walk;
  walk.Column = lines.PageFirstColumn[page];
  walk.Page = state.Page;
  StartLine(state);
  WalkPageBytes(walk, lines.Bytes.substr(first), first,
                {&state, PutGlyph, NewLine, EndPage});
  // The last page loses the blank lines after its last printed one.
  std::size_t end = page + 1 < lines.PageFirstLine.size()
                        ? lines.PageFirstLine[page + 1]
                        : lines.Count;
  lines.ShownLines.resize(end - lines.PageFirstLine[page]);
}

std::size_t PageIndexOfLine(const PageLineList& lines, std::size_t line) {
  auto after = std::upper_bound(lines.PageFirstLine.begin(),
                                lines.PageFirstLine.end(), line);
  return static_cast<std::size_t>(after - lines.PageFirstLine.begin()) - 1;
}

// ---- Every page: where each starts and how many lines it has.

struct CountState {
  PageLineList& Lines;
  PageWalkRecord Walk;
  bool LastBlank = true;          // No glyph on the last line yet.
  std::size_t TrailingBlank = 0;  // Blank lines ending the current page.
};

void CountLine(CountState& state) {
  ++state.Lines.Count;
  state.LastBlank = true;
  ++state.TrailingBlank;
}

void StartCountedPage(CountState& state, std::size_t firstByte,
                      std::size_t column) {
  state.Lines.PageFirstLine.push_back(state.Lines.Count);
  state.Lines.PageFirstByte.push_back(firstByte);
  state.Lines.PageFirstColumn.push_back(static_cast<std::uint16_t>(column));
  state.TrailingBlank = 0;
  CountLine(state);
}

bool CountPageEnd(void* context, const PageWalkRecord& walk,
                  std::size_t nextByte) {
  auto& state = *static_cast<CountState*>(context);
  // As EndPage: the form feed's own blank line gives way to the rule.
  if (state.LastBlank)
    --state.Lines.Count;
  ++state.Lines.Count;
  // A page ended by its 67th line keeps the column the printer is at.
  StartCountedPage(state, nextByte, walk.Column);
  return true;
}

bool CountNewLine(void* context, const PageWalkRecord& /*walk*/,
                  std::size_t /*nextByte*/) {
  CountLine(*static_cast<CountState*>(context));
  return true;
}

bool CountGlyph(void* context, const PageWalkRecord& /*walk*/, char /*byte*/) {
  auto& state = *static_cast<CountState*>(context);
  state.LastBlank = false;
  state.TrailingBlank = 0;
  return true;
}

}  // namespace

const PageLine& LaidOutLine(const PageLineList& lines, std::size_t line) {
  std::size_t page = lines.ShownPage;
  if (page >= lines.PageFirstLine.size() || line < lines.PageFirstLine[page] ||
      line - lines.PageFirstLine[page] >= lines.ShownLines.size()) {
    page = PageIndexOfLine(lines, line);
    LayOutPage(lines, page);
  }
  return lines.ShownLines[line - lines.PageFirstLine[page]];
}

PageLine PageLineList::operator[](std::size_t line) const {
  return LaidOutLine(*this, line);
}

PageLayoutRecord LayOutPages(std::string_view bytes) {
  PageLayoutRecord layout;
  PageLineList& lines = layout.Lines;
  lines.Bytes = bytes;
  CountState state{lines, {}};
  StartCountedPage(state, 0, 0);
  WalkPageBytes(state.Walk, bytes, 0,
                {&state, CountGlyph, CountNewLine, CountPageEnd});
  if (!state.Walk.Marked && lines.PageFirstLine.size() > 1) {
    // The blank page a last form feed begins is never printed.
    lines.Count = lines.PageFirstLine.back();
    lines.PageFirstLine.pop_back();
    lines.PageFirstByte.pop_back();
    lines.PageFirstColumn.pop_back();
  } else {
    // Where the printer stopped is no line of its own.
    std::size_t onLastPage = lines.Count - lines.PageFirstLine.back();
    lines.Count -= std::min(state.TrailingBlank, onLastPage - 1);
  }
  return layout;
}

int PageCount(const PageLayoutRecord& layout) {
  return static_cast<int>(layout.Lines.PageFirstLine.size());
}

int PageOfLine(const PageLayoutRecord& layout, std::size_t line) {
  return static_cast<int>(PageIndexOfLine(layout.Lines, line)) + 1;
}

std::size_t FirstLineOfPageAt(const PageLayoutRecord& layout,
                              std::size_t offset) {
  const std::vector<std::size_t>& firstBytes = layout.Lines.PageFirstByte;
  if (firstBytes.empty())
    return 0;
  auto after = std::upper_bound(firstBytes.begin(), firstBytes.end(), offset);
  std::size_t page =
      after == firstBytes.begin()
          ? 0
          : static_cast<std::size_t>(after - firstBytes.begin()) - 1;
  return layout.Lines.PageFirstLine[page];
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
    const PageLine& shown = LaidOutLine(layout.Lines, line);
    if (shown.Rule || shown.Text.size() < wanted.size())
      continue;
    UpperCaseInto(upper, shown.Text);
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
