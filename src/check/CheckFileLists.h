#pragma once
#include <string_view>
#include <vector>

#include "check/InstallSettings.h"
#include "ini/HeadingTable.h"

// On entry: Current is on the heading line, LineNumber is its number.
// On return: Current is on the next heading line, or on the last line with
// LastLineReached raised.

/// [HFILES]: ACTION,SOURCE,DESTINATION,FILE lines.
void CheckHFiles();

/// One floppy list heading: its id, the tag its messages name and its list.
struct FloppyHeading {
  HeadingId Id;
  std::string_view Tag;  ///< "360", "720", "120" or "144".
  std::vector<FloppyFileEntry> InstallSettingsRecord::*List;
};
/// [360], [720], [120] and [144], in id order.
extern const FloppyHeading FloppyHeadings[4];

/// [360], [720], [120], [144]: ACTION,SOURCE,DESTINATION DISK,FILE lines.
void CheckFloppyList(const FloppyHeading& heading);
