#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "check/CheckColors.h"
#include "check/InstallSettings.h"
#include "ini/HeadingTable.h"
#include "platform/Printer.h"
#include "summary/ColorNames.h"
#include "summary/SummaryReport.h"
#include "summary/SummarySections.h"
#include "util/Numbers.h"
#include "util/Strings.h"

namespace {

// Rows are built in one buffer that every row reuses: a table can hold a
// row for nearly every line of a big file.

/// Appends `text`, then blanks up to `width` characters in all.
void AppendPadded(std::string& row, std::string_view text, std::size_t width) {
  row.append(text);
  if (text.size() < width)
    row.append(width - text.size(), ' ');
}

/// Appends a disk number right-aligned in 2 characters, then blanks up to
/// `width` characters in all.
void AppendDisk(std::string& row, std::int16_t disk, std::size_t width) {
  char digits[8];
  std::to_chars_result result =
      std::to_chars(digits, digits + sizeof digits, disk);
  std::size_t size = static_cast<std::size_t>(result.ptr - digits);
  std::size_t shown = size < 2 ? 2 : size;
  row.append(shown - size, ' ');
  AppendPadded(row, std::string_view(digits, size), width - (shown - size));
}

void AppendAction(std::string& row, char action) {
  std::string_view text;
  if (action == 'C')
    text = "   Copy";
  if (action == 'E')
    text = "  Extract";
  AppendPadded(row, text, 19);
}

void HardDiskRow(std::string& row, const HardDiskFileEntry& entry) {
  AppendAction(row, entry.Action);
  AppendDisk(row, entry.SourceDisk, 10);
  AppendPadded(row, entry.Destination, 31);
  row.append(entry.FileName);
}

void FloppyRow(std::string& row, const FloppyFileEntry& entry) {
  AppendAction(row, entry.Action);
  AppendDisk(row, entry.SourceDisk, 16);
  AppendDisk(row, entry.DestinationDisk, 13);
  row.append(entry.FileName);
}

struct TableHeads {
  std::string_view Names;
  std::string_view Dashes;
};
constexpr TableHeads HardDiskHeads = {
    "  Action       Source Disk   Destination                    File Name",
    "  ------       -----------   -----------                    ---------"};
constexpr TableHeads FloppyHeads = {
    "  Action       Source Disk   Destination Disk   File Name",
    "  ------       -----------   ----------------   ---------"};

template <typename Entry>
void PrintFileTable(const std::vector<Entry>& entries, std::string_view title,
                    HeadingId id, std::string_view notFoundText,
                    const TableHeads& heads,
                    void (*formatRow)(std::string&, const Entry&)) {
  if (entries.empty()) {
    PrintLine();
    PrintIndented(title);
    PrintSubIndented(HeadingFound(id) ? InvalidEntryText : notFoundText);
    SummaryLineCount += 3;
    return;
  }
  SummaryFitCheck(static_cast<std::int32_t>(entries.size()) + 5, 2);
  PrintIndented(title);
  PrintLine();
  PrintSubIndented(heads.Names);
  PrintSubIndented(heads.Dashes);
  SummaryLineCount += 5;
  std::string row;
  for (const Entry& entry : entries) {
    SummaryLineCount += 1;
    row.clear();
    formatRow(row, entry);
    PrintSubIndented(row);
  }
}

struct FloppyTable {
  std::vector<FloppyFileEntry> InstallSettingsRecord::*List;
  const char* Title;
  HeadingId Id;
  const char* NotFoundText;
};
// Report order, which puts the 1.2MB table before the 720K one.
constexpr FloppyTable FloppyTables[] = {
    {&InstallSettingsRecord::Floppy360Files,
     "Floppy Disk Installation Using 360K Floppies:", HeadingId::Floppy360,
     "[360] not found in INI file."},
    {&InstallSettingsRecord::Floppy120Files,
     "Floppy Disk Installation Using 1.2MB Floppies:", HeadingId::Floppy120,
     "[120] not found in INI file."},
    {&InstallSettingsRecord::Floppy720Files,
     "Floppy Disk Installation Using 720K Floppies:", HeadingId::Floppy720,
     "[720] not found in INI file."},
    {&InstallSettingsRecord::Floppy144Files,
     "Floppy Disk Installation Using 1.44Mb Floppies:", HeadingId::Floppy144,
     "[144] not found in INI file."},
};

constexpr std::string_view ExecuteTitle =
    "Programs to be Executed From Within Installation Program:";

}  // namespace

void PrintFileTables() {
  PrintFileTable(InstallSettings.HardDiskFiles,
                 "Hard Disk Installation:", HeadingId::HFiles,
                 "[HFILES] not found in INI file.", HardDiskHeads, HardDiskRow);
  for (const FloppyTable& table : FloppyTables)
    PrintFileTable(InstallSettings.*table.List, table.Title, table.Id,
                   table.NotFoundText, FloppyHeads, FloppyRow);
}

void PrintExecuteList() {
  const std::vector<ExecuteEntry>& list = InstallSettings.ExecuteList;
  if (list.empty()) {
    PrintLine();
    PrintIndented(ExecuteTitle);
    PrintSubIndented(HeadingFound(HeadingId::Execute)
                         ? InvalidEntryText
                         : "[EXECUTE] not found in INI file.");
    SummaryLineCount += 3;
    return;
  }
  SummaryFitCheck(4 * static_cast<std::int32_t>(list.size()) + 5, 2);
  PrintIndented(ExecuteTitle);
  PrintLine();
  SummaryLineCount += 1;
  for (const ExecuteEntry& entry : list) {
    PrintSubIndented(entry.Visible ? "Visible:   YES      "
                                   : "Visible:   NO       ");
    PrintBlanks(5);
    PrintText("Program: ");
    PrintLine(entry.Program);
    PrintBlanks(5);
    PrintText("Message: ");
    PrintLine(entry.Message);
    PrintLine();
    SummaryLineCount += 4;
  }
}

void PrintColorTable() {
  SummaryFitCheck(16, 2);
  PrintIndented("Installation Program Color:");
  PrintLine();
  PrintSubIndented(
      "  Variable      ForeGround       BackGround         Blinking");
  PrintSubIndented(
      "------------  ---------------  --------------    -------------");
  SummaryLineCount += 5;
  for (std::size_t index = 1; index <= ColorVariableCount; ++index) {
    SummaryLineCount += 1;
    // Attributes are bytes; the mask keeps any other value inside the table.
    unsigned attribute =
        static_cast<unsigned>(InstallSettings.ColorValues[index]) & 0xFFu;
    bool blinks = attribute >= 128;
    if (blinks)
      attribute -= 128;
    PrintSubIndented(PadRight(ColorVariableTable[index], 15) +
                     PadRight(ColorNameTable[attribute % 16], 17) +
                     PadRight(ColorNameTable[attribute / 16], 18) +
                     (blinks ? "    YES" : "     NO"));
  }
}
