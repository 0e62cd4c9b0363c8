#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ini/LineList.h"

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
using EntryList = std::vector<Entry, BlockAllocator<Entry>>;

/// One accepted [HFILES] data line.
struct HardDiskFileEntry {
  char Action = 'C';            ///< 'E' extract or 'C' copy.
  std::int16_t SourceDisk = 0;  ///< At least 1.
  TextPlace Destination;        ///< Printed upper-cased; max 60.
  TextPlace FileName;           ///< Printed upper-cased; max 13.
  bool operator==(const HardDiskFileEntry&) const = default;
};

/// One accepted data line of a floppy list.
struct FloppyFileEntry {
  char Action = 'C';                 ///< 'E' extract or 'C' copy.
  std::int16_t SourceDisk = 0;       ///< At least 1.
  std::int16_t DestinationDisk = 0;  ///< At least 1.
  TextPlace FileName;                ///< Printed upper-cased; max 13.
  bool operator==(const FloppyFileEntry&) const = default;
};

/// One accepted [EXECUTE] data line.
struct ExecuteEntry {
  TextPlace Program;     ///< Printed upper-cased.
  bool Visible = false;  ///< True for "V", false for "N".
  TextPlace Message;     ///< Printed upper-cased; may be empty.
  bool operator==(const ExecuteEntry&) const = default;
};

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
  std::string OverwriteParam = "-O";   ///< [OVERWRITE]
  std::vector<TextPlace> SubdirList;   ///< [SUBS], printed upper-cased.
  std::vector<TextPlace> AutoLines;    ///< [AUTO], printed upper-cased.
  std::vector<TextPlace> ConfigLines;  ///< [CONFIG] but BUFFERS/FILES, too.
  std::int16_t BuffersValue = 0;       ///< Last BUFFERS number; 0 for none.
  std::int16_t FilesValue = 0;         ///< Last FILES number; 0 for none.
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
