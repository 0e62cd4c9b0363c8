#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "check/InstallSettings.h"
#include "summary/SummaryTestSupport.h"

// Every section that can fill a page, swept across the point where it moves
// to the next page. The expected break is worked out here from the page
// rules and the line count of each block printed above the section, not
// taken from the report: a section with a fit check of k lines starts a
// new page when the count so far plus k passes line 55.

namespace {

using Lines = std::vector<std::string>;

// The page: a header of five lines, and no section may need to go past 55.
constexpr int PageStart = 5;
constexpr int LastLine = 55;

// What each block adds to the count, as printed.
constexpr int TopBlocks = 2 + 3 + 2 + 2 + 2;  // title .. display subdirectory
constexpr int EmptyList = 3;      // an empty line, the heading, what stands in
constexpr int ListHead = 2;       // a text list's heading line
constexpr int ParameterLine = 2;  // backup extension, overwrite parameter
constexpr int TableHead = 5;      // a file table's title and column heads
constexpr int ExecuteHead = 1;
constexpr int ExecuteEntryLines = 4;
constexpr int ColourBlock = 5 + 13;
constexpr int ColourFit = 16;

// The count before each section when every list above it is empty.
constexpr int BeforeSubs = PageStart + TopBlocks;
constexpr int BeforeAuto = BeforeSubs + EmptyList;
constexpr int BeforeConfig = BeforeAuto + EmptyList;
constexpr int BeforeBackupExt = BeforeConfig + EmptyList;
constexpr int BeforeHFiles = BeforeBackupExt + 2 * ParameterLine;
constexpr int BeforeExecute = BeforeHFiles + 5 * EmptyList;

const std::string PageTitle = std::string(31, ' ') + "INI Summary Report";
const std::string FileLine = std::string(35, ' ') + "File: A.INI";

struct Sweep {
  const char* What;
  std::string Anchor;              // the first line the section prints
  int EmptyBefore;                 // empty lines above it when it fits
  int From, To;                    // the sizes swept
  std::function<void(int)> Fill;   // sets the state for size n
  std::function<int(int)> Before;  // the count before the section
  std::function<int(int)> Needs;   // the section's fit amount
};

std::vector<Sweep> Sweeps() {
  auto floppy = [](EntryList<FloppyFileEntry>& list) {
    return
        [&list](int n) { list.assign(n, KeepFloppyEntry('C', 1, 1, "A.EXE")); };
  };
  auto table = [](int before) {
    return Sweep{"",
                 "",
                 2,
                 1,
                 40,
                 nullptr,
                 [before](int) { return before; },
                 [](int n) { return n + TableHead; }};
  };
  std::vector<Sweep> sweeps;
  sweeps.push_back(
      {"subdirectories", "    Subdirectories to be Created:", 1, 30, 45,
       [](int n) { InstallSettings.SubdirList.assign(n, KeepLine("DIR")); },
       [](int) { return BeforeSubs; }, [](int n) { return n; }});
  sweeps.push_back(
      {"AUTOEXEC.BAT lines", "    Modifications to AUTOEXEC.BAT:", 1, 30, 45,
       [](int n) { InstallSettings.AutoLines.assign(n, KeepLine("PATH C:")); },
       [](int) { return BeforeAuto; }, [](int n) { return n; }});
  sweeps.push_back(
      {"CONFIG.SYS lines", "    Modifications to CONFIG.SYS:", 1, 25, 40,
       [](int n) { InstallSettings.ConfigLines.assign(n, KeepLine("FCBS=4")); },
       [](int) { return BeforeConfig; }, [](int n) { return n; }});
  sweeps.push_back({"CONFIG.SYS lines with BUFFERS and FILES",
                    "    Modifications to CONFIG.SYS:", 1, 25, 40,
                    [](int n) {
                      InstallSettings.ConfigLines.assign(n, KeepLine("FCBS=4"));
                      InstallSettings.BuffersValue = 20;
                      InstallSettings.FilesValue = 30;
                    },
                    [](int) { return BeforeConfig; },
                    [](int n) { return n + 2; }});
  // The fixed lines are moved down by the subdirectories above them.
  sweeps.push_back(
      {"backup extension",
       "    File Extension Used When Modifying AUTOEXEC.BAT and CONFIG.SYS: "
       "#@%",
       1, 25, 39,
       [](int n) { InstallSettings.SubdirList.assign(n, KeepLine("DIR")); },
       [](int n) { return BeforeBackupExt - EmptyList + ListHead + n; },
       [](int) { return 0; }});
  sweeps.push_back(
      {"overwrite parameter",
       "    Extraction Overwrite Command Line Parameter: -O", 1, 25, 39,
       [](int n) { InstallSettings.SubdirList.assign(n, KeepLine("DIR")); },
       [](int n) {
         // A backup extension line that moved to page 2 takes this one along.
         int before = BeforeBackupExt - EmptyList + ListHead + n;
         return (before > LastLine ? PageStart : before) + ParameterLine;
       },
       [](int) { return 0; }});
  Sweep hard = table(BeforeHFiles);
  hard.What = "hard-disk files";
  hard.Anchor = "    Hard Disk Installation:";
  hard.Fill = [](int n) {
    InstallSettings.HardDiskFiles.assign(
        n, KeepHardDiskEntry('C', 1, "DIR", "A.EXE"));
  };
  sweeps.push_back(hard);
  struct FloppyTable {
    const char* What;
    const char* Title;
    EntryList<FloppyFileEntry>* List;
    int EmptyTablesAbove;  // the printed order is 360, 1.2MB, 720, 1.44Mb
  };
  const FloppyTable floppies[] = {
      {"360K files", "    Floppy Disk Installation Using 360K Floppies:",
       &InstallSettings.Floppy360Files, 1},
      {"1.2MB files", "    Floppy Disk Installation Using 1.2MB Floppies:",
       &InstallSettings.Floppy120Files, 2},
      {"720K files", "    Floppy Disk Installation Using 720K Floppies:",
       &InstallSettings.Floppy720Files, 3},
      {"1.44Mb files", "    Floppy Disk Installation Using 1.44Mb Floppies:",
       &InstallSettings.Floppy144Files, 4},
  };
  for (const FloppyTable& f : floppies) {
    Sweep s = table(BeforeHFiles + f.EmptyTablesAbove * EmptyList);
    s.What = f.What;
    s.Anchor = f.Title;
    s.Fill = floppy(*f.List);
    sweeps.push_back(s);
  }
  const std::string executeTitle =
      "    Programs to be Executed From Within Installation Program:";
  auto programs = [](int n) {
    InstallSettings.ExecuteList.assign(
        n, KeepExecuteEntry("A.EXE", true, "Working"));
  };
  sweeps.push_back({"programs to execute", executeTitle, 2, 1, 4, programs,
                    [](int) { return BeforeExecute; },
                    [](int n) { return ExecuteEntryLines * n + 5; }});
  // Past two programs the list starts page 2, and the sections below it
  // follow from there: the colours, the exit path, the exit messages.
  auto afterPrograms = [](int n) {
    return PageStart + ExecuteHead + ExecuteEntryLines * n;
  };
  // A 1.44Mb table long enough for page 2 moves the colours a line at a
  // time; the empty program list stands between them.
  sweeps.push_back({"colours", "    Installation Program Color:", 2, 20, 35,
                    floppy(InstallSettings.Floppy144Files),
                    [](int n) { return PageStart + TableHead + n + EmptyList; },
                    [](int) { return ColourFit; }});
  sweeps.push_back(
      {"exit path", "    Exit Path: [EXIT] was not found in INI file.", 2, 2, 8,
       programs,
       [afterPrograms](int n) { return afterPrograms(n) + ColourBlock; },
       [](int) { return 0; }});
  // Seven programs leave the count at 52 after the colours; the messages'
  // fit amount is the next free slot.
  sweeps.push_back(
      {"exit messages", "    Exit Messages: ", 2, 0, 6,
       [programs](int n) {
         programs(7);
         for (int slot = 1; slot <= n; ++slot)
           InstallSettings.ExitMessages[slot] = KeepText("Bye");
         InstallSettings.NextExitMessageSlot = static_cast<std::int16_t>(n + 1);
       },
       [afterPrograms](int) { return afterPrograms(7) + ColourBlock; },
       [](int n) { return n + 1; }});
  return sweeps;
}

// The index of the first line that begins with `prefix`, or lines.size().
std::size_t FindStart(const Lines& lines, const std::string& prefix) {
  std::size_t at = 0;
  while (at < lines.size() && lines[at].rfind(prefix, 0) != 0)
    ++at;
  return at;
}

}  // namespace

TEST(SummaryPageBreaks, EachSectionMovesToTheNextPageExactlyPastLine55) {
  for (const Sweep& s : Sweeps()) {
    bool sawFit = false;
    bool sawBreak = false;
    for (int n = s.From; n <= s.To; ++n) {
      StartSummaryRun("A.INI");
      s.Fill(n);
      Lines lines = SplitCrLf(PrintedSummary());
      std::size_t at = FindStart(lines, s.Anchor);
      ASSERT_LT(at, lines.size()) << s.What << " " << n;
      bool wantBreak = s.Before(n) + s.Needs(n) > LastLine;
      (wantBreak ? sawBreak : sawFit) = true;
      Lines want = wantBreak ? Lines{"\f", PageTitle, FileLine, "", ""}
                             : Lines(static_cast<std::size_t>(s.EmptyBefore));
      ASSERT_GE(at, want.size()) << s.What << " " << n;
      Lines got = Slice(lines, at - want.size(), want.size());
      EXPECT_EQ(want, got) << s.What << " with " << n
                           << (wantBreak ? ": a new page" : ": this page");
    }
    EXPECT_TRUE(sawFit && sawBreak)
        << s.What << ": the sweep must cross the boundary";
  }
}
