/*
 * Lays printer text out as numbered pages of lines, searches the result, and turns such bytes into
 * running text. LayOutPages feeds the bytes one at a time through a LayoutState, which acts as the
 * print head: glyphs overwrite the current line, and a full page or a form feed closes the page
 * with a rule line. PageFirstLine and PageFirstByte grow and shrink together, so an index into one
 * fits the other. AppendPersonText works as a stream and carries its state from call to call until
 * FinishPersonText resets it.
 */
#include "screen/PageLayout.h"

#include <algorithm>

#include "util/CodePage437.h"
#include "util/Numbers.h"
#include "util/Strings.h"

namespace {

constexpr std::size_t TabWidth = 8;
constexpr char RuleChar = '\xC4';  // single horizontal line

struct LayoutState {
  PageLayoutRecord Layout;
  std::size_t Row = 0;     ///< Line of the current page, from 0.
  std::size_t Column = 0;  ///< Where the next glyph goes, from 0.
  bool Marked = false;     ///< Something visible is on the current page.
};

// Page numbers start at 1, because StartPage adds the page's entry before it asks for the number.
int CurrentPage(const LayoutState& state) {
  return static_cast<int>(state.Layout.PageFirstLine.size());
}

void StartPage(LayoutState& state, std::size_t firstByte) {
  state.Layout.PageFirstLine.push_back(state.Layout.Lines.size());
  state.Layout.PageFirstByte.push_back(firstByte);
  state.Layout.Lines.push_back({"", CurrentPage(state), false});
  state.Row = 0;
  state.Marked = false;
}

void EndPage(LayoutState& state, std::size_t nextByte) {
  int page = CurrentPage(state);
  std::vector<PageLine>& lines = state.Layout.Lines;
  // A form feed on a line of its own stands in that line's place.
  if (lines.back().Text.empty())
    lines.pop_back();
  // On a page with nothing but its empty first line the rule takes that line's index, so
  // PageFirstLine stays valid.
  lines.push_back({PageRuleText(page), page, true});
  StartPage(state, nextByte);
}

void LineFeed(LayoutState& state, std::size_t nextByte) {
  if (++state.Row < PageLines) {
    state.Layout.Lines.push_back({"", CurrentPage(state), false});
    return;
  }
  EndPage(state, nextByte);
}

void PutGlyph(LayoutState& state, char byte, std::size_t offset) {
  // The wrap waits until a further glyph arrives, so a line of exactly PageColumns glyphs followed
  // by CR LF takes one row, not two.
  if (state.Column == PageColumns) {
    state.Column = 0;
    // The wrapped glyph starts the new line, so it belongs to it.
    LineFeed(state, offset);
  }
  std::string& text = state.Layout.Lines.back().Text;
  // Tabs and bare line feeds move on without writing, so a gap is filled with blanks here; after a
  // CR or backspace the glyph replaces the one already there.
  if (text.size() <= state.Column)
    text.resize(state.Column + 1, ' ');
  text[state.Column++] = byte;
  if (CodePage437Glyph(static_cast<unsigned char>(byte)) != U' ')
    state.Marked = true;
}

}  // namespace

PageLayoutRecord LayOutPages(std::string_view bytes) {
  LayoutState state;
  StartPage(state, 0);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char byte = bytes[i];
    if (byte == '\r') {
      state.Column = 0;
    } else if (byte == '\n') {
      LineFeed(state, i + 1);
    } else if (byte == '\f') {
      state.Column = 0;
      EndPage(state, i + 1);
    } else if (byte == '\t') {
      // Moves to the next multiple of 8, from column 3 to 8 and from 8 to 16, and stops at
      // PageColumns instead of wrapping.
      state.Column =
          std::min(PageColumns, (state.Column / TabWidth + 1) * TabWidth);
    } else if (byte == '\b') {
      if (state.Column > 0)
        --state.Column;
    } else {
      PutGlyph(state, byte, i);
    }
  }
  PageLayoutRecord& layout = state.Layout;
  if (!state.Marked && layout.PageFirstLine.size() > 1) {
    // The blank page a last form feed begins is never printed.
    layout.Lines.resize(layout.PageFirstLine.back());
    // Both page arrays lose the entry together, and the last line left is the previous page's
    // rule, where the trimming below stops.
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

// Looks for the last page that starts at or before `offset`. With first bytes 0, 500 and 900,
// offset 500 makes upper_bound point at 900, which gives the page at index 1.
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

std::string PageRuleText(int page) {
  std::string label = " End of page " + FormatInteger(page) + " ";
  std::string rule(PageColumns, RuleChar);
  std::size_t at =
      std::min(PageColumns / 2 - label.size() / 2, PageColumns - label.size());
  rule.replace(at, label.size(), label);
  return rule;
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
    // Rule lines are not part of the text, and a shorter line would make `last` below wrap.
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
        // Nothing lies left of column 0, and Col - 1 would wrap to a huge position.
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

namespace {

void PutBytes(std::string_view bytes, std::string& out,
              void (*put)(std::string& out, char32_t glyph)) {
  for (char byte : bytes)
    put(out, CodePage437Glyph(static_cast<unsigned char>(byte)));
}

}  // namespace

// A CR is held back because its LF may be the first byte of the next call. CR LF becomes one
// newline, an LF alone is put as a glyph, and a form feed closes an open line before the page
// rule.
void AppendPersonText(PersonTextRecord& state, std::string_view bytes,
                      std::string& out,
                      void (*put)(std::string& out, char32_t glyph)) {
  for (char byte : bytes) {
    if (state.PendingCr) {
      state.PendingCr = false;
      if (byte == '\n') {
        out += '\n';
        state.LineOpen = false;
        continue;
      }
      // A CR that ends no line is a glyph like any other control code.
      PutBytes("\r", out, put);
      state.LineOpen = true;
    }
    if (byte == '\r') {
      state.PendingCr = true;
    } else if (byte == '\f') {
      if (state.LineOpen)
        out += '\n';
      PutBytes(PageRuleText(state.Page++), out, put);
      out += '\n';
      state.LineOpen = false;
    } else {
      PutBytes(std::string_view(&byte, 1), out, put);
      state.LineOpen = true;
    }
  }
}

void FinishPersonText(PersonTextRecord& state, std::string& out,
                      void (*put)(std::string& out, char32_t glyph)) {
  if (state.PendingCr)
    PutBytes("\r", out, put);
  state = {};
}
