#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PageWalk.h"

// Printed pages laid out as the printer prints them (platform/PageWalk.h),
// one page line to one screen line. A last page with nothing printed on it
// is left out. Only where each page starts is kept; a page's lines are
// found by walking its bytes again when one of them is asked for, so a
// report of millions of lines costs its pages and a small record a page.

/// One line of laid-out pages, as it is shown.
struct PageLine {
  std::string Text;   ///< Code page 437 bytes, at most PageColumns.
  int Page = 1;       ///< The page the line is on, from 1.
  bool Rule = false;  ///< The break that ends page Page, not printed text.
};

/// The lines of the pages, each one made when it is asked for. `Bytes` is
/// a view: the pages must outlive the list.
struct PageLineList {
  std::string_view Bytes;
  std::size_t Count = 0;                   ///< The number of lines.
  std::vector<std::size_t> PageFirstLine;  ///< By page - 1: its first line.
  std::vector<std::size_t> PageFirstByte;  ///< By page - 1: its first byte.
  /// By page - 1: the printer's column at its first byte.
  std::vector<std::uint16_t> PageFirstColumn;
  /// The page laid out last (page - 1) and its lines: drawing and
  /// searching ask for the lines in order, so a page is walked once.
  mutable std::size_t ShownPage = SIZE_MAX;
  mutable std::vector<PageLine> ShownLines;

  std::size_t size() const { return Count; }
  bool empty() const { return Count == 0; }
  /// Line `line` (below size()).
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
  Iterator end() const { return {this, Count}; }
};

/// Line `line` (below lines.size()), valid until a line of another page
/// is asked for.
const PageLine& LaidOutLine(const PageLineList& lines, std::size_t line);

/// Every line of the pages, in order.
struct PageLayoutRecord {
  PageLineList Lines;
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
