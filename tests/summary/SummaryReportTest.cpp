#include <gtest/gtest.h>

#include "TestSupport.h"
#include "check/InstallSettings.h"
#include "summary/SummaryReport.h"
#include "summary/SummaryTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// The lines from the one before `anchor` on, as many as `want` holds.
Lines AroundAnchor(const Lines& lines, const std::string& anchor,
                   std::size_t count) {
  std::size_t at = FindLine(lines, anchor);
  // Index 0 has no line before it, and at - 1 would wrap around. Returning the anchor in a text
  // makes the failed comparison say which line was missing.
  if (at == 0 || at == lines.size())
    return {"anchor not found: " + anchor};
  return Slice(lines, at - 1, count);
}

// The title has 18 characters, so 40 - 9 = 31 blanks centre it on 80 columns.
const std::string PageTitle = std::string(31, ' ') + "INI Summary Report";

}  // namespace

TEST(StartSummaryPage, CentresTheFileLineAndCountsFiveLines) {
  struct Case {
    const char* Name;
    bool NewPage;
    Lines Want;
  };
  // Half the length is rounded down: "File: A.INI" has 11 characters, so 40 - 5 = 35 blanks. The
  // long name makes 46 characters and gets 40 - 23 = 17.
  const Case cases[] = {
      // "File: " and 12 characters: 18, so 40 - 9 blanks.
      {"INSTALL1.INI",
       false,
       {PageTitle, std::string(31, ' ') + "File: INSTALL1.INI", "", ""}},
      {"A.INI",
       true,
       {"\f", PageTitle, std::string(35, ' ') + "File: A.INI", "", ""}},
      {"0123456789012345678901234567890123456789",
       false,
       {PageTitle,
        std::string(17, ' ') + "File: 0123456789012345678901234567890123456789",
        "", ""}},
  };
  for (const Case& c : cases) {
    StartSummaryRun(c.Name);
    // A count other than 5 shows that the page start sets it and does not add to it. The first
    // page counts 5 too, though it prints four lines and no form feed.
    SummaryLineCount = 40;
    // Must exist before the page is started, since it collects the bytes that are written from
    // here on.
    ReportCapture capture;
    StartSummaryPage(c.NewPage);
    EXPECT_EQ(c.Want, SplitCrLf(capture.Bytes)) << c.Name;
    EXPECT_EQ(5, SummaryLineCount) << c.Name;
  }
}

