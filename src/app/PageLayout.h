#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PageWalk.h"

// Printed pages laid out as the printer prints them (platform/PageWalk.h),
// one page line to one screen line. A last page with nothing printed on it
// is left out.

/// One line of laid-out pages.
struct PageLine {
  std::string Text;   ///< Code page 437 bytes, at most PageColumns.
  int Page = 1;       ///< The page the line is on, from 1.
  bool Rule = false;  ///< The break that ends page Page, not printed text.
};

/// Every line of the pages, in order.
struct PageLayoutRecord {
  std::vector<PageLine> Lines;
  std::vector<std::size_t> PageFirstLine;  ///< By page - 1: its first line.
  std::vector<std::size_t> PageFirstByte;  ///< By page - 1: its first byte.
};

/// Lays out `bytes` of the printer stream. Every form feed, and every page
/// the 67th line begins, ends its page with a Rule line (in the place of
/// the line the form feed stood on alone). Blank lines after the last
/// printed one are left out.
PageLayoutRecord LayOutPages(std::string_view bytes);

/// The number of pages: at least 1, a blank one when nothing was printed.
int PageCount(const PageLayoutRecord& layout);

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
