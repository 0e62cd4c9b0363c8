#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "TestSupport.h"
#include "app/RuleHelp.h"
#include "check/CheckRules.h"

// Every rule of the table has its help, in any case of its code, with the
// same texts as the table and its example; a code that names no rule has
// none.
TEST(RuleHelp, EveryRuleTellsItsFormMeaningFixAndExample) {
  for (const CheckRuleRecord& rule : CheckRules()) {
    const std::string want = std::string(rule.Code) + ": " +
                             std::string(rule.Message) +
                             "\n\nWhat it means: " + std::string(rule.Meaning) +
                             "\nHow to fix it: " + std::string(rule.Fix) + "\n";
    const std::string text = RuleHelpText(rule.Code);
    EXPECT_TRUE(text.starts_with(want)) << text;
    EXPECT_NE(std::string::npos, text.find("\nExample:\n    ")) << text;
    EXPECT_NE(std::string::npos, text.find("\nFixed:\n    ")) << text;
    EXPECT_TRUE(text.ends_with("\n") && !text.ends_with("\n\n")) << text;
    std::string lower(rule.Code);
    for (char& c : lower)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(text, RuleHelpText(lower)) << lower;
  }
  for (const char* code : {"", "INI", "INI2", "INI1001x", "INI0101", "205"})
    EXPECT_EQ("", RuleHelpText(code)) << code;
}

// The example and its fixed form are indented blocks after the fix; a media
// rule names the distribution set they are checked against first.
TEST(RuleHelp, ExamplesAreIndentedBlocks) {
  EXPECT_EQ(
      "INI205: The TYPE of installation MUST be H or F. Error in line <n>.\n"
      "\n"
      "What it means: The [TYPE] value is neither H (hard disk) nor F "
      "(floppy).\n"
      "How to fix it: Write H or F, upper-case, alone on the line.\n"
      "\n"
      "Example:\n"
      "    [TYPE]\n"
      "    h\n"
      "Fixed:\n"
      "    [TYPE]\n"
      "    H\n",
      RuleHelpText("INI205"));
  const std::string media = RuleHelpText("INI1002");
  EXPECT_NE(std::string::npos,
            media.find("or move the file.\n"
                       "\n"
                       "With the distribution set: disk 1 holds README.TXT, "
                       "disk 2 holds HELP.TXT\n"
                       "\n"
                       "Example:\n"
                       "    [HFILES]\n"
                       "    C,1,DEMO,HELP.TXT\n"
                       "Fixed:\n"
                       "    [HFILES]\n"
                       "    C,2,DEMO,HELP.TXT\n"))
      << media;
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
