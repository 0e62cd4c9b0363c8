#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/CheckRules.h"
#include "ini/LineList.h"
#include "media/MediaSet.h"

// The media check: the values the validators kept (InstallSettings) against
// the distribution set (MediaSet). It reports nothing into the three
// printed reports; its findings go to the diagnostics and to the Media
// Check page.

/// One finding of the media check.
struct MediaFinding {
  CheckRule Rule = CheckRule::MediaFileMissing;
  std::int32_t Line = 0;  ///< The INI line naming the file; 0 for the file.
  std::string Message;    ///< The rule's form, filled in.
};

/// A floppy format as FAT12 lays it out: the room of its data area and of
/// its root directory.
struct FloppyFormat {
  std::string_view List;  ///< The list's tag: "360", "720", "120", "144".
  std::string_view Name;  ///< "360K", "720K", "1.2MB", "1.44MB".
  std::uint32_t Clusters = 0;
  std::uint32_t ClusterSize = 0;  ///< Bytes.
  std::uint32_t RootEntries = 0;
};
/// The four formats, in the order of the floppy headings.
extern const FloppyFormat FloppyFormats[4];

/// A total that may be only a lower bound: an "E" line counts its
/// archive's size, and a file not found counts nothing.
struct MediaTotal {
  std::uint64_t Value = 0;
  bool AtLeast = false;
};
/// "123", or "at least 123" for a lower bound.
std::string DescribeTotal(const MediaTotal& total);

/// What the files of one destination disk of a floppy list take.
struct DestinationDiskUse {
  const FloppyFormat* Format = nullptr;
  std::int32_t Disk = 0;
  MediaTotal Bytes;
  MediaTotal Clusters;
  MediaTotal Files;
};

/// The outcome of one media check. Start-up values: the member defaults.
struct MediaCheckRecord {
  bool Ran = false;
  MediaContents Contents;              ///< What was read of each disk.
  std::vector<MediaFinding> Findings;  ///< In the order found.
  std::vector<DestinationDiskUse> Destinations;  ///< By list, then disk.
  bool HardDiskFiles = false;                    ///< [HFILES] kept any file.
  MediaTotal HardDiskBytes;                      ///< Their total.
};
/// Filled by RunMediaCheck.
extern MediaCheckRecord MediaCheck;

/// Checks InstallSettings (after Step 3) against MediaSet, reading its
/// disks again: every file of [HFILES] and the floppy lists on the disk
/// its line names, every [EXECUTE] program among the files put in place,
/// each destination disk's files against its format, the hard-disk files
/// against [SIZE]. REQUIRES: MediaSet.Layout is not None.
void RunMediaCheck();

/// MediaCheck back to its start-up value.
void ResetMediaCheck();
