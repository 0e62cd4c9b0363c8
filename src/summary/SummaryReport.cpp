/*
 * Prints the summary of the installation settings, section by section, in the order of
 * PrintSummaryReport. Sections take their values from InstallSettings, and where they ask
 * HeadingFound, a missing heading gets a text of its own. SummaryLineCount is the shared position
 * on the page: StartSummaryPage sets it, sections add to it by hand, and SummaryFitCheck compares
 * it with the page limit to decide on a new page. StartSummaryPage therefore has to run before the
 * sections.
 */
#include "summary/SummaryReport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "check/InstallSettings.h"
#include "ini/HeadingTable.h"
#include "ini/HeadingsReport.h"
#include "ini/IniFileName.h"
#include "platform/Printer.h"
#include "summary/FormatThousands.h"
#include "summary/SummarySections.h"
#include "util/Numbers.h"
#include "util/Strings.h"

std::int32_t SummaryLineCount = 0;

void PrintIndented(std::string_view text) {
  PrintBlanks(4);
  PrintLine(text);
}

void PrintSubIndented(std::string_view text) {
  PrintBlanks(5);
  PrintLine(text);
}

void PrintAtIndent(std::size_t blanks, std::string_view text) {
  PrintBlanks(blanks);
  PrintLine(text);
}

// Writes straight into the print buffer instead of building a string first. The two bytes of CR LF
// are stored before the final resize, so they must fit in the slack as well.
void PrintUpperLine(std::size_t blanks, std::string_view text) {
  std::string& out = PrintBuffer();
  const std::size_t start = out.size();
  // Room for the blanks PutUpperCase may write past the text, cut off below.
  out.resize(start + blanks + text.size() + PutUpperCaseSlack, ' ');
  // The pointer is taken after the resize, which may move the buffer.
  char* end = PutUpperCase(out.data() + start + blanks, text);
  *end++ = '\r';
  *end++ = '\n';
  out.resize(static_cast<std::size_t>(end - out.data()));
  PrintBufferWritten();
}

void StartSummaryPage(bool newPage) {
  if (newPage)
    PrintFormFeed();
  PrintBlanks(31);
  PrintLine("INI Summary Report");
  std::string fileLine = "File: " + IniFileName;
  PrintCenteringBlanks(fileLine.size());
  PrintLine(fileLine);
  PrintLine();
  PrintLine();
  // Four lines are out, so 5 is the number of the line to come.
  SummaryLineCount = 5;
}

// At a count of 50 an amount of 5 still fits and 6 starts a new page. A new page drops the empty
// lines; otherwise they are printed but not counted here, and callers such as PrintTextList add
// them.
void SummaryFitCheck(std::int32_t amount, int emptyLines) {
  if (SummaryLineCount + amount > 55) {
    StartSummaryPage(true);
    return;
  }
  for (int line = 0; line < emptyLines; ++line)
    PrintLine();
}

