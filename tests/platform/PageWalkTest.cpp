/*
 * Checks how printer text in code page 437 becomes UTF-8 for a person to read, with form feeds
 * turned into numbered rules. A state record carries what is pending from run to run, and
 * FinishPersonText settles it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PageWalk.h"
#include "util/CodePage437.h"

TEST(PageRuleText, IsOneLineWithThePageInTheMiddle) {
  std::string rule = PageRuleText(12);
  // 32 + 16 + 32 = 80 columns; the text between the lines includes its two blanks.
  ASSERT_EQ(PageColumns, rule.size());
  EXPECT_EQ(
      std::string(32, '\xC4') + " End of page 12 " + std::string(32, '\xC4'),
      rule);
}

TEST(AppendPersonText, WritesLinesAndSymbolsNotControlCodes) {
  std::string rule;
  for (char c : PageRuleText(1))
    AppendUtf8(rule, CodePage437Glyph(static_cast<unsigned char>(c)));
  struct Case {
    std::vector<std::string> Runs;
    std::string Want;
  };
  // A CR can be judged only by the byte after it, even in the next run: before LF it vanishes,
  // otherwise it shows as a note. A form feed within a line ends that line first.
  const Case cases[] = {
      {{"A\r\nB\r\n"}, "A\nB\n"},
      {{"A\r", "\nB"}, "A\nB"},
      {{"\f\r\n"}, rule + "\n\n"},
      {{"A\fB"}, "A\n" + rule + "\nB"},
      {{"\x1b]0;title\x07"}, "\u2190]0;title\u2022"},
      {{"a\rb\n\t\b"}, "a\u266Ab\u25D9\u25CB\u25D8"},
      {{"caf\x82 \xC9\xCD"}, "caf\u00E9 \u2554\u2550"},
      {{"end\r"}, "end\u266A"},
  };
  for (const Case& c : cases) {
    PersonTextRecord state;
    std::string out;
    for (const std::string& run : c.Runs)
      AppendPersonText(state, run, out, AppendUtf8);
    // Needed for "end\r": the held CR is written only here.
    FinishPersonText(state, out, AppendUtf8);
    EXPECT_EQ(c.Want, out) << "first run: " << c.Runs.front();
  }
}

TEST(AppendPersonText, NumbersThePagesUntilFinished) {
  PersonTextRecord state;
  std::string out;
  AppendPersonText(state, "\f\f", out, AppendUtf8);
  FinishPersonText(state, out, AppendUtf8);
  // Finishing restarts the numbering, so this form feed gives a second "End of page 1".
  AppendPersonText(state, "\f", out, AppendUtf8);
  auto countOf = [&out](const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = out.find(text); at != std::string::npos;
         at = out.find(text, at + 1))
      ++count;
    return count;
  };
  EXPECT_EQ(2u, countOf("End of page 1"));
  EXPECT_EQ(1u, countOf("End of page 2"));
}