TEST(PrintSummaryReport, PrintsEachSingleValueOrWhatStandsForIt) {
  struct Case {
    const char* What;
    // A plain function pointer, so the lambdas in the table can capture nothing and work on the
    // global record.
    void (*Setup)();
    std::size_t Line;
    const char* Want;
  };
  const Case cases[] = {
      {"no [TOPLINE]", [] {}, 5, "     [TOPLINE] not found in INI file."},
      {"title",
       [] {
         MarkHeadingsFound({HeadingId::TopLine});
         InstallSettings.Title = "MY APP";
       },
       5, "     MY APP"},
      {"empty title", [] { MarkHeadingsFound({HeadingId::TopLine}); }, 5,
       "     Invalid entry or no entry found."},
      {"no [BOTLINE]", [] {}, 8, "     [BOTLINE] not found in INI file."},
      {"company",
       [] {
         MarkHeadingsFound({HeadingId::BotLine});
         InstallSettings.CompanyLine = "MY FIRM";
       },
       8, "     MY FIRM"},
      {"empty company", [] { MarkHeadingsFound({HeadingId::BotLine}); }, 8,
       "     Invalid entry or no entry found."},
      {"no [TYPE]", [] {}, 10,
       "    Installation Type: [TYPE] not found in INI file."},
      {"type H",
       [] {
         MarkHeadingsFound({HeadingId::Type});
         InstallSettings.InstallType = 'H';
       },
       10, "    Installation Type: Hard Disk Only"},
      {"type F",
       [] {
         MarkHeadingsFound({HeadingId::Type});
         InstallSettings.InstallType = 'F';
       },
       10, "    Installation Type: Hard Disk and Floppy Disk"},
      {"no valid type", [] { MarkHeadingsFound({HeadingId::Type}); }, 10,
       "    Installation Type: Invalid entry or no entry found."},
      {"no [SIZE]", [] {}, 12,
       "    Required Disk Size:      [SIZE] not found in INI file."},
      {"size",
       [] {
         MarkHeadingsFound({HeadingId::Size});
         InstallSettings.RequiredSize = 1000;
       },
       12, "    Required Disk Size: 1,000 Bytes"},
      {"ten-digit size",
       [] {
         MarkHeadingsFound({HeadingId::Size});
         // Ten digits need three commas and must still fit into the line uncut.
         InstallSettings.RequiredSize = 1000000000;
       },
       12, "    Required Disk Size: 1,000,000,000 Bytes"},
      {"size 0", [] { MarkHeadingsFound({HeadingId::Size}); }, 12,
       "    Required Disk Size: Invalid entry or no entry found."},
      {"negative size",
       [] {
         MarkHeadingsFound({HeadingId::Size});
         // A negative size is treated like size 0: neither is printed as a number.
         InstallSettings.RequiredSize = -5;
       },
       12, "    Required Disk Size: Invalid entry or no entry found."},
      {"no [DISPLAYSUB]", [] {}, 14,
       "    Display Subdirectory: [DISPLAYSUB] not found in INI file."},
      {"display Y",
       [] {
         MarkHeadingsFound({HeadingId::DisplaySub});
         InstallSettings.DisplaySub = 'Y';
       },
       14, "    Display Subdirectory: YES"},
      {"display N", [] { MarkHeadingsFound({HeadingId::DisplaySub}); }, 14,
       "    Display Subdirectory: NO"},
      {"display neither",
       [] {
         MarkHeadingsFound({HeadingId::DisplaySub});
         // Replaces the value of a fresh record, which prints as NO in the case above. A value
         // that is neither answer gets the invalid text instead.
         InstallSettings.DisplaySub = '\0';
       },
       14, "    Display Subdirectory: Invalid entry or no entry found."},
      {"no [BACKUPEXT]", [] {}, 25,
       "    File Extension Used When Modifying AUTOEXEC.BAT and CONFIG.SYS: "
       "#@%"},
      {"backup extension",
       [] {
         MarkHeadingsFound({HeadingId::BackupExt});
         // The extension is expected in lower case, just as it was kept.
         InstallSettings.BackupExt = "old";
       },
       25,
       "    File Extension Used When Modifying AUTOEXEC.BAT and CONFIG.SYS: "
       "old"},
      {"no [OVERWRITE]", [] {}, 27,
       "    Extraction Overwrite Command Line Parameter: -O"},
      {"empty overwrite parameter",
       [] {
         MarkHeadingsFound({HeadingId::Overwrite});
         // A fresh record holds -O, so it has to be cleared here. The line then ends in the blank
         // after the colon.
         InstallSettings.OverwriteParam.clear();
       },
       27, "    Extraction Overwrite Command Line Parameter: "},
  };
  for (const Case& c : cases) {
    StartSummaryRun();
    // Setup must come after StartSummaryRun, which prepares the record that it changes.
    c.Setup();
    Lines lines = SplitCrLf(PrintedSummary());
    // Stops a report that is too short before its lines are indexed.
    ASSERT_LT(c.Line, lines.size()) << c.What;
    EXPECT_EQ(c.Want, lines[c.Line]) << c.What;
  }
}

