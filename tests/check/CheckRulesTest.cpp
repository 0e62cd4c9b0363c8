#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "check/CheckRules.h"
#include "check/ErrorReport.h"

namespace {

// True when `message` is of the form `pattern`, whose "<...>" parts stand
// for any text.
bool MatchesForm(std::string_view message, std::string_view pattern) {
  std::size_t at = 0;
  bool first = true;
  while (!pattern.empty()) {
    std::size_t open = pattern.find('<');
    std::string_view literal = pattern.substr(0, open);
    std::size_t found = message.find(literal, at);
    if (found == std::string_view::npos || (first && found != 0))
      return false;
    at = found + literal.size();
    first = false;
    if (open == std::string_view::npos)
      return at == message.size();
    pattern.remove_prefix(pattern.find('>', open) + 1);
    if (pattern.empty())
      return true;
  }
  return at == message.size();
}

std::string Repeat(char c, std::size_t count) {
  return std::string(count, c);
}

// `text` with each character in `from` replaced by its escape in `to`.
std::string Escape(std::string_view text,
                   std::initializer_list<std::pair<char, const char*>> rules) {
  std::string out;
  for (char c : text) {
    const char* escape = nullptr;
    for (const auto& [from, to] : rules) {
      if (c == from)
        escape = to;
    }
    if (escape == nullptr) {
      out += c;
    } else {
      out += escape;
    }
  }
  return out;
}

// The rule table as docs/guide.md shows it: a Markdown table, the messages
// as code.
std::string GuideRules() {
  std::string table =
      "| code | message | what it means | how to fix it |\n"
      "|---|---|---|---|\n";
  for (const CheckRuleRecord& rule : CheckRules()) {
    auto text = [](std::string_view t) {
      return Escape(t, {{'\\', "\\\\"}, {'|', "\\|"}, {'<', "&lt;"}});
    };
    table += "| " + std::string(rule.Code) + " | `" +
             Escape(rule.Message, {{'|', "\\|"}}) + "` | " +
             text(rule.Meaning) + " | " + text(rule.Fix) + " |\n";
  }
  return table;
}

// The rule table as the manual page shows it: a tbl table whose text
// columns wrap, so that it fits 80 columns.
std::string ManualRules() {
  std::string table =
      ".TS\nlb2 lw(21n)2 lw(20n)2 lw(17n).\n"
      "Code\tMessage\tMeaning\tFix\n_\n";
  for (const CheckRuleRecord& rule : CheckRules()) {
    auto text = [](std::string_view t) {
      return "T{\n\\&" + Escape(t, {{'\\', "\\e"}, {'-', "\\-"}}) + "\nT}";
    };
    table += std::string(rule.Code) + "\t" + text(rule.Message) + "\t" +
             text(rule.Meaning) + "\t" + text(rule.Fix) + "\n";
  }
  return table + ".TE\n";
}

// `document` with the text between the lines `begin` and `end` replaced.
std::string WithSection(std::string document, std::string_view begin,
                        std::string_view end, const std::string& section) {
  std::size_t from = document.find(begin);
  std::size_t to = document.find(end);
  if (from == std::string::npos || to == std::string::npos || to < from) {
    ADD_FAILURE() << "no section between " << begin << " and " << end;
    return document;
  }
  from += begin.size();
  return document.replace(from, to - from, section);
}

std::string Lines(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i)
    text += "L\r\n";
  return text;
}

}  // namespace

TEST(CheckRules, EachHasItsOwnCodeInTheSchemeAndAllItsTexts) {
  std::set<std::string_view> codes;
  for (const CheckRuleRecord& rule : CheckRules()) {
    EXPECT_TRUE(codes.insert(rule.Code).second) << rule.Code << " twice";
    EXPECT_EQ(&rule, FindRuleCode(rule.Code)) << rule.Code;
    // A code is selected by its own group, and its shape is that of a code.
    const std::string group(rule.Code.substr(0, rule.Code.size() - 2));
    EXPECT_TRUE(CodeMatchesSelector(rule.Code, group)) << rule.Code;
    EXPECT_TRUE(IsKnownSelector(group)) << rule.Code;
    EXPECT_FALSE(rule.Message.empty() || rule.Meaning.empty() ||
                 rule.Fix.empty())
        << rule.Code;
  }
}

