#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "TestSupport.h"
#include "app/RunCheck.h"
#include "ini/HeadingTable.h"
#include "ini/LineList.h"
#include "ini/ReadIniFile.h"

namespace {

std::vector<std::string> ReadLines(std::string_view bytes) {
  ReleaseRun();
  ReadIniText(std::string(bytes));
  std::vector<std::string> lines;
  for (std::size_t n = 0; n < LineCount(); ++n)
    lines.emplace_back(LineText(n));
  return lines;
}

std::string Escaped(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127) {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

TEST(ReadIniText, SplitsLinesAtEveryKindOfLineEnd) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string Bytes;
    Lines Want;
  };
  const Case cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\r\n", {"A"}},
      {"A\r\n\r\n", {"A", ""}},
      {"A\rB\r", {"A", "B"}},
      {"A\nB\n", {"A", "B"}},
      {"A\r\nB", {"A", "B"}},
      {"A\n\rB", {"A", "", "B"}},
      {"A\r\r\nB", {"A", "", "B"}},
      {"\r\n", {""}},
      {"\n\n\n", {"", "", ""}},
      {"\x1A", {}},
      {"A\r\n\x1A"
       "B\r\n",
       {"A"}},
      {"AB\x1A"
       "CD\r\nEF",
       {"AB"}},
      {"  [SIZE]  \r\n", {"[SIZE]"}},
      {"\t x \x01\r\n", {"x"}},
      {std::string("A\0B\r\n", 5), {std::string("A\0B", 3)}},
      {"\x80\xFF\r\n", {"\x80\xFF"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Want, ReadLines(c.Bytes)) << "bytes: " << Escaped(c.Bytes);
    EXPECT_EQ(static_cast<std::int32_t>(c.Want.size()), LinesRead)
        << "bytes: " << Escaped(c.Bytes);
  }
}

TEST(ReadIniText, CutsLongLinesBeforeTrimming) {
  std::vector<std::string> lines =
      ReadLines("   " + std::string(297, 'X') + "\r\nNEXT");
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(std::string(252, 'X'), lines[0]);
  EXPECT_EQ("NEXT", lines[1]);

  lines = ReadLines(std::string(300, 'Y') + "\r\n");
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(255u, lines[0].size());

  // Ctrl-Z in the skipped tail of a long line still ends the input.
  lines = ReadLines(std::string(260, 'Z') + "\x1A" + "\r\nMORE\r\n");
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(255u, lines[0].size());
}

TEST(ReadIniText, LineEndStylesGiveTheSameLines) {
  const std::string lf = "[TOPLINE]\nMy App\n\n[SIZE]\n100\n";
  std::string cr = lf;
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  std::string crlf;
  for (char c : lf)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::vector<std::string> want = ReadLines(lf);
  EXPECT_EQ(want, ReadLines(cr));
  EXPECT_EQ(want, ReadLines(crlf));
  EXPECT_EQ(5u, want.size());
}