TEST(PrintSummaryReport, IndentsEachTextListAsItsSectionDoes) {
  struct Case {
    const char* What;
    void (*Setup)();
    const char* Anchor;  // the section's heading line as printed
    Lines Want;          // from the line before the anchor on
  };
  // The first line of the section after CONFIG.SYS. The cases with a single number use it to show
  // that one empty line follows and no list line is printed.
  const std::string next =
      "    File Extension Used When Modifying AUTOEXEC.BAT and CONFIG.SYS: #@%";
  // The indents differ on purpose in these expectations: the subdirectory heading has five blanks
  // when the list is empty and four when it has entries, and its invalid text has four where the
  // other lists have five.
  const Case cases[] = {
      {"no [SUBS]",
       [] {},
       "     Subdirectories to be Created:",
       {"", "     Subdirectories to be Created:",
        "     [SUBS] not found in INI file.", ""}},
      {"[SUBS] without entries",
       [] { MarkHeadingsFound({HeadingId::Subs}); },
       "     Subdirectories to be Created:",
       {"", "     Subdirectories to be Created:",
        "    Invalid entry or no entry found.", ""}},
      {"subdirectories",
       [] {
         MarkHeadingsFound({HeadingId::Subs});
         InstallSettings.SubdirList = {KeepLine("APP"), KeepLine("APP\\DATA")};
       },
       "    Subdirectories to be Created:",
       {"", "    Subdirectories to be Created:", "     APP", "     APP\\DATA",
        ""}},
      {"no [AUTO]",
       [] {},
       "    Modifications to AUTOEXEC.BAT:",
       {"", "    Modifications to AUTOEXEC.BAT:",
        "     [AUTO] not found in INI file.", ""}},
      {"[AUTO] without entries",
       [] { MarkHeadingsFound({HeadingId::Auto}); },
       "    Modifications to AUTOEXEC.BAT:",
       {"", "    Modifications to AUTOEXEC.BAT:",
        "     Invalid entry or no entry found.", ""}},
      {"AUTOEXEC.BAT lines",
       [] {
         MarkHeadingsFound({HeadingId::Auto});
         InstallSettings.AutoLines = {KeepLine("SET APP=%D:\\APP")};
       },
       "    Modifications to AUTOEXEC.BAT:",
       {"", "    Modifications to AUTOEXEC.BAT:", "     SET APP=%D:\\APP", ""}},
      {"no [CONFIG]",
       [] {},
       "    Modifications to CONFIG.SYS:",
       {"", "    Modifications to CONFIG.SYS:",
        "     [CONFIG] not found in INI file.", ""}},
      {"[CONFIG] without entries",
       [] { MarkHeadingsFound({HeadingId::Config}); },
       "    Modifications to CONFIG.SYS:",
       {"", "    Modifications to CONFIG.SYS:",
        "     Invalid entry or no entry found.", ""}},
      {"both numbers before the lines",
       [] {
         MarkHeadingsFound({HeadingId::Config});
         // The line is set before the two numbers, yet it is expected after them: the report fixes
         // the order as BUFFERS, FILES, then the lines.
         InstallSettings.ConfigLines = {KeepLine("DEVICE=%D:\\DOS\\ANSI.SYS")};
         InstallSettings.BuffersValue = 20;
         InstallSettings.FilesValue = 30;
       },
       "    Modifications to CONFIG.SYS:",
       {"", "    Modifications to CONFIG.SYS:", "     BUFFERS = 20",
        "     FILES = 30", "     DEVICE=%D:\\DOS\\ANSI.SYS", ""}},
      {"BUFFERS alone",
       [] {
         MarkHeadingsFound({HeadingId::Config});
         // FilesValue is left as it started, and no FILES line may appear for it.
         InstallSettings.BuffersValue = 20;
       },
       "    Modifications to CONFIG.SYS:",
       {"", "    Modifications to CONFIG.SYS:", "     BUFFERS = 20", "", next}},
      {"FILES alone",
       [] {
         MarkHeadingsFound({HeadingId::Config});
         InstallSettings.FilesValue = 40;
       },
       "    Modifications to CONFIG.SYS:",
       {"", "    Modifications to CONFIG.SYS:", "     FILES = 40", "", next}},
  };
  for (const Case& c : cases) {
    StartSummaryRun();
    c.Setup();
    Lines lines = SplitCrLf(PrintedSummary());
    // The comparison starts one line above the anchor, so it also checks the empty line that
    // separates the sections.
    EXPECT_EQ(c.Want, AroundAnchor(lines, c.Anchor, c.Want.size())) << c.What;
  }
}

