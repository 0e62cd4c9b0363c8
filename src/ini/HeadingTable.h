#pragma once
#include <array>
#include <cstdint>
#include <string_view>

/// The twenty headings, in HeadingTable order; None is no heading.
enum class HeadingId : std::uint8_t {
  None,
  TopLine,
  BotLine,
  Type,
  Size,
  DisplaySub,
  Subs,
  Auto,
  Config,
  Overwrite,
  HFiles,
  Floppy360,
  Floppy720,
  Floppy120,
  Floppy144,
  Execute,
  Colors,
  Exit,
  BackupExt,
  Pause,
  ExitMessage,
  Count,  ///< Not a heading: one past the last.
};
/// The number of headings (None is not one).
constexpr std::size_t HeadingCount =
    static_cast<std::size_t>(HeadingId::Count) - 1;

/// The heading names, brackets included, by HeadingId (entry None is empty).
/// A new heading adds its enumerator above and its name here, in the same
/// place.
inline constexpr std::array<std::string_view, HeadingCount + 1> HeadingTable = {
    "",
    "[TOPLINE]",
    "[BOTLINE]",
    "[TYPE]",
    "[SIZE]",
    "[DISPLAYSUB]",
    "[SUBS]",
    "[AUTO]",
    "[CONFIG]",
    "[OVERWRITE]",
    "[HFILES]",
    "[360]",
    "[720]",
    "[120]",
    "[144]",
    "[EXECUTE]",
    "[COLORS]",
    "[EXIT]",
    "[BACKUPEXT]",
    "[PAUSE]",
    "[EXITMESSAGE]",
};

/// The position of `id` in HeadingTable and HeadingLineTable.
constexpr std::size_t HeadingIndex(HeadingId id) {
  return static_cast<std::size_t>(id);
}
/// The id at position `index` of HeadingTable. REQUIRES: index <= HeadingCount.
constexpr HeadingId HeadingAt(std::size_t index) {
  return static_cast<HeadingId>(index);
}
/// The name of `id`, brackets included.
constexpr std::string_view HeadingName(HeadingId id) {
  return HeadingTable[HeadingIndex(id)];
}

/// The id whose name equals `text` exactly, or None.
HeadingId FindHeading(std::string_view text);

/// The line on which Step 1 last saw each heading, by HeadingIndex; 0 when
/// it was not seen.
extern std::array<std::int32_t, HeadingCount + 1> HeadingLineTable;
/// Sets every HeadingLineTable entry to 0.
void ResetHeadingLineTable();
/// True when Step 1 saw heading `id`.
inline bool HeadingFound(HeadingId id) {
  return HeadingLineTable[HeadingIndex(id)] != 0;
}