namespace {

// Title and company: a label line, then the value below it.
struct LabelledValue {
  const char* Label;
  HeadingId Id;
  const char* NotFoundText;
  // Says which string of InstallSettings to print; it is applied to the object at print time, so
  // the table can be constant.
  std::string InstallSettingsRecord::*Value;
  std::int32_t Amount;
};
constexpr LabelledValue LabelledValues[] = {
    {"Title:", HeadingId::TopLine, "[TOPLINE] not found in INI file.",
     &InstallSettingsRecord::Title, 2},
    {"Company:", HeadingId::BotLine, "[BOTLINE] not found in INI file.",
     &InstallSettingsRecord::CompanyLine, 3},
};

void PrintLabelledValues() {
  for (const LabelledValue& section : LabelledValues) {
    PrintIndented(section.Label);
    const std::string& value = InstallSettings.*section.Value;
    if (!HeadingFound(section.Id)) {
      PrintSubIndented(section.NotFoundText);
    } else if (!value.empty()) {
      PrintSubIndented(value);
    } else {
      PrintSubIndented(InvalidEntryText);
    }
    SummaryLineCount += section.Amount;
    PrintLine();
  }
}

std::string InstallTypeText() {
  if (!HeadingFound(HeadingId::Type))
    return "[TYPE] not found in INI file.";
  if (InstallSettings.InstallType == 'H')
    return "Hard Disk Only";
  if (InstallSettings.InstallType == 'F')
    return "Hard Disk and Floppy Disk";
  return std::string(InvalidEntryText);
}

std::string RequiredSizeText() {
  if (!HeadingFound(HeadingId::Size))
    return "     [SIZE] not found in INI file.";
  // Zero and negative sizes count as invalid; 1500000 prints as "1,500,000 Bytes".
  if (InstallSettings.RequiredSize > 0)
    return FormatThousands(InstallSettings.RequiredSize) + " Bytes";
  return std::string(InvalidEntryText);
}

std::string DisplaySubText() {
  if (!HeadingFound(HeadingId::DisplaySub))
    return "[DISPLAYSUB] not found in INI file.";
  if (InstallSettings.DisplaySub == 'Y')
    return "YES";
  if (InstallSettings.DisplaySub == 'N')
    return "NO";
  return std::string(InvalidEntryText);
}

void PrintSingleValues() {
  PrintIndented("Installation Type: " + InstallTypeText());
  SummaryLineCount += 2;
  PrintLine();
  PrintIndented("Required Disk Size: " + RequiredSizeText());
  SummaryLineCount += 2;
  PrintLine();
  // No empty line follows this last value, because PrintTextList brings its own or starts a new
  // page.
  PrintIndented("Display Subdirectory: " + DisplaySubText());
  SummaryLineCount += 2;
}

// Subdirectories, AUTOEXEC.BAT and CONFIG.SYS lines. The indents of the
// texts printed for an empty list differ between the three on purpose: the
// printed layout is kept as the installation authors know it.
struct TextListSection {
  std::vector<std::uint32_t> InstallSettingsRecord::*List;
  const char* HeadingText;
  HeadingId Id;
  const char* NotFoundText;
  std::size_t EmptyHeadingIndent;
  std::size_t NotFoundIndent;
  std::size_t InvalidIndent;
  bool WithConfigNumbers;
};
// The order here is the order of printing.
constexpr TextListSection TextListSections[] = {
    {&InstallSettingsRecord::SubdirList, "Subdirectories to be Created:",
     HeadingId::Subs, "[SUBS] not found in INI file.", 5, 5, 4, false},
    {&InstallSettingsRecord::AutoLines, "Modifications to AUTOEXEC.BAT:",
     HeadingId::Auto, "[AUTO] not found in INI file.", 4, 5, 5, false},
    {&InstallSettingsRecord::ConfigLines, "Modifications to CONFIG.SYS:",
     HeadingId::Config, "[CONFIG] not found in INI file.", 4, 5, 5, true},
};

void PrintTextList(const TextListSection& section) {
  const std::vector<std::uint32_t>& list = InstallSettings.*section.List;
  bool hasBuffers =
      section.WithConfigNumbers && InstallSettings.BuffersValue > 0;
  bool hasFiles = section.WithConfigNumbers && InstallSettings.FilesValue > 0;
  // BUFFERS or FILES alone is enough to pass this test, so a CONFIG.SYS section without other
  // lines is not reported as invalid.
  if (list.empty() && !hasBuffers && !hasFiles) {
    PrintLine();
    PrintAtIndent(section.EmptyHeadingIndent, section.HeadingText);
    if (!HeadingFound(section.Id)) {
      PrintAtIndent(section.NotFoundIndent, section.NotFoundText);
    } else {
      PrintAtIndent(section.InvalidIndent, InvalidEntryText);
    }
    SummaryLineCount += 3;
    return;
  }
  // The amount covers the entries but not the heading: 10 lines and BUFFERS make 11, which still
  // fits when SummaryLineCount is 44 but not at 45.
  SummaryFitCheck(static_cast<std::int32_t>(list.size()) +
                      (hasBuffers ? 1 : 0) + (hasFiles ? 1 : 0),
                  1);
  PrintIndented(section.HeadingText);
  // The heading and the empty line above it, which is counted even when a new page dropped it.
  SummaryLineCount += 2;
  if (hasBuffers) {
    PrintSubIndented("BUFFERS = " +
                     FormatInteger(InstallSettings.BuffersValue));
    SummaryLineCount += 1;
  }
  if (hasFiles) {
    PrintSubIndented("FILES = " + FormatInteger(InstallSettings.FilesValue));
    SummaryLineCount += 1;
  }
  for (std::uint32_t line : list) {
    SummaryLineCount += 1;
    PrintUpperLine(5, LineText(line));
  }
}

void PrintParameterLines() {
  // An amount of 0 starts a new page only once the count has passed 55.
  SummaryFitCheck(0, 1);
  PrintIndented(
      "File Extension Used When Modifying AUTOEXEC.BAT and CONFIG.SYS: " +
      InstallSettings.BackupExt);
  SummaryLineCount += 2;
  SummaryFitCheck(0, 1);
  PrintIndented("Extraction Overwrite Command Line Parameter: " +
                InstallSettings.OverwriteParam);
  SummaryLineCount += 2;
}

void PrintExitPath() {
  SummaryFitCheck(0, 2);
  PrintIndented("Exit Path: " +
                (HeadingFound(HeadingId::Exit)
                     ? InstallSettings.ExitPath
                     : std::string("[EXIT] was not found in INI file.")));
}

void PrintExitMessages() {
  // One beyond the last message to print. Messages start at slot 1, so 1 or less means there are
  // none and 4 means slots 1 to 3.
  std::int32_t nextSlot = InstallSettings.NextExitMessageSlot;
  SummaryFitCheck(nextSlot, 2);
  PrintBlanks(4);
  PrintText("Exit Messages: ");
  if (nextSlot <= 1) {
    PrintLine("No exit messages found.");
    return;
  }
  PrintLine();
  PrintLine();
  // The slot number never passes one beyond the last slot; the bound keeps a
  // stray value from reading outside the slots.
  std::int32_t lastSlot = std::min<std::int32_t>(
      nextSlot - 1, static_cast<std::int32_t>(ExitMessageSlots));
  for (std::int32_t slot = 1; slot <= lastSlot; ++slot)
    PrintSubIndented(PlaceText(
        InstallSettings.ExitMessages[static_cast<std::size_t>(slot)]));
}

}  // namespace

void PrintSummaryReport() {
  StartSummaryPage(false);
  PrintLabelledValues();
  PrintSingleValues();
  for (const TextListSection& section : TextListSections)
    PrintTextList(section);
  PrintParameterLines();
  PrintFileTables();
  PrintExecuteList();
  PrintColorTable();
  PrintExitPath();
  PrintExitMessages();
  // Ends the last page; the form feeds of StartSummaryPage stand in front of a new page and so end
  // the earlier ones.
  PrintFormFeed();
}
