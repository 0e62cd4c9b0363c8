#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "check/CommaFields.h"
#include "ini/LineList.h"
#include "util/Strings.h"

// Maximum lengths of the kept values; a longer text is cut without a message.
// Kept texts are places in the file's bytes (TextPlace), as written: the
// summary upper-cases those that it prints upper-cased.
constexpr std::size_t MaxTitle = 78;
constexpr std::size_t MaxCompanyLine = 78;
constexpr std::size_t MaxOverwriteParam = 12;
constexpr std::size_t MaxDestination = 60;
constexpr std::size_t MaxFileName = 13;
constexpr std::size_t MaxExecuteMessage = 70;
constexpr std::size_t MaxExitPath = 80;
constexpr std::size_t MaxBackupExt = 3;
constexpr std::size_t PauseSlots = 5;
constexpr std::size_t MaxPauseLine = 70;
constexpr std::size_t ExitMessageSlots = 24;
constexpr std::size_t MaxExitMessage = 80;
constexpr int ColorVariableCount = 13;

/// A file list. On a big file these lists are most of the memory after the
/// file itself: their blocks come as the line list's do, on huge pages.
template <typename Entry>
using EntryList = BlockVector<Entry>;

// A file-list entry is its line, "A,SOURCE,THIRD,FILE" with just three
// commas, and what was read from it: the texts are found in the line again,
// so an entry takes 8 bytes (a big file has millions).

/// One accepted [HFILES] data line.
struct HardDiskFileEntry {
  std::uint32_t Line = 0;       ///< Its index in LineList.
  std::int16_t SourceDisk = 0;  ///< At least 1.
  /// Where the destination starts in the line; a byte holds it, as it
  /// does the line's length.
  std::uint8_t DestinationAt = 0;
  std::uint8_t FileNameAt = 0;  ///< Where the file name starts in it.
  bool operator==(const HardDiskFileEntry&) const = default;
};

/// One accepted data line of a floppy list.
struct FloppyFileEntry {
  std::uint32_t Line = 0;            ///< Its index in LineList.
  std::int16_t SourceDisk = 0;       ///< At least 1.
  std::int16_t DestinationDisk = 0;  ///< At least 1.
  bool operator==(const FloppyFileEntry&) const = default;
};

/// The action of a file-list entry on line `line`, its first character:
/// 'E' extract or 'C' copy. REQUIRES: `line` holds an accepted entry.
inline char EntryAction(std::uint32_t line) {
  return static_cast<char>(
      UpperCaseChar(static_cast<unsigned char>(LineText(line)[0])));
}
/// The destination of `entry`, as written; printed upper-cased; max 60.
inline std::string_view EntryDestination(const HardDiskFileEntry& entry) {
  // The places were taken from the line: no bounds to check again.
  const std::size_t length = entry.FileNameAt - 1u - entry.DestinationAt;
  return {LineText(entry.Line).data() + entry.DestinationAt,
          std::min(length, MaxDestination)};
}
/// The file name of `entry`, as written; printed upper-cased; max 13.
inline std::string_view EntryFileName(const HardDiskFileEntry& entry) {
  const std::string_view line = LineText(entry.Line);
  return {line.data() + entry.FileNameAt,
          std::min(line.size() - entry.FileNameAt, MaxFileName)};
}
/// The file name of `entry`, after the line's third comma, as written;
/// printed upper-cased; max 13.
inline std::string_view EntryFileName(const FloppyFileEntry& entry) {
  const std::string_view line = LineText(entry.Line);
  const std::size_t at = FindThirdComma(line) + 1;
  return {line.data() + at, std::min(line.size() - at, MaxFileName)};
}

