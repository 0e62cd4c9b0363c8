/*
 * Checks how printer bytes become lines and pages, and how those lines are then located and
 * searched. LayOutPages turns the bytes into a PageLayoutRecord whose Lines hold text and a page
 * number, with a rule line where a page ended; PageCount, FirstLineOfPageAt and FindInPages all
 * work on that record. Lines and columns count from 0, pages from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PageLayout.h"
#include "util/CodePage437.h"

namespace {

// The lines as text, a rule shown as "--N" with its page number.
std::vector<std::string> Shown(const PageLayoutRecord& layout) {
  std::vector<std::string> lines;
  for (const PageLine& line : layout.Lines)
    lines.push_back(line.Rule ? "--" + std::to_string(line.Page) : line.Text);
  return lines;
}

std::string Repeat(char c, std::size_t count) {
  return std::string(count, c);
}

std::string SixtySixLines() {
  std::string text;
  for (int i = 0; i < 66; ++i)
    text += "L\r\n";
  return text;
}

}  // namespace

TEST(LayOutPages, LaysOutLikeThePrinter) {
  struct Case {
    std::string Bytes;
    std::vector<std::string> WantLines;
    int WantPages;
  };
  // The 66th line feed moves to the top of the next page.
  std::vector<std::string> fullPage(66, "L");
  // The rule is there even though nothing follows, but the page count stays 1 until something is
  // printed after it, as M is in the overflow case.
  fullPage.emplace_back("--1");
  std::vector<std::string> overflow = fullPage;
  overflow.emplace_back("M");
  // Backspace and carriage return move the print position without erasing, and later characters
  // overwrite: in "ab\bc\b\b\bd" c replaces b, the three backspaces stop at column 0, and d
  // replaces a, giving "dc". A line of exactly 80 characters wraps only when an 81st arrives.
  const Case cases[] = {
      {"A\r\nB\r\n", {"A", "B"}, 1},
      {"", {""}, 1},
      // A form feed on its own line becomes the rule; the CR LF after it
      // is the new page's first, blank line.
      {"A\r\n\f\r\nB\r\n", {"A", "--1", "", "B"}, 2},
      {"A\f\r\nB\r\n", {"A", "--1", "", "B"}, 2},
      {"A\r\n\f\r\n", {"A", "--1"}, 1},
      {"\f\f\r\nB", {"--1", "--2", "", "B"}, 3},
      {Repeat('x', 80) + "\r\nB\r\n", {Repeat('x', 80), "B"}, 1},
      {Repeat('x', 81) + "\r\n", {Repeat('x', 80), "x"}, 1},
      {"a\tb\r\n", {"a       b"}, 1},
      {Repeat('x', 79) + "\tb", {Repeat('x', 79), "b"}, 1},
      {"ab\bc\b\b\bd", {"dc"}, 1},
      {"abc\rX", {"Xbc"}, 1},
      {"\x1b[31m\x07\x1a\x7f\x82", {"\x1b[31m\x07\x1a\x7f\x82"}, 1},
      {SixtySixLines(), fullPage, 1},
      {SixtySixLines() + "M\r\n", overflow, 2},
  };
  for (const Case& c : cases) {
    PageLayoutRecord layout = LayOutPages(c.Bytes);
    EXPECT_EQ(c.WantLines, Shown(layout)) << "bytes: " << c.Bytes;
    EXPECT_EQ(c.WantPages, PageCount(layout)) << "bytes: " << c.Bytes;
  }
}

TEST(LayOutPages, NumbersTheLinesByPage) {
  PageLayoutRecord layout = LayOutPages("A\r\n\f\r\nB\r\n\fC");
  std::vector<int> pages;
  for (const PageLine& line : layout.Lines)
    pages.push_back(line.Page);
  EXPECT_EQ((std::vector<int>{1, 1, 2, 2, 2, 3}), pages);
  EXPECT_EQ((std::vector<std::size_t>{0, 2, 5}), layout.Lines.PageFirstLine);
}

// A page is laid out again when a line of it is asked for after another
// page's: the same lines come back in any order.
TEST(LayOutPages, GivesTheSameLinesInAnyOrder) {
  std::string bytes = SixtySixLines() + "tail\r\n\f\r\n" + SixtySixLines() +
                      Repeat('w', 170) + "\r\n\r\n\r\n";
  PageLayoutRecord layout = LayOutPages(bytes);
  std::vector<std::string> inOrder = Shown(layout);
  ASSERT_EQ(4, PageCount(layout));
  std::size_t count = inOrder.size();
  for (std::size_t step : {count - 1, std::size_t{67}, std::size_t{5}}) {
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t at = (count - 1 - i) * step % count;
      PageLine line = layout.Lines[at];
      EXPECT_EQ(inOrder[at],
                line.Rule ? "--" + std::to_string(line.Page) : line.Text)
          << "line " << at << " step " << step;
    }
  }
}

TEST(FirstLineOfPageAt, FindsThePageAByteIsPrintedOn) {
  const std::string bytes = "A\r\n\f\r\nB\r\n\f\r\nC\r\n";
  PageLayoutRecord layout = LayOutPages(bytes);
  struct Case {
    std::size_t Offset;
    std::size_t WantLine;
  };
  // The form feed still belongs to the page it ends, the byte after it to the next; offsets past
  // the end give the last page.
  const Case cases[] = {
      {0, 0},
      {bytes.find('\f'), 0},
      {bytes.find('\f') + 1, 2},
      {bytes.find('B'), 2},
      {bytes.find('C'), 5},
      {bytes.size(), 5},
      {bytes.size() + 100, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.WantLine, FirstLineOfPageAt(layout, c.Offset)) << c.Offset;
}

TEST(FindInPages, GoesRoundTheLinesIgnoringCase) {
  PageLayoutRecord layout =
      LayOutPages("Alpha beta\r\nBETA\r\n\fgamma beta\r\n");
  // Lines: 0 "Alpha beta", 1 "BETA", 2 the rule, 3 "gamma beta".
  struct Case {
    std::string Text;
    std::optional<PageHit> From;
    bool Forward;
    std::optional<PageHit> Want;
  };
  // From is the hit to go on from; it is tried last, after going all round, so a lone hit finds
  // itself again. An empty text finds nothing, and a start line past the end goes on from the top.
  const Case cases[] = {
      {"beta", std::nullopt, true, PageHit{0, 6}},
      {"beta", PageHit{0, 6}, true, PageHit{1, 0}},
      {"beta", PageHit{1, 0}, true, PageHit{3, 6}},
      {"beta", PageHit{3, 6}, true, PageHit{0, 6}},
      {"beta", PageHit{0, 6}, false, PageHit{3, 6}},
      {"beta", PageHit{3, 6}, false, PageHit{1, 0}},
      {"beta", std::nullopt, false, PageHit{3, 6}},
      {"ALPHA", std::nullopt, true, PageHit{0, 0}},
      {"alpha", PageHit{0, 0}, true, PageHit{0, 0}},
      {"alpha", PageHit{0, 0}, false, PageHit{0, 0}},
      {"a", PageHit{0, 4}, true, PageHit{0, 9}},
      {"a", PageHit{0, 4}, false, PageHit{0, 0}},
      {"End of page", std::nullopt, true, std::nullopt},
      {"delta", std::nullopt, true, std::nullopt},
      {"", std::nullopt, true, std::nullopt},
      {"beta", PageHit{99, 0}, true, PageHit{0, 6}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Want, FindInPages(layout, c.Text, c.From, c.Forward))
        << "text " << c.Text << ", from line "
        << (c.From ? static_cast<int>(c.From->Line) : -1) << " col "
        << (c.From ? static_cast<int>(c.From->Col) : -1)
        << (c.Forward ? " forward" : " backward");
  }
}

TEST(FindInPages, FoldsCodePage437Letters) {
  // In code page 437 0x82 and 0x90 are é and É, 14 apart, but 0x84 and 0x8E are ä and Ä, 10 apart,
  // so folding cannot add one fixed distance.
  PageLayoutRecord layout = LayOutPages("Caf\x82 \x84\r\n");
  EXPECT_EQ(PageHit({0, 0}), FindInPages(layout, "CAF\x90", {}, true));
  EXPECT_EQ(PageHit({0, 5}), FindInPages(layout, "\x8E", {}, true));
}
