#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/CommandLine.h"
#include "platform/ScratchDir.h"
#include "screen/ColorScheme.h"

namespace {

void Parse(std::vector<std::string> args) {
  CommandLine = {};
  ColorScheme = {};
  ParseCommandLine(args);
}

}  // namespace

TEST(ParseCommandLine, BuildsTheDosFileName) {
  struct Case {
    std::vector<std::string> Args;
    const char* WantName;
    const char* WantFile;  // relative to the scratch dir; "" = not taken
  };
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
    for (const char* file :
         {"work/setup.ini", "AB.INI", "=name.ini", "Installe.ini"}) {
      dir.Touch(file, "[TOPLINE]\r\n");
    }
    CurrentDirGuard inDir(dir.Path);
    Parse(c.Args);
    EXPECT_EQ(c.WantName, CommandLine.DosFileName) << c.Args[0];
    std::string want = *c.WantFile ? dir.Path + "/" + c.WantFile : "";
    EXPECT_EQ(want, CommandLine.DosFilePath) << c.Args[0];
  }
}

TEST(ParseCommandLine, SelectsMonochromeOnlyForExactlyBw) {
  Parse({"/bw"});
  EXPECT_EQ('B', ColorScheme.SchemeLetter);
  Parse({"/BW2"});
  EXPECT_EQ('C', ColorScheme.SchemeLetter);
  Parse({});
  EXPECT_EQ('C', ColorScheme.SchemeLetter);
}

TEST(ParseCommandLine, ReadsOptionsFilesAndUsageErrors) {
  Parse({"--batch", "--details", "--printer=|lp -d office", "a.ini", "/X",
         "/tmp/b.ini", "-", "--", "--odd.ini"});
  EXPECT_TRUE(CommandLine.Batch);
  EXPECT_TRUE(CommandLine.Details);
  EXPECT_EQ("|lp -d office", CommandLine.Printer);
  EXPECT_EQ((std::vector<std::string>{"a.ini", "/tmp/b.ini", "-", "--odd.ini"}),
            CommandLine.Files);
  EXPECT_TRUE(CommandLine.UsageError.empty());

  Parse({"/p=Report.TXT", "/e=vi -n"});
  EXPECT_EQ("Report.TXT", CommandLine.Printer) << "the value keeps its case";
  EXPECT_EQ("vi -n", CommandLine.Editor);

  for (const char* bad : {"--bogus", "-x", "--format=xml", "--printer="}) {
    Parse({bad});
    EXPECT_FALSE(CommandLine.UsageError.empty()) << bad;
  }
  Parse({"--batch", "-", "a.ini", "-"});
  EXPECT_EQ("standard input (-) can be named only once",
            CommandLine.UsageError);
}
