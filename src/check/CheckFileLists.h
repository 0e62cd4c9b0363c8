#pragma once
#include <string_view>
#include <vector>

#include "check/InstallSettings.h"
#include "ini/HeadingTable.h"

// Validators of the five file lists: one implementation with a record per
// heading. The cursor protocol is that of check/SectionShape.h.

/// [HFILES]: ACTION,SOURCE,DESTINATION,FILE lines.
void CheckHFiles();

/// One floppy list heading: its id, the tag its messages name and its list.
struct FloppyHeading {
  HeadingId Id;
  std::string_view Tag;  ///< "360", "720", "120" or "144".
  EntryList<FloppyFileEntry> InstallSettingsRecord::*List;
};
/// [360], [720], [120] and [144], in id order.
extern const FloppyHeading FloppyHeadings[4];

/// [360], [720], [120], [144]: ACTION,SOURCE,DESTINATION DISK,FILE lines,
/// for the floppy list `heading`.
void CheckFloppyList(const FloppyHeading& heading);
/// CheckFloppyList for [360].
void CheckFloppy360();
/// CheckFloppyList for [720].
void CheckFloppy720();
/// CheckFloppyList for [120].
void CheckFloppy120();
/// CheckFloppyList for [144].
void CheckFloppy144();
