#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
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

// Rows are written straight into the printer's buffer, a table can hold a
// row for nearly every line of a big file: the room of a batch of rows is
// blanked first, then each field is put at its column, so padding costs
// nothing. A field longer than its column pushes the next one on, as blanks
// never cut.

/// Puts a disk number right-aligned in 2 characters at `at`; a longer one
/// starts at `at`. REQUIRES: disk > 0, as in every kept entry.
void PutDisk(char* at, std::int16_t disk) {
  // The usual one or two digits come from a table, without a guess about
  // how many there are.
  static constexpr auto TwoColumns = [] {
    std::array<std::array<char, 2>, 100> table{};
    for (std::size_t n = 0; n < table.size(); ++n)
      table[n] = {n < 10 ? ' ' : static_cast<char>('0' + n / 10),
                  static_cast<char>('0' + n % 10)};
    return table;
  }();
  if (disk < 100) {
    std::memcpy(at, TwoColumns[static_cast<std::size_t>(disk)].data(), 2);
    return;
  }
  std::to_chars(at, at + 6, disk);
}

/// Puts the action word at `at`, the start of its 19-character column.
/// REQUIRES: `action` is 'C' or 'E', as in every kept entry.
void PutAction(char* at, char action) {
  // Both words padded to one width: a choice of source, not of length,
  // which costs no guess on a list where copies and extracts alternate.
  constexpr std::string_view Copy = "   Copy  ";
  constexpr std::string_view Extract = "  Extract";
  static_assert(Copy.size() == Extract.size());
  std::memcpy(at, action == 'E' ? Extract.data() : Copy.data(), Copy.size());
}

constexpr std::size_t ActionWidth = 9;  // "   Copy  " and "  Extract"
constexpr std::size_t DiskWidth = 6;    // the most a disk number takes

/// One column of a file table's rows: where it starts, counted from the
/// start of the row, the most characters its field takes, and the writer
/// of its field, which returns where the field may end.
template <typename Entry>
struct RowColumn {
  std::size_t At;
  std::size_t Width;
  char* (*Put)(char* at, const Entry& entry);
};

template <typename Entry>
char* PutActionField(char* at, const Entry& entry) {
  PutAction(at, EntryAction(entry.Line));
  return at + ActionWidth;
}
template <typename Entry, std::int16_t Entry::*Disk>
char* PutDiskField(char* at, const Entry& entry) {
  PutDisk(at, entry.*Disk);
  return at + DiskWidth;
}
template <typename Entry, std::string_view (*Text)(const Entry&)>
char* PutTextField(char* at, const Entry& entry) {
  return PutUpperCase(at, Text(entry));
}

using HardDisk = HardDiskFileEntry;
constexpr RowColumn<HardDisk> HardDiskColumns[] = {
    {5, ActionWidth, PutActionField<HardDisk>},
    {24, DiskWidth, PutDiskField<HardDisk, &HardDisk::SourceDisk>},
    {34, MaxDestination, PutTextField<HardDisk, EntryDestination>},
    {65, MaxFileName, PutTextField<HardDisk, EntryFileName>},
};
using Floppy = FloppyFileEntry;
constexpr RowColumn<Floppy> FloppyColumns[] = {
    {5, ActionWidth, PutActionField<Floppy>},
    {24, DiskWidth, PutDiskField<Floppy, &Floppy::SourceDisk>},
    {40, DiskWidth, PutDiskField<Floppy, &Floppy::DestinationDisk>},
    {53, MaxFileName, PutTextField<Floppy, EntryFileName>},
};

/// Lays out one row of `Columns` at `row` and returns where it ends: each
/// field at its column, or right after the one before when that one is
/// longer than its column.
template <typename Entry, const auto& Columns>
char* LayRow(char* row, const Entry& entry) {
  char* end = row;
  for (const RowColumn<Entry>& column : Columns)
    end = column.Put(std::max(end, row + column.At), entry);
  return end;
}

/// The room one row of `columns` may take with its line end: the longest
/// it can be (a field may start late only when those before are long) and
/// the blanks PutUpperCase writes past it.
template <typename Entry, std::size_t Count>
constexpr std::size_t RowRoom(const RowColumn<Entry> (&columns)[Count]) {
  std::size_t longest = 0;
  for (std::size_t first = 0; first < Count; ++first) {
    std::size_t end = columns[first].At;
    for (std::size_t i = first; i < Count; ++i)
      end += columns[i].Width;
    longest = std::max(longest, end);
  }
  return longest + 2 + PutUpperCaseSlack;
}

/// Prints the rows that `layRow` lays out for `entries`, indent included, a
/// batch at a time: the batch's room, `rowRoom` for each row (its longest
/// form), is blanked once, and each row starts where the one before ended.
template <typename Entry>
void PrintRows(const EntryList<Entry>& entries, std::size_t rowRoom,
               char* (*layRow)(char*, const Entry&)) {
  constexpr std::size_t BatchRows = 256;
  std::string& out = PrintBuffer();
  for (std::size_t first = 0; first < entries.size(); first += BatchRows) {
    const std::size_t count = std::min(BatchRows, entries.size() - first);
    const std::size_t start = out.size();
    out.resize(start + count * rowRoom, ' ');
    char* end = out.data() + start;
    for (std::size_t n = first; n < first + count; ++n) {
      end = layRow(end, entries[n]);
      *end++ = '\r';
      *end++ = '\n';
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    SummaryLineCount += static_cast<std::int32_t>(count);
    PrintBufferWritten();
  }
}

struct TableHeads {
  std::string_view Names;
  std::string_view Dashes;
};

/// How one kind of entry is printed: the table's heads and its rows.
template <typename Entry>
struct RowShape {
  TableHeads Heads;
  std::size_t RowRoom;
  char* (*LayRow)(char*, const Entry&);
};
constexpr RowShape<HardDiskFileEntry> HardDiskRows = {
    {"  Action       Source Disk   Destination                    File Name",
     "  ------       -----------   -----------                    ---------"},
    RowRoom(HardDiskColumns),
    LayRow<HardDiskFileEntry, HardDiskColumns>};
constexpr RowShape<FloppyFileEntry> FloppyRows = {
    {"  Action       Source Disk   Destination Disk   File Name",
     "  ------       -----------   ----------------   ---------"},
    RowRoom(FloppyColumns),
    LayRow<FloppyFileEntry, FloppyColumns>};

template <typename Entry>
void PrintFileTable(const EntryList<Entry>& entries, std::string_view title,
                    HeadingId id, std::string_view notFoundText,
                    const RowShape<Entry>& rows) {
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
  PrintSubIndented(rows.Heads.Names);
  PrintSubIndented(rows.Heads.Dashes);
  SummaryLineCount += 5;
  PrintRows(entries, rows.RowRoom, rows.LayRow);
}

struct FloppyTable {
  EntryList<FloppyFileEntry> InstallSettingsRecord::*List;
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
                 "[HFILES] not found in INI file.", HardDiskRows);
  for (const FloppyTable& table : FloppyTables)
    PrintFileTable(InstallSettings.*table.List, table.Title, table.Id,
                   table.NotFoundText, FloppyRows);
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
    PrintUpperLine(0, ExecuteProgram(entry));
    PrintBlanks(5);
    PrintText("Message: ");
    PrintUpperLine(0, ExecuteMessage(entry));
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