TEST(PrintSummaryReport, PrintsFileRowsInColumnsWithoutCuttingLongFields) {
  struct Case {
    const char* What;
    void (*Setup)();
    const char* Title;
    Lines Want;  // from the line before the title on
  };
  // The heads are split into two literals for length; each pair forms one printed line.
  const std::string hardDiskHeads[] = {
      "       Action       Source Disk   Destination                    File "
      "Name",
      "       ------       -----------   -----------                    "
      "---------"};
  const std::string floppyHeads[] = {
      "       Action       Source Disk   Destination Disk   File Name",
      "       ------       -----------   ----------------   ---------"};
  const Case cases[] = {
      {"hard disk",
       [] {
         // No heading is marked as found here: a list that has entries prints its rows all the
         // same. The 40-character destination is longer than its column, so the file name follows
         // it directly, pushed to the right.
         InstallSettings.HardDiskFiles = {
             KeepHardDiskEntry('C', 1, "APP", "APP.EXE"),
             KeepHardDiskEntry('E', 12, std::string(40, 'D'), "DATA.ZIP"),
             KeepHardDiskEntry('C', 2, "", "README.TXT")};
       },
       "    Hard Disk Installation:",
       {"", "    Hard Disk Installation:", "", hardDiskHeads[0],
        hardDiskHeads[1],
        "        Copy             1        APP                            "
        "APP.EXE",
        "       Extract          12        " + std::string(40, 'D') +
            "DATA.ZIP",
        "        Copy             2                                       "
        "README.TXT"}},
      {"1.2MB floppies",
       [] {
         // Disk numbers are set to the right in two places, so 1 stands under the second digit of
         // 12. The last entry goes past that width, up to 32767, the largest 16-bit signed value.
         InstallSettings.Floppy120Files = {
             KeepFloppyEntry('E', 12, 3, "DATA.ZIP"),
             KeepFloppyEntry('C', 1, 1, "APP.EXE"),
             KeepFloppyEntry('C', 10, 99, "B.EXE"),
             KeepFloppyEntry('C', 100, 32767, "X.EXE")};
       },
       "    Floppy Disk Installation Using 1.2MB Floppies:",
       {"", "    Floppy Disk Installation Using 1.2MB Floppies:", "",
        floppyHeads[0], floppyHeads[1],
        "       Extract          12               3           DATA.ZIP",
        "        Copy             1               1           APP.EXE",
        // The first and last numbers of two places.
        "        Copy            10              99           B.EXE",
        // A number wider than its two places starts where they start.
        "        Copy            100             32767        X.EXE"}},
  };
  for (const Case& c : cases) {
    StartSummaryRun();
    c.Setup();
    Lines lines = SplitCrLf(PrintedSummary());
    EXPECT_EQ(c.Want, AroundAnchor(lines, c.Title, c.Want.size())) << c.What;
  }
}

TEST(PrintSummaryReport, PrintsWhatStandsForAnEmptyFileOrProgramList) {
  struct Case {
    HeadingId Found;  // None: none found
    const char* Title;
    const char* WantText;
  };
  // An empty list has two possible texts: without its heading the report names the heading that is
  // missing, and with it the entry counts as invalid.
  const Case cases[] = {
      {HeadingId::None,
       "    Hard Disk Installation:", "     [HFILES] not found in INI file."},
      {HeadingId::HFiles,
       "    Hard Disk Installation:", "     Invalid entry or no entry found."},
      {HeadingId::None, "    Floppy Disk Installation Using 360K Floppies:",
       "     [360] not found in INI file."},
      {HeadingId::None, "    Floppy Disk Installation Using 720K Floppies:",
       "     [720] not found in INI file."},
      {HeadingId::None, "    Floppy Disk Installation Using 1.2MB Floppies:",
       "     [120] not found in INI file."},
      {HeadingId::Floppy144,
       "    Floppy Disk Installation Using 1.44Mb Floppies:",
       "     Invalid entry or no entry found."},
      {HeadingId::None,
       "    Programs to be Executed From Within Installation Program:",
       "     [EXECUTE] not found in INI file."},
      {HeadingId::Execute,
       "    Programs to be Executed From Within Installation Program:",
       "     Invalid entry or no entry found."},
  };
  for (const Case& c : cases) {
    StartSummaryRun();
    // None stands for no heading at all, so there is nothing to mark.
    if (c.Found != HeadingId::None)
      MarkHeadingsFound({c.Found});
    Lines lines = SplitCrLf(PrintedSummary());
    EXPECT_EQ((Lines{"", c.Title, c.WantText}), AroundAnchor(lines, c.Title, 3))
        << c.Title << " found " << HeadingName(c.Found);
  }
}

