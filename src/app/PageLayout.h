#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GrowingArray.h"
#include "platform/PageWalk.h"

// Printed pages laid out as the printer prints them (platform/PageWalk.h),
// one page line to one screen line. A last page with nothing printed on it
// is left out. A line keeps only where it starts in the pages; its text is
// walked again from there when it is asked for, so a report of millions of
// lines costs its pages and a small record a line.

/// One line of laid-out pages, as it is shown.
struct PageLine {
  std::string Text;   ///< Code page 437 bytes, at most PageColumns.
  int Page = 1;       ///< The page the line is on, from 1.
  bool Rule = false;  ///< The break that ends page Page, not printed text.
};

/// Where one line starts in the pages.
struct PageLineSpot {
  std::uint64_t Offset = 0;  ///< Its first byte in the pages.
  std::uint32_t Page = 1;    ///< The page it is on, from 1.
  std::uint16_t Column = 0;  ///< The printer's column where it starts.
  bool Rule = false;         ///< The break that ends page Page.
  bool Blank = true;         ///< No glyph is printed on it.
};

/// The lines of the pages, each one's text made when it is asked for.
/// `Bytes` is a view: the pages must outlive the list.
struct PageLineList {
  std::string_view Bytes;
  GrowingArray<PageLineSpot> Spots;

  std::size_t size() const { return Spots.size(); }
  bool empty() const { return Spots.empty(); }
  /// Line `line` (below size()) with its text.
  PageLine operator[](std::size_t line) const;

  /// Goes over the lines in order, making each one when reached.
  struct Iterator {
    const PageLineList* List = nullptr;
    std::size_t At = 0;
    PageLine operator*() const { return (*List)[At]; }
    Iterator& operator++() {
      ++At;
      return *this;
    }
    bool operator==(const Iterator& other) const { return At == other.At; }
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, Spots.size()}; }
};

/// Sets `text` to the text of line `line` (below lines.size()).
void PageLineTextInto(const PageLineList& lines, std::size_t line,
                      std::string& text);

/// Every line of the pages, in order.
struct PageLayoutRecord {
  PageLineList Lines;
  std::vector<std::size_t> PageFirstLine;  ///< By page - 1: its first line.
  std::vector<std::size_t> PageFirstByte;  ///< By page - 1: its first byte.
};

/// Lays out `bytes` of the printer stream, which must outlive the layout.
/// Every form feed, and every page the 67th line begins, ends its page with
/// a Rule line (in the place of the line the form feed stood on alone).
/// Blank lines after the last printed one are left out.
PageLayoutRecord LayOutPages(std::string_view bytes);

/// The number of pages: at least 1, a blank one when nothing was printed.
int PageCount(const PageLayoutRecord& layout);

/// The page line `line` (below the line count) is on, from 1.
int PageOfLine(const PageLayoutRecord& layout, std::size_t line);

/// The first line of the page that byte `offset` of the laid-out bytes
/// prints on; the last page's when `offset` is at or past their end.
std::size_t FirstLineOfPageAt(const PageLayoutRecord& layout,
                              std::size_t offset);

/// Where a search text was found: a line and its first column (from 0).
struct PageHit {
  std::size_t Line = 0;
  std::size_t Col = 0;
  bool operator==(const PageHit&) const = default;
};

/// The next place of `text` in the printed lines (rules are not searched),
/// letters compared in upper case, after `from` (or before it, going
/// backward), going round past the end. Starting with no `from` looks from
/// the top (or the bottom). Nullopt when `text` is empty or nowhere.
std::optional<PageHit> FindInPages(const PageLayoutRecord& layout,
                                   std::string_view text,
                                   std::optional<PageHit> from, bool forward);
