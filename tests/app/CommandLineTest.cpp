/*
 * Tests how arguments become the CommandLine settings and which single message UsageProblem gives
 * for them. Most tests go through Parse, which fills the global CommandLine and then resolves the
 * files it names; two call ParseCommandLine directly and leave the global alone. The last two
 * tests guard text meant for people: the format lists in the help and in a shell script must match
 * the format table, and usage messages must fit a terminal line.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/CommandLine.h"
#include "platform/ScratchDir.h"

namespace {

// Replaces the global CommandLine whole, so nothing carries over from an earlier call. The lookup
// must come second, since it works on the parsed settings. Tests read the result from the global.
void Parse(const std::vector<std::string>& args) {
  CommandLine = ParseCommandLine(args);
  LookUpCommandLineFiles(CommandLine);
}

}  // namespace

TEST(ParseCommandLine, BuildsTheDosFileName) {
  struct Case {
    std::vector<std::string> Args;
    const char* WantName;
    const char* WantFile;  // relative to the scratch dir; "" = not taken
  };
  // The name is upper-cased, slashes become backslashes, the extension becomes INI and the base
  // name is cut to eight characters, so installer.ini gives INSTALLE.INI. In X/F=NAME the switch
  // is found after the X, yet the name still starts at the fourth character of the argument, which
  // leaves =NAME. A name without a file behind it is not kept, and in the last row it does not
  // displace the AB found before it.
  const Case cases[] = {
      {{"/f=work\\setup.txt"}, "WORK\\SETUP.INI", "work/setup.ini"},
      {{"/F=WORK/SETUP"}, "WORK\\SETUP.INI", "work/setup.ini"},
      {{"/F=AB"}, "AB.INI", "AB.INI"},
      {{"/F=A"}, "", ""},
      {{"/F=missing.ini"}, "", ""},
      {{"X/F=NAME"}, "=NAME.INI", "=name.ini"},
      {{"/F=installer.ini"}, "INSTALLE.INI", "Installe.ini"},
      {{"/F=AB", "/F=missing"}, "AB.INI", "AB.INI"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.MakeDir("work");
    // The spellings on disk differ in case from the DOS names on purpose: the lookup must ignore
    // case and return the name as the disk has it.
    for (const char* file :
         {"work/setup.ini", "AB.INI", "=name.ini", "Installe.ini"}) {
      dir.Touch(file, "[TOPLINE]\r\n");
    }
    // The /F= names are relative, so the directory must be entered before Parse. Declared after
    // dir, the guard is also destroyed before it.
    CurrentDirGuard inDir(dir.Path);
    Parse(c.Args);
    EXPECT_EQ(c.WantName, CommandLine.DosFileName) << c.Args[0];
    std::string want = *c.WantFile ? dir.Path + "/" + c.WantFile : "";
    EXPECT_EQ(want, CommandLine.DosFilePath) << c.Args[0];
  }
}

TEST(ParseCommandLine, SelectsMonochromeOnlyForExactlyBw) {
  // The switch matches in either case, but a longer word that begins with it does not count.
  EXPECT_TRUE(ParseCommandLine({"/bw"}).Monochrome);
  EXPECT_FALSE(ParseCommandLine({"/BW2"}).Monochrome);
  EXPECT_FALSE(ParseCommandLine({}).Monochrome);
}

TEST(ParseCommandLine, ReadsOptionsFilesAndUsageErrors) {
  // /X is dropped without a usage error, while /tmp/b.ini is taken as a file although it also
  // starts with a slash. The bare -- is not listed itself; it makes --odd.ini after it a file
  // instead of an option.
  Parse({"--batch", "--details", "--printer=|lp -d office", "a.ini", "/X",
         "/tmp/b.ini", "-", "--", "--odd.ini"});
  EXPECT_TRUE(CommandLine.Batch);
  EXPECT_TRUE(CommandLine.Details);
  EXPECT_EQ("|lp -d office", CommandLine.Printer);
  EXPECT_EQ((std::vector<std::string>{"a.ini", "/tmp/b.ini", "-", "--odd.ini"}),
            CommandLine.Files);
  EXPECT_EQ("", UsageProblem(CommandLine));

  // Selectors are upper-cased; repeats add to the list.
  Parse({"--batch", "--format=gcc", "--select=ini205,Ini3", "--select=INI4",
         "--ignore=INI301", "a.ini"});
  EXPECT_EQ((std::vector<std::string>{"INI205", "INI3", "INI4"}),
            CommandLine.Select);
  EXPECT_EQ((std::vector<std::string>{"INI301"}), CommandLine.Ignore);

  Parse({"/p=Report.TXT", "/e=vi -n"});
  EXPECT_EQ("Report.TXT", CommandLine.Printer) << "the value keeps its case";
  EXPECT_EQ("vi -n", CommandLine.Editor);
}

TEST(UsageProblem, TellsTheFirstProblemOfEitherMode) {
  struct Case {
    std::vector<std::string> Args;
    std::string Want;
  };
  // An empty Want means the command line is accepted. Where two problems meet, the row fixes which
  // one wins: a repeated --format= is reported before the unknown xml, and --bogus before the rule
  // that --lsp takes no other option. A - after -- still means standard input. The trailing comma
  // in INI205, leaves an empty second code, which is refused. Rule codes match in either case, so
  // ini1 names the group INI1, and an unknown code is answered with its nearest known ones.
  const Case cases[] = {
      {{"--batch", "a.ini"}, ""},
      {{"a.ini"}, ""},
      {{}, ""},
      {{"--bogus", "-x"}, "unknown option '--bogus'"},
      {{"--batch", "-x", "a.ini"}, "unknown option '-x'"},
      {{"--batch", "--format=xml", "a.ini"}, "unknown format 'xml'"},
      {{"--batch", "-", "a.ini", "-"},
       "standard input (-) can be named only once"},
      {{"--batch", "--printer=", "a.ini"}, "the printer target is empty"},
      {{"--batch"}, "no INI file named"},
      {{"--batch", "/NOSUCH"}, "no INI file named"},
      {{"--format=json", "a.ini"}, "--format= works only with --batch"},
      {{"--details"},
       "--details needs --batch; on screen, press Enter in the outcome "
       "dialog"},
      {{"a.ini", "b.ini"},
       "the screen program checks one FILE at a time; --batch checks "
       "several"},
      {{"-"}, "standard input can be checked only with --batch"},
      {{"--batch", "--printer=:screen", "a.ini"},
       "--printer=:screen is the screen's viewer; a file is ./:screen"},
      {{"--batch", "--printer=./:screen", "a.ini"}, ""},
      {{"--printer=:screen", "a.ini"}, ""},
      // Options that would otherwise mean something else in silence.
      {{"--batch", "--format=gcc", "--format=json", "a.ini"},
       "--format= can be given only once"},
      {{"--batch", "--format=gcc", "--format=gcc", "a.ini"},
       "--format= can be given only once"},
      {{"--batch", "--format=gcc", "--format=xml", "a.ini"},
       "--format= can be given only once"},
      {{"--batch", "--stdin-name=DISK1.INI", "a.ini"},
       "--stdin-name= names standard input, but no FILE is -"},
      {{"--stdin-name=DISK1.INI", "a.ini"},
       "--stdin-name= names standard input, but no FILE is -"},
      {{"--batch", "--stdin-name=DISK1.INI", "-"}, ""},
      {{"--batch", "--stdin-name=DISK1.INI", "--", "-"}, ""},
      {{"--batch", "--editor=vi", "a.ini"},
       "--editor= works only on screen; batch mode starts no editor"},
      {{"--editor=vi", "a.ini"}, ""},
      // The classic parameters batch mode has no use for stay ignored.
      {{"--batch", "/E=vi", "/BW", "/P=out.txt", "/NOSUCH", "a.ini"}, ""},
      {{"--batch", "--format=gcc", "/BW", "a.ini"}, ""},
      {{"--lsp"}, ""},
      {{"--lsp", "--batch"},
       "--lsp and --batch are two modes; give one of them"},
      {{"--lsp", "a.ini"},
       "--lsp takes no FILE: the client sends the documents"},
      {{"--lsp", "/F=a.ini"},
       "--lsp takes no FILE: the client sends the documents"},
      {{"--lsp", "--format=json"}, "--lsp takes no other option"},
      {{"--lsp", "--printer=x.txt"}, "--lsp takes no other option"},
      {{"--lsp", "--bogus"}, "unknown option '--bogus'"},
      // Rule selection: known codes and groups, for the machine formats.
      {{"--batch", "--format=gcc", "--select=INI205,INI3", "a.ini"}, ""},
      {{"--batch", "--format=gcc", "--ignore=ini1", "a.ini"}, ""},
      {{"--batch", "--format=sarif", "--select=INI2", "--ignore=INI205",
        "a.ini"},
       ""},
      {{"--batch", "--format=gcc", "--select=INI2O5", "a.ini"},
       "unknown rule code 'INI2O5' in --select=; nearest: INI205"},
      {{"--batch", "--format=gcc", "--ignore=INI1,INI999", "a.ini"},
       "unknown rule code 'INI999' in --ignore=; nearest: INI209, INI901, "
       "INI902"},
      // A group without rules names nothing.
      {{"--batch", "--format=gcc", "--select=INI0", "a.ini"},
       "unknown rule code 'INI0' in --select=; nearest: INI101, INI102, "
       "INI103"},
      {{"--batch", "--format=gcc", "--select=INI205,", "a.ini"},
       "--select= has an empty rule code"},
      {{"--batch", "--format=gcc", "--ignore=", "a.ini"},
       "--ignore= has an empty rule code"},
      {{"--batch", "--select=INI2", "a.ini"},
       "--select= works only with --batch and a diagnostics --format= (gcc, "
       "github, json, jsonl, sarif); the report shows the whole check"},
      {{"--batch", "--format=report", "--ignore=INI2", "a.ini"},
       "--ignore= works only with --batch and a diagnostics --format= (gcc, "
       "github, json, jsonl, sarif); the report shows the whole check"},
      {{"--ignore=INI2", "a.ini"},
       "--ignore= works only with --batch and a diagnostics --format= (gcc, "
       "github, json, jsonl, sarif); the report shows the whole check"},
      {{"--lsp", "--select=INI2"}, "--lsp takes no other option"},
  };
  for (const Case& c : cases) {
    // The test creates none of the named files, so the messages must not depend on their being
    // there.
    Parse(c.Args);
    std::string shown;
    for (const std::string& arg : c.Args)
      shown += arg + " ";
    EXPECT_EQ(c.Want, UsageProblem(CommandLine)) << shown;
  }
}

namespace {

// The words of a list written as "a, b, c or d" (a word may carry a remark
// in brackets after it).
std::vector<std::string> ListedWords(std::string text) {
  std::vector<std::string> words;
  // For "a, b or c" the passes yield a, then an empty word between the comma and the space, then
  // b, or and c; the empty word and the "or" are dropped.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find_first_of(",\n ", at);
    // For the last word end is npos and the length is huge, but substr stops at the end of the
    // text.
    std::string word = text.substr(at, end - at);
    // Only a word that itself starts with a bracket is dropped, so a remark in a list must be a
    // single word.
    if (!word.empty() && word != "or" && word[0] != '(')
      words.push_back(word);
    if (end == std::string::npos)
      break;
    at = end + 1;
  }
  return words;
}

}  // namespace

// --help and the memory test of every format each list the formats again;
// both must name exactly the table's, so a new format is not forgotten.
TEST(FormatLists, HelpAndTheMemoryTestNameEveryFormatOfTheTable) {
  // The report comes first because the help lists it first; the comparisons below are sensitive to
  // order as well as content.
  std::vector<std::string> table = {std::string(ReportFormat)};
  for (std::string_view name : DiagnosticsFormatNames())
    table.emplace_back(name);

  std::string help = UsageText();
  std::size_t start = help.find("--format=FORMAT ");
  ASSERT_NE(std::string::npos, start);
  // 16 is the length of "--format=FORMAT " with its space; the search then skips the padding
  // before the first name. The list runs up to the next semicolon, so the help text must keep one
  // there.
  start = help.find_first_not_of(' ', start + 16);
  std::size_t end = help.find(';', start);
  ASSERT_NE(std::string::npos, end);
  EXPECT_EQ(table, ListedWords(help.substr(start, end - start)));

  std::string script =
      ReadFileBytes(std::string(TEST_DATA_DIR) + "/../clients/MemoryTest.sh");
  const std::string loop = "for format in ";
  start = script.find(loop);
  // A script that can't be read comes back empty and fails here.
  ASSERT_NE(std::string::npos, start);
  start += loop.size();
  end = script.find(';', start);
  ASSERT_NE(std::string::npos, end);
  // The script's loop covers the diagnostics formats only, so the report at the front of the table
  // is left out.
  std::vector<std::string> diagnostics(table.begin() + 1, table.end());
  EXPECT_EQ(diagnostics, ListedWords(script.substr(start, end - start)));
}

// A usage error is one line on standard error that a person reads in an
// 80-column terminal: with an ordinary file name it fits.
TEST(UsageProblem, EveryMessageFitsEightyColumnsWithTheName) {
  // Nothing collects the messages by itself: a new one needs a command line here that provokes it.
  // The rows with --printer=| and --printer=- have no counterpart in the table of the test above.
  const std::vector<std::vector<std::string>> commandLines = {
      {"--bogus"},
      {"--batch", "--format=xml", "SETUP.INI"},
      {"--batch", "-", "SETUP.INI", "-"},
      {"--batch", "--printer=|", "SETUP.INI"},
      {"--batch"},
      {"--format=json", "SETUP.INI"},
      {"--details"},
      {"SETUP.INI", "OTHER.INI"},
      {"-"},
      {"--batch", "--printer=:screen", "SETUP.INI"},
      {"--batch", "--format=gcc", "--format=json", "SETUP.INI"},
      {"--batch", "--stdin-name=DISK1.INI", "SETUP.INI"},
      {"--batch", "--editor=vi", "SETUP.INI"},
      {"--batch", "--format=gcc", "--printer=-", "SETUP.INI"},
      {"--lsp", "--batch"},
      {"--lsp", "SETUP.INI"},
  };
  for (const std::vector<std::string>& words : commandLines) {
    std::string problem = UsageProblem(ParseCommandLine(words));
    // Without this an accepted command line would pass the length check with an empty message.
    ASSERT_FALSE(problem.empty()) << words[0];
    // The prefix takes 10 columns and leaves 70 for the message; "unknown option '--bogus'" has
    // 24, which makes 34.
    EXPECT_LE(("inicheck: " + problem).size(), 80u) << problem;
  }
}