TEST(PrintSummaryReport, OrdersTheFloppyTables360Then120Then720Then144) {
  StartSummaryRun();
  Lines lines = SplitCrLf(PrintedSummary());
  std::size_t at360 =
      FindLine(lines, "    Floppy Disk Installation Using 360K Floppies:");
  std::size_t at120 =
      FindLine(lines, "    Floppy Disk Installation Using 1.2MB Floppies:");
  std::size_t at720 =
      FindLine(lines, "    Floppy Disk Installation Using 720K Floppies:");
  std::size_t at144 =
      FindLine(lines, "    Floppy Disk Installation Using 1.44Mb Floppies:");
  // A missing table would give lines.size(), so this chain, closed by the last check, also proves
  // that all four titles were found. The order is not by capacity: 1.2MB comes before 720K.
  EXPECT_LT(at360, at120);
  EXPECT_LT(at120, at720);
  EXPECT_LT(at720, at144);
  EXPECT_LT(at144, lines.size());
}

TEST(PrintSummaryReport, PrintsFourLinesPerProgram) {
  StartSummaryRun();
  MarkHeadingsFound({HeadingId::Execute});
  // The second program has no message, which must still print its Message line so that both
  // entries take the same number of lines.
  InstallSettings.ExecuteList = {
      KeepExecuteEntry("%D:\\APP\\SETUP.EXE", true, "SETTING UP"),
      KeepExecuteEntry("%D:\\APP\\README.COM", false, "")};
  Lines lines = SplitCrLf(PrintedSummary());
  // The fit check for two programs asks for 4 x 2 + 5 = 13 lines, and 44 + 13 = 57 passes 55, so
  // the title comes right after a page header.
  const std::string title =
      "    Programs to be Executed From Within Installation Program:";
  // The eight counted lines do not fit below the 44 counted so far.
  EXPECT_EQ((Lines{"\f", PageTitle, std::string(33, ' ') + "File: SETUP.INI",
                   "", "", title, "", "     Visible:   YES      ",
                   "     Program: %D:\\APP\\SETUP.EXE",
                   "     Message: SETTING UP", "", "     Visible:   NO       ",
                   "     Program: %D:\\APP\\README.COM", "     Message: ", "",
                   "", "", "    Installation Program Color:"}),
            Slice(lines, FindLine(lines, title) - 5, 18));
}

TEST(PrintSummaryReport, NamesTheColoursOfEachAttribute) {
  struct Case {
    std::int16_t Attribute;
    const char* WantRow;
  };
  // Bit 7 is the blink column, bits 4 to 6 the background and bits 0 to 3 the foreground. 148 is
  // 0x94: blinking, background 1 for blue, foreground 4 for red. 128 has the blink bit alone and
  // gives black on black.
  const Case cases[] = {
      {31, "     TOPBOTTOM      White            Blue                   NO"},
      {148, "     TOPBOTTOM      Red              Blue                  YES"},
      {128, "     TOPBOTTOM      Black            Black                 YES"},
      {7, "     TOPBOTTOM      Gray             Black                  NO"},
      {255, "     TOPBOTTOM      White            Gray                  YES"},
  };
  // The rule under the column heads serves as the anchor, because the colour rows are found by
  // their distance from it.
  const std::string dashes =
      "     ------------  ---------------  --------------    -------------";
  for (const Case& c : cases) {
    StartSummaryRun();
    // Value 1 belongs to the first row under the rule. The other rows keep their starting colours,
    // gray on black in the last row.
    InstallSettings.ColorValues[1] = c.Attribute;
    Lines lines = SplitCrLf(PrintedSummary());
    std::size_t at = FindLine(lines, dashes);
    // Covers both rows read below, and a missing rule as well, since at is then lines.size().
    ASSERT_LT(at + 13, lines.size()) << c.Attribute;
    EXPECT_EQ(c.WantRow, lines[at + 1]) << c.Attribute;
    EXPECT_EQ("     EXITMSG        Gray             Black                  NO",
              lines[at + 13])
        << c.Attribute;
  }
}

