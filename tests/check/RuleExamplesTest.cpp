#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "check/CheckRules.h"
#include "check/ErrorReport.h"

namespace {

// The smallest file that draws nothing: each example is put into it, so a
// fragment of one section is checked as part of a whole file.
constexpr std::string_view Base =
    "[TOPLINE]\nDemo 1.0 Installation\n[BOTLINE]\nDemo Software\n[TYPE]\nH\n"
    "[SIZE]\n100000\n[SUBS]\nDEMO\n[HFILES]\nC,1,DEMO,README.TXT";

struct Section {
  std::string Heading;  ///< Empty for the lines before the first heading.
  std::vector<std::string> Lines;
};

std::vector<Section> Sections(std::string_view text) {
  std::vector<Section> sections(1);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string line(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.starts_with('['))
      sections.push_back({line, {}});
    else
      sections.back().Lines.push_back(line);
  }
  return sections;
}

// `fragment` in the base file: its lines before any heading first, each of
// its sections in place of the base's section of that heading, or after the
// base's sections when the base has none. Lines end in CR LF.
std::string Placed(std::string_view fragment) {
  std::vector<Section> file = Sections(Base);
  std::vector<Section> parts = Sections(fragment);
  file.front() = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    auto same = std::ranges::find(file, parts[i].Heading, &Section::Heading);
    if (same != file.end())
      *same = parts[i];
    else
      file.push_back(parts[i]);
  }
  std::string bytes;
  for (const Section& section : file) {
    if (!section.Heading.empty())
      bytes += section.Heading + "\r\n";
    for (const std::string& line : section.Lines)
      bytes += line + "\r\n";
  }
  return bytes;
}

// `text` as a file of its own, lines ending in CR LF.
std::string AsFile(std::string_view text) {
  std::string bytes;
  for (char c : text)
    bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return bytes + "\r\n";
}

// The rules whose examples are whole files: a missing heading cannot be
// shown by putting a fragment into a file that has them all.
bool IsWholeFile(CheckRule rule) {
  return rule == CheckRule::MissingHeading;
}

// A heading on the last line is also the file's last line being a heading:
// the one line always draws both.
bool DrawnWith(CheckRule rule, CheckRule other) {
  return rule == CheckRule::HeadingOnLastLine &&
         other == CheckRule::LastLineIsHeading;
}

std::vector<std::string> Findings() {
  std::vector<std::string> found;
  for (const ReportedError& error : ErrorLog) {
    found.push_back(std::string(CheckRuleOf(error.Rule).Code) + " " +
                    std::to_string(error.Line) + ": " + error.Message);
  }
  return found;
}

}  // namespace

TEST(RuleExamples, TheBaseFileIsClean) {
  RunCheck(Placed(""));
  EXPECT_EQ(std::vector<std::string>{}, Findings());
}

// Every rule's example draws that rule and no other, and its fixed form
// draws nothing, as --explain promises.
TEST(RuleExamples, EachExampleDrawsItsRuleAndItsFixedFormNone) {
  for (const CheckRuleRecord& rule : CheckRules()) {
    // The media rules check the file against a distribution set, which the
    // example only describes in words; tests/media checks each of them on a
    // set it builds.
    if (CodeMatchesSelector(rule.Code, "INI10"))
      continue;
    const RuleExampleRecord& example = CheckRuleExample(rule.Rule);
    ASSERT_EQ(rule.Rule, example.Rule) << rule.Code;
    const bool whole = IsWholeFile(rule.Rule);
    RunCheck(whole ? AsFile(example.Drawn) : Placed(example.Drawn));
    bool drawsIt = false;
    for (const ReportedError& error : ErrorLog) {
      drawsIt = drawsIt || error.Rule == rule.Rule;
      EXPECT_TRUE(error.Rule == rule.Rule || DrawnWith(rule.Rule, error.Rule))
          << rule.Code << " example also draws " << CheckRuleOf(error.Rule).Code
          << ": " << error.Message;
    }
    EXPECT_TRUE(drawsIt) << rule.Code << " example draws "
                         << testing::PrintToString(Findings());
    RunCheck(whole ? AsFile(example.Fixed) : Placed(example.Fixed));
    EXPECT_EQ(std::vector<std::string>{}, Findings())
        << rule.Code << " fixed form";
  }
}
