#include "ini/HeadingTable.h"

const std::array<std::string_view, HeadingCount + 1> HeadingTable = {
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

std::array<std::int32_t, HeadingCount + 1> HeadingLineTable{};

HeadingId FindHeading(std::string_view text) {
  // Every name is short; anything longer cannot match.
  if (text.size() < 5 || text.size() > 13 || text.front() != '[')
    return 0;
  for (HeadingId id = 1; id <= HeadingCount; ++id) {
    if (HeadingTable[static_cast<std::size_t>(id)] == text)
      return id;
  }
  return 0;
}

void ResetHeadingLineTable() {
  HeadingLineTable.fill(0);
}