TEST(CheckRules, FillTheFormWithTheValuesAndTheLine) {
  struct Case {
    CheckRule Rule;
    std::vector<RuleValue> Values;
    std::int32_t Line;
    LineEnd End;
    std::string Expected;
  };
  const Case cases[] = {
      // No variable part at all.
      {CheckRule::SizeHasCommas,
       {},
       4,
       LineEnd::NoFullStop,
       "The size can not have COMMAS."},
      // A number that is not the line, and no line in the form.
      {CheckRule::TitleTooLong,
       {79},
       2,
       LineEnd::NoFullStop,
       "The title can be only 78 characters in length. The length is 79"},
      // Only the line.
      {CheckRule::TypeNotHOrF,
       {},
       12,
       LineEnd::NoFullStop,
       "The TYPE of installation MUST be H or F. Error in line 12."},
      {CheckRule::TextBeforeFirstHeading,
       {},
       3,
       LineEnd::NoFullStop,
       "Non heading occurred prior to first heading in line number 3"},
      // A value and the line, both <n>.
      {CheckRule::InvalidNameCharacter,
       {7},
       40,
       LineEnd::NoFullStop,
       "Character in position 7 is not a valid character. Error in line 40."},
      // A text then a number then the line.
      {CheckRule::FileLineCommaCount,
       {"HFILES", 2},
       9,
       LineEnd::NoFullStop,
       "HFILES data lines require 3 commas. 2 commas found. Error in line 9."},
      {CheckRule::FirstLineNotHeading,
       {"A B.INI"},
       1,
       LineEnd::NoFullStop,
       "First line of A B.INI is NOT a heading."},
      {CheckRule::MissingHeading,
       {"[SUBS]"},
       FileLevel,
       LineEnd::NoFullStop,
       "The heading [SUBS] is missing. It is a required heading."},
      // The two forms that take a full stop in some places.
      {CheckRule::HeadingFollowsHeading,
       {"[TOPLINE]"},
       2,
       LineEnd::FullStop,
       "A heading follows [TOPLINE]. This occurs in line number 2."},
      {CheckRule::HeadingFollowsHeading,
       {"[SIZE]"},
       5,
       LineEnd::NoFullStop,
       "A heading follows [SIZE]. This occurs in line number 5"},
      {CheckRule::SubdirNameTooLong,
       {9},
       6,
       LineEnd::FullStop,
       "Subdirectory is 9 characters long. Max length is 8. Error in line 6."},
      // Large and negative numbers are written as they are.
      {CheckRule::ExecuteMessageTooLong,
       {std::int64_t{4000000000}},
       2147483647,
       LineEnd::NoFullStop,
       "Execute message is 4000000000 long. Max is 60. Error in line "
       "2147483647."},
  };
  std::string message = "left over from before";
  for (const Case& c : cases) {
    FillRuleMessage(message, c.Rule, c.Values, c.Line, c.End);
    EXPECT_EQ(c.Expected, message) << CheckRuleOf(c.Rule).Code;
  }
}

TEST(CheckRules, SelectorsNameACodeOrOneGroupOnly) {
  struct Case {
    std::string_view Code;
    std::string_view Selector;
    bool Matches;
  };
  const Case cases[] = {
      {"INI205", "INI205", true},
      {"INI205", "INI2", true},
      {"INI205", "INI20", false},  // group 20, not a prefix
      {"INI205", "INI206", false},
      {"INI101", "INI1", true},
      {"INI1001", "INI1", false},  // group 10 is not group 1
      {"INI1001", "INI10", true},
      {"INI1001", "INI1001", true},
      {"INI199", "INI19", false},
      {"INI205", "ini2", false},  // codes are written in capitals
      {"INI205", "INI", false},
      {"INI205", "", false},
      {"INI205", "INI02", false},  // no leading zero
      {"INI205", "INI2X", false},
      {"INI205", "XINI2", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Matches, CodeMatchesSelector(c.Code, c.Selector))
        << c.Code << " by " << c.Selector;
  }
}

TEST(CheckRules, KnownSelectorsNameAtLeastOneRule) {
  for (std::string_view known :
       {"INI101", "INI904", "INI1", "INI9", "INI10", "INI1001"})
    EXPECT_TRUE(IsKnownSelector(known)) << known;
  for (std::string_view unknown :
       {"INI", "INI0", "INI100", "INI999", "INI1099", "INI11", "INI99", "INI2 ",
        "ini205", "205", "", "INI2055555"})
    EXPECT_FALSE(IsKnownSelector(unknown)) << unknown;
  EXPECT_EQ(nullptr, FindRuleCode("INI100"));
  EXPECT_EQ(nullptr, FindRuleCode("ini101"));
  EXPECT_EQ(CheckRule::TypeNotHOrF, FindRuleCode("INI205")->Rule);
}

