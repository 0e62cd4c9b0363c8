#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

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

// The rule table as the README shows it: a Markdown table, the messages as
// code.
std::string ReadmeRules() {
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

TEST(CheckRules, EachHasItsOwnCodeInItsGroupAndAllItsTexts) {
  std::set<std::string_view> codes;
  for (const CheckRuleRecord& rule : CheckRules()) {
    EXPECT_TRUE(codes.insert(rule.Code).second) << rule.Code << " twice";
    ASSERT_EQ(6u, rule.Code.size()) << rule.Code;
    EXPECT_EQ("INI", rule.Code.substr(0, 3)) << rule.Code;
    EXPECT_FALSE(rule.Message.empty() || rule.Meaning.empty() ||
                 rule.Fix.empty())
        << rule.Code;
  }
}

// Every message the check reports carries the kind whose documented form it
// has, and these files between them draw every kind.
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
      EXPECT_TRUE(MatchesForm(error.Message, rule.Message))
          << rule.Code << " \"" << rule.Message << "\" for \"" << error.Message
          << "\" in:\n"
          << ini;
      seen.insert(error.Rule);
    }
  }
  for (const CheckRuleRecord& rule : CheckRules())
    EXPECT_TRUE(seen.count(rule.Rule)) << rule.Code << " never reported";
}

// The README and the manual page list the rule table as it is; rerun with
// INICHECK_UPDATE_GOLDEN=1 to write it into them after a change.
TEST(CheckRules, TheReadmeAndTheManualPageListThemAll) {
  const std::string readme = "../../README.md";
  ExpectGolden(readme, WithSection(ReadTestFile(readme), "<!-- rules -->\n",
                                   "<!-- end of rules -->\n", ReadmeRules()));
  const std::string manual = "../../docs/inicheck.1";
  ExpectGolden(manual, WithSection(ReadTestFile(manual), ".\\\" rules\n",
                                   ".\\\" end of rules\n", ManualRules()));
}