/// One accepted [EXECUTE] data line, "PROGRAM,V,MESSAGE" with just two
/// commas: its line and where the texts end and start in it, 8 bytes.
struct ExecuteEntry {
  std::uint32_t Line = 0;          ///< Its index in LineList.
  std::uint8_t ProgramLength = 0;  ///< The program starts the line.
  std::uint8_t MessageAt = 0;      ///< The message is the rest from here.
  bool Visible = false;            ///< True for "V", false for "N".
  bool operator==(const ExecuteEntry&) const = default;
};
/// The program of `entry`, as written; printed upper-cased.
inline std::string_view ExecuteProgram(const ExecuteEntry& entry) {
  return {LineText(entry.Line).data(), entry.ProgramLength};
}
/// The message of `entry`, as written; printed upper-cased; may be empty.
inline std::string_view ExecuteMessage(const ExecuteEntry& entry) {
  const std::string_view line = LineText(entry.Line);
  return {line.data() + entry.MessageAt, line.size() - entry.MessageAt};
}

/// The default attributes of the thirteen colour variables, by index 1..13.
constexpr std::array<std::int16_t, ColorVariableCount + 1> DefaultColorValues =
    {0,    0x1F, 0x30, 0x1F, 0x1E, 0x1F, 0x71,
     0x1F, 0x1F, 0x2F, 0x94, 0x4F, 0x5F, 0x07};

/// Everything the validators keep for the summary report. The lists hold
/// their entries in file order; entries are appended only for data lines
/// that drew no message. Start-up values are the member defaults.
struct InstallSettingsRecord {
  std::string Title;              ///< [TOPLINE]
  std::string CompanyLine;        ///< [BOTLINE]
  char InstallType = '\0';        ///< [TYPE]: 'H', 'F', or 0 for none valid.
  std::int32_t RequiredSize = 0;  ///< [SIZE], in bytes.
  char DisplaySub = 'N';          ///< [DISPLAYSUB]: 'Y' or 'N'.
  std::string OverwriteParam = "-O";  ///< [OVERWRITE]
  // The whole-line lists hold each line's index in LineList: a line of
  // its own takes 4 bytes there.
  std::vector<std::uint32_t> SubdirList;   ///< [SUBS], printed upper-cased.
  std::vector<std::uint32_t> AutoLines;    ///< [AUTO], printed upper-cased.
  std::vector<std::uint32_t> ConfigLines;  ///< [CONFIG] but BUFFERS/FILES.
  std::int16_t BuffersValue = 0;           ///< Last BUFFERS number; 0 for none.
  std::int16_t FilesValue = 0;             ///< Last FILES number; 0 for none.
  EntryList<HardDiskFileEntry> HardDiskFiles;  ///< [HFILES]
  EntryList<FloppyFileEntry> Floppy360Files;   ///< [360]
  EntryList<FloppyFileEntry> Floppy720Files;   ///< [720]
  EntryList<FloppyFileEntry> Floppy120Files;   ///< [120]
  EntryList<FloppyFileEntry> Floppy144Files;   ///< [144]
  std::vector<ExecuteEntry> ExecuteList;       ///< [EXECUTE]
  /// [COLORS], by ColorVariableTable index 1..13 (entry 0 unused).
  std::array<std::int16_t, ColorVariableCount + 1> ColorValues =
      DefaultColorValues;
  std::string ExitPath;           ///< [EXIT], case kept; max 80.
  std::string BackupExt = "#@%";  ///< [BACKUPEXT], case kept; max 3.
  /// [PAUSE] lines in slots 1..5 (entry 0 unused), case kept.
  std::array<TextPlace, PauseSlots + 1> PauseLines;
  std::int16_t NextPauseSlot = 0;  ///< Slot for the next pause line.
  /// [EXITMESSAGE] lines in slots 1..24 (entry 0 unused), case kept.
  std::array<TextPlace, ExitMessageSlots + 1> ExitMessages;
  std::int16_t NextExitMessageSlot = 0;  ///< Slot for the next exit message.
  bool operator==(const InstallSettingsRecord&) const = default;
};
/// Written only by the validators; read by the summary report.
extern InstallSettingsRecord InstallSettings;

/// Returns every field to its start-up value and frees every list.
void ResetInstallSettings();