TEST(ReadIniText, RecordsTheLastLineOfEachExactHeading) {
  ReadLines(
      "[TOPLINE]\r\nx\r\n [SIZE] \r\n[size]\r\n[SUBS]\r\n[SUBS] extra\r\n"
      "[EXITMESSAGE]\r\n[FOO]\r\n[SUBS]\r\n");
  EXPECT_EQ(1, HeadingLineTable[1]);
  EXPECT_EQ(3, HeadingLineTable[4]) << "trimmed heading is recorded";
  EXPECT_EQ(9, HeadingLineTable[6]) << "the last occurrence wins";
  EXPECT_EQ(7, HeadingLineTable[20]);
  EXPECT_EQ(0, HeadingLineTable[2]);
  for (std::size_t id :
       {2, 3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
    EXPECT_EQ(0, HeadingLineTable[id]) << "id " << id;
  }
}

// Every line that begins with "[" is a heading line for the walk, a known
// heading or not; the list gives where each section ends.
TEST(ReadIniText, ListsEveryLineThatBeginsWithABracket) {
  ReadLines("x\r\n [SIZE] \r\n[FOO]\r\ny\r\n\r\n[\r\nz]\r\n[SUBS]");
  EXPECT_EQ((std::vector<std::uint32_t>{1, 2, 5, 7}), LineList.HeadingLines);
  EXPECT_EQ(1u, NextHeadingLine(0));
  EXPECT_EQ(5u, NextHeadingLine(2));
  EXPECT_EQ(5u, NextHeadingLine(4));
  EXPECT_EQ(8u, NextHeadingLine(7)) << "none after the last: the line count";
}

TEST(ReadIniText, KeepsTrueCountsBeyondSixteenBits) {
  std::string bytes;
  for (int i = 0; i < 40000; ++i)
    bytes += "x\n";
  bytes += "[SUBS]\n";
  ReadLines(bytes);
  EXPECT_EQ(40001, LinesRead);
  EXPECT_EQ(40001, HeadingLineTable[6]);
}

// Step 1 splits the lines as the bytes arrive; wherever a read happens to
// end (between CR and LF, before character 26, inside a long line), the
// lines, the count and the heading lines are those of one whole split.
TEST(SplitArrivedLines, GivesTheWholeSplitWhereverTheReadsEnd) {
  const std::string inputs[] = {
      "[TOPLINE]\r\nMy App\r\n[SIZE]\r\n12\r\n",
      "a\rb\r\rc\n\nd\r",
      "x\r\n\r\n\ry",
      "one\x1atwo\r\nthree",
      "[SUBS]\n" + std::string(300, 'n') + "\nend",
      "\r",
      "last line without an end",
  };
  for (const std::string& bytes : inputs) {
    std::vector<std::string> whole = ReadLines(bytes);
    const std::int32_t wholeRead = LinesRead;
    const auto wholeHeadings = HeadingLineTable;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      ReleaseRun();
      BeginLineSplit();
      SplitArrivedLines(bytes.data(), cut, false);
      SplitArrivedLines(bytes.data(), bytes.size(), false);
      SplitArrivedLines(bytes.data(), bytes.size(), true);
      EndLineSplit();
      std::vector<std::string> split;
      for (std::size_t n = 0; n < LineCount(); ++n)
        split.emplace_back(
            bytes.substr(LineList.Starts[n], LineList.Lengths[n]));
      EXPECT_EQ(whole, split) << Escaped(bytes) << " cut at " << cut;
      EXPECT_EQ(wholeRead, LinesRead) << Escaped(bytes) << " cut at " << cut;
      EXPECT_EQ(wholeHeadings, HeadingLineTable) << Escaped(bytes);
    }
  }
  ReleaseRun();
}

// Line numbers are 32-bit: a line past their range is never counted (the
// count would wrap to a negative number); the split says the file is too
// large instead.
TEST(SplitArrivedLines, RefusesLinesPastTheCountersRange) {
  struct Case {
    std::int32_t Before;  ///< Lines counted before the bytes arrive.
    bool WantOverflow;
  };
  const Case cases[] = {
      {INT32_MAX - 3, false},
      {INT32_MAX - 2, true},
      {INT32_MAX, true},
  };
  const std::string bytes = "a\r\nb\r\nc";
  for (const Case& c : cases) {
    ReleaseRun();
    BeginLineSplit();
    LinesRead = c.Before;
    SplitArrivedLines(bytes.data(), bytes.size(), true);
    EXPECT_EQ(c.WantOverflow, LineSplitOverflowed()) << c.Before;
    EXPECT_GE(LinesRead, c.Before) << "the count never wraps";
    EXPECT_EQ(std::min<std::int64_t>(std::int64_t{c.Before} + 3, INT32_MAX),
              LinesRead);
  }
  ReleaseRun();
  BeginLineSplit();
  EXPECT_FALSE(LineSplitOverflowed()) << "a new split starts afresh";
}