TEST(PrintSummaryReport, EndsWithTheExitPathAndTheExitMessages) {
  struct Case {
    const char* What;
    void (*Setup)();
    Lines WantTail;  // from the exit path line to the end
  };
  const Case cases[] = {
      {"neither heading",
       [] {},
       {"    Exit Path: [EXIT] was not found in INI file.", "", "",
        "    Exit Messages: No exit messages found.", "\f"}},
      {"empty path, heading on the last line",
       [] {
         MarkHeadingsFound({HeadingId::Exit, HeadingId::ExitMessage});
         // The heading was found but no slot was filled: a next free slot of 1 means that there is
         // no message to print.
         InstallSettings.NextExitMessageSlot = 1;
       },
       {"    Exit Path: ", "", "", "    Exit Messages: No exit messages found.",
        "\f"}},
      {"three messages",
       [] {
         MarkHeadingsFound({HeadingId::Exit, HeadingId::ExitMessage});
         InstallSettings.ExitPath = "%D:\\APP";
         InstallSettings.ExitMessages[1] = KeepText("One");
         InstallSettings.ExitMessages[2] = KeepText("Two");
         InstallSettings.ExitMessages[3] = KeepText("Three");
         // Messages start at slot 1, so the next free slot is one more than their number.
         InstallSettings.NextExitMessageSlot = 4;
       },
       {"    Exit Path: %D:\\APP", "", "", "    Exit Messages: ", "",
        "     One", "     Two", "     Three", "\f"}},
      {"empty first message",
       [] {
         MarkHeadingsFound({HeadingId::ExitMessage});
         // Slot 1 stays empty but lies below the next free slot, so it is printed as a line of
         // five blanks and not skipped.
         InstallSettings.ExitMessages[2] = KeepText("Second");
         InstallSettings.NextExitMessageSlot = 3;
       },
       {"    Exit Path: [EXIT] was not found in INI file.", "", "",
        "    Exit Messages: ", "", "     ", "     Second", "\f"}},
  };
  for (const Case& c : cases) {
    StartSummaryRun();
    c.Setup();
    std::string bytes = PrintedSummary();
    // The report ends by ejecting its last page, so the final bytes are a form feed and a line
    // end.
    EXPECT_EQ("\f\r\n", bytes.substr(bytes.size() - 3)) << c.What;
    Lines lines = SplitCrLf(bytes);
    // Keeps the subtraction below from wrapping when the report is shorter than the expected tail.
    ASSERT_GE(lines.size(), c.WantTail.size()) << c.What;
    EXPECT_EQ(c.WantTail,
              Slice(lines, lines.size() - c.WantTail.size(), c.WantTail.size()))
        << c.What;
  }
}

TEST(PrintSummaryReport, FitCheckStartsAPageOnlyPastLine55) {
  // Sections 1 to 5 count 16 lines; 39 subdirectories fit exactly (16 + 39
  // is 55) and bring the count to 57, the missing [AUTO] to 60. The
  // CONFIG.SYS lines then start page 2 at 5 + 2 + their number, and the two
  // parameter lines add 4: ten lines reach the hard-disk table at 21, nine
  // at 20. Thirty files and the five lines of the table head need 35.
  struct Case {
    std::size_t ConfigLines;
    bool WantNewPage;
  };
  // With ten lines the table needs 21 + 35 = 56 and moves to a new page; with nine it needs
  // exactly 55 and stays.
  const Case cases[] = {{10, true}, {9, false}};
  for (const Case& c : cases) {
    StartSummaryRun("A.INI");
    MarkHeadingsFound({HeadingId::Subs, HeadingId::Config, HeadingId::HFiles});
    // The subdirectories fill page 1, so that the CONFIG.SYS section starts at a known count on
    // page 2 in both cases.
    InstallSettings.SubdirList.assign(39, KeepLine("DIR"));
    InstallSettings.ConfigLines.assign(c.ConfigLines, KeepLine("FCBS=4"));
    InstallSettings.HardDiskFiles.assign(
        30, KeepHardDiskEntry('C', 1, "DIR", "A.EXE"));
    Lines lines = SplitCrLf(PrintedSummary());
    const std::string fileLine = std::string(35, ' ') + "File: A.INI";
    EXPECT_EQ((Lines{"\f", PageTitle, fileLine, "", "",
                     "    Modifications to CONFIG.SYS:"}),
              Slice(lines,
                    FindLine(lines, "    Modifications to CONFIG.SYS:") - 5, 6))
        << c.ConfigLines;
    std::size_t table = FindLine(lines, "    Hard Disk Installation:");
    ASSERT_LT(table, lines.size());
    // Without a break, the last line of the section before must still stand above the table, two
    // empty lines away.
    Lines want =
        c.WantNewPage
            ? Lines{"\f", PageTitle, fileLine, "", ""}
            : Lines{"    Extraction Overwrite Command Line Parameter: -O", "",
                    ""};
    EXPECT_EQ(want, Slice(lines, table - want.size(), want.size()))
        << c.ConfigLines;
  }
}

