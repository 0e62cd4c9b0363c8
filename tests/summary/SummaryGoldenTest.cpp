/*
 * Fills InstallSettings by hand with two installations and compares the printed summary with
 * golden files, so the report is tested without the validators. The records stand for two INI
 * fixtures that other tests send through the real checks against the same golden files; a change
 * to a fixture therefore needs the same change here. Each fill calls StartSummaryRun first and
 * then sets only the fields that its installation uses.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "check/InstallSettings.h"
#include "summary/SummaryReport.h"
#include "summary/SummaryTestSupport.h"

namespace {

// What the validators keep for tests/data/summary/complete.ini.
void FillCompleteInstallation() {
  StartSummaryRun("LEDGER.INI");
  // Every number from 1 to 20 except 19 is marked as found.
  MarkHeadingsFound(
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20});
  // A reference, so the assignments go straight into the global record that the report reads.
  InstallSettingsRecord& s = InstallSettings;
  s.Title = "Harbor Ledger 2.0 Installation";
  s.CompanyLine = "(C) 1993 Tidewater Software, Inc.";
  s.InstallType = 'F';
  s.RequiredSize = 4718592;
  s.DisplaySub = 'Y';
  s.SubdirList = {"LEDGER", "LEDGER\\DATA", "LEDGER\\REPORTS"};
  s.AutoLines = {"SET LEDGER=%D:\\LEDGER", "PATH=%PATH%;%D:\\LEDGER"};
  s.BuffersValue = 20;
  s.FilesValue = 30;
  s.ConfigLines = {"DEVICE=%D:\\DOS\\ANSI.SYS"};
  s.OverwriteParam = "/Y";
  s.BackupExt = "OLD";
  // The fields are the action, E to extract or C to copy, the source disk, the destination and the
  // file name. LEDGER.PIF has no destination, which covers an empty column in the table.
  s.HardDiskFiles = {
      {'E', 1, "LEDGER", "LEDGER.EXE"},
      {'C', 1, "LEDGER", "LEDGER.HLP"},
      {'C', 1, "LEDGER", "LEDGER.CFG"},
      {'C', 1, "LEDGER", "README.COM"},
      {'E', 2, "LEDGER", "LEDGRPT.EXE"},
      {'C', 2, "LEDGER\\REPORTS", "MONTHLY.RPT"},
      {'C', 2, "LEDGER\\REPORTS", "QUARTER.RPT"},
      {'C', 2, "LEDGER\\REPORTS", "ANNUAL.RPT"},
      {'E', 3, "LEDGER\\DATA", "SAMPLES.EXE"},
      {'C', 3, "LEDGER\\DATA", "ACCOUNTS.DBF"},
      {'C', 3, "LEDGER\\DATA", "ACCOUNTS.NDX"},
      {'C', 3, "LEDGER\\DATA", "JOURNAL.DBF"},
      {'C', 3, "LEDGER\\DATA", "JOURNAL.NDX"},
      {'C', 3, "", "LEDGER.PIF"},
      {'E', 4, "LEDGER", "SETUPDB.EXE"},
      {'C', 4, "LEDGER", "FONTS.DAT"},
      {'C', 4, "LEDGER", "PRINTERS.DAT"},
      {'C', 4, "LEDGER", "LEDGER.ICO"},
  };
  // In the floppy tables the second number is the destination disk, so files from one source disk
  // can be spread differently for each floppy size.
  s.Floppy360Files = {{'E', 1, 1, "LEDGER.EXE"},
                      {'C', 1, 1, "LEDGER.HLP"},
                      {'E', 2, 2, "LEDGRPT.EXE"},
                      {'E', 3, 2, "SAMPLES.EXE"}};
  s.Floppy120Files = {{'E', 1, 1, "LEDGER.EXE"},
                      {'E', 2, 1, "LEDGRPT.EXE"},
                      {'E', 3, 1, "SAMPLES.EXE"}};
  s.Floppy720Files = {{'E', 1, 1, "LEDGER.EXE"},
                      {'C', 1, 1, "LEDGER.HLP"},
                      {'E', 2, 1, "LEDGRPT.EXE"},
                      {'E', 3, 2, "SAMPLES.EXE"}};
  s.Floppy144Files = {{'E', 1, 1, "LEDGER.EXE"}, {'E', 2, 1, "LEDGRPT.EXE"}};
  s.ExecuteList = {
      {"%D:\\LEDGER\\SETUPDB.EXE", true, "BUILDING THE LEDGER DATABASE"},
      {"%D:\\LEDGER\\README.COM", false, ""}};
  // The three values cover different bits: 113 is 0x71, blue on gray; 0xCF is white on red with
  // the blink bit set; 14 is yellow on black. The other colours keep the values they started with.
  s.ColorValues[2] = 113;
  s.ColorValues[11] = 0xCF;
  s.ColorValues[13] = 14;
  s.ExitPath = "%D:\\LEDGER";
  // Slot 2 is left empty between two messages, so the report has to print an empty one. The next
  // free slot is 4, one past the last message.
  s.ExitMessages[1] = "Harbor Ledger is now installed.";
  s.ExitMessages[3] = "Type LEDGER to start it.";
  s.NextExitMessageSlot = 4;
}

// What the validators keep for tests/data/summary/required-only.ini.
void FillRequiredOnly() {
  StartSummaryRun("TINY.INI");
  // With six headings marked, the other sections have to print the text that stands for a missing
  // heading.
  MarkHeadingsFound({1, 2, 3, 4, 6, 10});
  InstallSettingsRecord& s = InstallSettings;
  s.Title = "Tiny Tool Installation";
  s.CompanyLine = "Tidewater Software";
  s.InstallType = 'H';
  s.RequiredSize = 20480;
  s.SubdirList = {"TINY"};
  s.HardDiskFiles = {{'C', 1, "TINY", "TINY.COM"}};
}

}  // namespace

TEST(PrintSummaryReport, CompleteInstallationMatchesGolden) {
  FillCompleteInstallation();
  ExpectGolden("summary/complete.txt", PrintedSummary());
}

TEST(PrintSummaryReport, RequiredHeadingsOnlyMatchesGolden) {
  FillRequiredOnly();
  ExpectGolden("summary/required-only.txt", PrintedSummary());
}

TEST(PrintSummaryReport, PrintingTwiceGivesTheSameBytes) {
  FillCompleteInstallation();
  std::string first = PrintedSummary();
  EXPECT_EQ(first, PrintedSummary());
  // The sparse record follows the full one in the same test, so printing is also repeated from a
  // state that was filled before.
  FillRequiredOnly();
  first = PrintedSummary();
  EXPECT_EQ(first, PrintedSummary());
}
