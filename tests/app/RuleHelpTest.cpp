#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "TestSupport.h"
#include "app/RuleHelp.h"
#include "check/CheckRules.h"

// Every rule of the table has its help, in any case of its code, with the
// same texts as the table; a code that names no rule has none.
TEST(RuleHelp, EveryRuleTellsItsFormMeaningAndFix) {
  for (const CheckRuleRecord& rule : CheckRules()) {
    const std::string want = std::string(rule.Code) + ": " +
                             std::string(rule.Message) +
                             "\n\nWhat it means: " + std::string(rule.Meaning) +
                             "\nHow to fix it: " + std::string(rule.Fix) + "\n";
    EXPECT_EQ(want, RuleHelpText(rule.Code)) << rule.Code;
    std::string lower(rule.Code);
    for (char& c : lower)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(want, RuleHelpText(lower)) << lower;
  }
  for (const char* code : {"", "INI", "INI2", "INI1001x", "INI0101", "205"})
    EXPECT_EQ("", RuleHelpText(code)) << code;
}

// The program prints it on standard output with status 0; a wrong word is a
// usage error that names the nearest codes.
TEST(RuleHelp, ExplainPrintsItOrNamesTheNearestCodes) {
  struct Case {
    std::string Args;
    int WantStatus;
    std::string WantOut;
    std::string WantErr;
  };
  const Case cases[] = {
      {"--explain INI205", 0, RuleHelpText("INI205"), ""},
      {"--explain ini902", 0, RuleHelpText("INI902"), ""},
      {"--explain INI2O5", 64, "",
       "inicheck: unknown rule code 'INI2O5'; nearest: INI205"},
      {"--explain", 64, "",
       "inicheck: --explain takes one rule code, such as INI205, and no "
       "other option"},
      {"--explain INI205 INI206", 64, "",
       "inicheck: --explain takes one rule code, such as INI205, and no "
       "other option"},
      {"--explain INI205 --batch", 64, "",
       "inicheck: --explain takes one rule code, such as INI205, and no "
       "other option"},
      {"--explain INI205 --format=json", 64, "",
       "inicheck: --explain takes one rule code, such as INI205, and no "
       "other option"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(c.WantStatus, RunProgram(c.Args, out, err)) << c.Args;
    EXPECT_EQ(c.WantOut, out) << c.Args;
    EXPECT_EQ(c.WantErr, err.substr(0, err.find('\n'))) << c.Args;
  }
}