// The validators keep texts as written; the report upper-cases them as it
// writes, code page 437 letters included, and keeps the case of the exit
// messages.
TEST(PrintSummaryReport, UpperCasesTheKeptTextsAsItWritesThem) {
  StartSummaryRun();
  MarkHeadingsFound({HeadingId::Subs, HeadingId::Auto, HeadingId::HFiles,
                     HeadingId::Floppy360, HeadingId::Execute,
                     HeadingId::ExitMessage});
  // In code page 437 the byte 0x82 is a small e with an acute accent and 0x90 its capital. The
  // escape stands at the end of the string because a hex escape would take in any hex digits after
  // it.
  InstallSettings.SubdirList = {KeepLine("app\\caf\x82")};
  InstallSettings.AutoLines = {KeepLine("set app=%d:\\app")};
  // The action letters are lower case here and further down, and must still select Copy and
  // Extract.
  InstallSettings.HardDiskFiles = {
      KeepHardDiskEntry('c', 1, "app", "readme.txt")};
  InstallSettings.Floppy360Files = {KeepFloppyEntry('e', 2, 1, "data.exe")};
  InstallSettings.ExecuteList = {
      KeepExecuteEntry("%d:\\setup.exe", true, "Setting up")};
  // The exit message alone is expected unchanged, while the program's message above turns into
  // capitals.
  InstallSettings.ExitMessages[1] = KeepText("Thank you");
  InstallSettings.NextExitMessageSlot = 2;
  Lines lines = SplitCrLf(PrintedSummary());
  const std::string want[] = {
      "     APP\\CAF\x90",
      "     SET APP=%D:\\APP",
      "        Copy             1        APP                            "
      "README.TXT",
      "       Extract           2               1           DATA.EXE",
      "     Program: %D:\\SETUP.EXE",
      "     Message: SETTING UP",
      "     Thank you",
  };
  // Each text is searched for as a whole line, so its indent and columns count but its place in
  // the report does not.
  for (const std::string& line : want)
    EXPECT_NE(lines.size(), FindLine(lines, line)) << line;
}

// A batch of rows is blanked once and each row starts where the one before
// ended: rows with every field at its longest, past the first batch, come
// out whole, each on its own line.
TEST(PrintSummaryReport, PrintsRowsOfTheLongestFieldsPastABatch) {
  // Has to stay larger than one batch of rows, or the step from one batch to the next goes
  // untested.
  constexpr std::size_t RowCount = 600;
  // Each field is filled with a letter of its own, so that a search for the floppy file name
  // cannot match a hard-disk row.
  const std::string destination(MaxDestination, 'D');
  const std::string name(MaxFileName, 'N');
  const std::string floppyName(MaxFileName, 'F');
  StartSummaryRun();
  for (std::size_t i = 0; i < RowCount; ++i) {
    // 32767 has five digits, the widest number a disk field is given in these tests, so number,
    // destination and name are all at full length together.
    InstallSettings.HardDiskFiles.push_back(
        KeepHardDiskEntry('E', 32767, destination, name));
    InstallSettings.Floppy144Files.push_back(
        KeepFloppyEntry('C', 32767, 32767, floppyName));
  }
  // The number starts where a two-digit one would and uses up the blanks after it; the full
  // destination then leaves none before the file name.
  const std::string hardDiskRow =
      "       Extract          32767     " + destination + name;
  const std::string floppyRow =
      "        Copy            32767           32767        " + floppyName;
  Lines lines = SplitCrLf(PrintedSummary());
  std::size_t hardDiskRows = 0;
  std::size_t floppyRows = 0;
  // Lines with neither text, such as page headers and the other sections, are passed over.
  for (const std::string& line : lines) {
    if (line.find(destination) != std::string::npos) {
      // Comparing the whole line catches leftovers of the row before and two rows run together.
      EXPECT_EQ(hardDiskRow, line);
      ++hardDiskRows;
    } else if (line.find(floppyName) != std::string::npos) {
      EXPECT_EQ(floppyRow, line);
      ++floppyRows;
    }
  }
  // The loop checks just the rows it finds, so the counts are needed to notice rows that were
  // lost, for example between two batches.
  EXPECT_EQ(RowCount, hardDiskRows);
  EXPECT_EQ(RowCount, floppyRows);
}