TEST(CheckRules, NearestCodesAreTheClosestInTableOrder) {
  struct Case {
    std::string_view Text;
    std::size_t Most;
    std::vector<std::string_view> Nearest;
  };
  const Case cases[] = {
      {"ini205", 3, {"INI205"}},   // only the case differs
      {"INI2055", 3, {"INI205"}},  // one digit too many
      {"INI25", 3, {"INI205"}},    // one digit too few
      {"INI1O1", 3, {"INI101"}},   // a letter O for a zero
      // Five codes one edit away: the first three, or two when asked.
      {"INI909", 3, {"INI209", "INI901", "INI902"}},
      {"INI909", 2, {"INI209", "INI901"}},
      {"INI909", 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.Nearest, NearestCodes(c.Text, c.Most)) << c.Text;
  // Something, however far, is always offered.
  EXPECT_FALSE(NearestCodes("").empty());
  EXPECT_FALSE(NearestCodes("no such rule at all").empty());
}

// The validators give each form its values: every message the check reports
// has the form of its kind with nothing left unfilled, and these files
// between them draw every kind.
TEST(CheckRules, EveryReportedMessageHasTheFormOfItsRule) {
  const std::string files[] = {
      "",
      "x\r\ny\r\n[TOPLINE]\r\n[BOTLINE]\r\n",
      "[TOPLINE]\r\n" + Repeat('T', 79) + "\r\nT2\r\n[BOTLINE]\r\n" +
          Repeat('B', 79) +
          "\r\nB2\r\n[TYPE]\r\nX\r\nY\r\n[SIZE]\r\n1,000\r\n2\r\n[SIZE]\r\n"
          "abc\r\n[DISPLAYSUB]\r\nQ\r\nR\r\n[OVERWRITE]\r\nA\r\nB\r\n[X]\r\n",
      "[TYPE]\r\nF\r\n[SUBS]\r\nA B\r\n\\APP\r\nAPP\\\r\nLONGNAME9\r\n"
      "A\\LONGNAME9\r\n[X]\r\n",
      "[HFILES]\r\nE,1,APP,A.EXE,X\r\nEX,1,APP,A.EXE\r\nX,1,APP,A.EXE\r\n"
      "C,Z,APP,A\r\nC,0,APP,A\r\nE,1,APP,A.TXT\r\n[360]\r\nC,1,Z,A\r\n[X]\r\n",
      "[AUTO]\r\nPATH=C:\\DOS\r\nC:\\X\r\n[CONFIG]\r\nBUFFERS=X\r\n"
      "BUFFERS=0\r\nFILES=X\r\nFILES=0\r\nC:\\Y\r\n[X]\r\n",
      "[EXECUTE]\r\nA.EXE\r\nA.TXT,N,M\r\nC:\\A.EXE,X," + Repeat('M', 61) +
          "\r\n[X]\r\n",
      "[COLORS]\r\nTOPBOTTOM\r\nFOO=1\r\nERRORS=Z\r\nERRORS=300\r\n[X]\r\n",
      "[EXIT]\r\nNODRIVE\r\n[EXIT]\r\n%D:X\r\n[EXIT]\r\nC:\\X\r\nY\r\n"
      "[BACKUPEXT]\r\nLONG\r\nB\r\n[X]\r\n",
      "[PAUSE]\r\n" + Repeat('P', 71) + "\r\n" + Lines(6) +
          "[EXITMESSAGE]\r\n" + Repeat('E', 81) + "\r\n" + Lines(25) +
          "[X]\r\n",
  };
  std::set<CheckRule> seen;
  for (const std::string& ini : files) {
    RunCheck(ini);
    for (const ReportedError& error : ErrorLog) {
      const CheckRuleRecord& rule = CheckRuleOf(error.Rule);
      EXPECT_TRUE(MatchesForm(error.Message, rule.Message) &&
                  error.Message.find('<') == std::string::npos)
          << rule.Code << " \"" << rule.Message << "\" for \"" << error.Message
          << "\" in:\n"
          << ini;
      seen.insert(error.Rule);
    }
  }
  // Group 10 is the media check's, drawn by its own tests.
  for (const CheckRuleRecord& rule : CheckRules()) {
    if (!CodeMatchesSelector(rule.Code, "INI10")) {
      EXPECT_TRUE(seen.count(rule.Rule)) << rule.Code << " never reported";
    }
  }
}

// The guide and the manual page list the rule table as it is; rerun with
// INICHECK_UPDATE_GOLDEN=1 to write it into them after a change.
TEST(CheckRules, TheGuideAndTheManualPageListThemAll) {
  const std::string guide = "../../docs/guide.md";
  ExpectGolden(guide, WithSection(ReadTestFile(guide), "<!-- rules -->\n",
                                  "<!-- end of rules -->\n", GuideRules()));
  const std::string manual = "../../docs/inicheck.1";
  ExpectGolden(manual, WithSection(ReadTestFile(manual), ".\\\" rules\n",
                                   ".\\\" end of rules\n", ManualRules()));
}

// SARIF readers show the name beside the code: each rule has its own, an
// identifier in PascalCase.
TEST(CheckRules, EachRuleHasItsOwnName) {
  std::set<std::string_view> seen;
  for (const CheckRuleRecord& rule : CheckRules()) {
    std::string_view name = CheckRuleName(rule.Rule);
    ASSERT_FALSE(name.empty()) << rule.Code;
    EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << rule.Code << " " << name;
    EXPECT_EQ(std::string_view::npos,
              name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklm"
                                     "nopqrstuvwxyz0123456789"))
        << rule.Code << " " << name;
    EXPECT_TRUE(seen.insert(name).second) << rule.Code << " " << name;
  }
  EXPECT_EQ("TypeNotHOrF", CheckRuleName(CheckRule::TypeNotHOrF));
}
