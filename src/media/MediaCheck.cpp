/*
 * Compares the file lists kept in InstallSettings with what is really on the distribution disks,
 * and gathers findings and totals in the global MediaCheck. RunMediaCheck clears that record,
 * reads the disks and indexes their files by DOS name. The hard-disk list and the four floppy
 * lists are then looked up in that one index, while the programs to execute are compared with the
 * names in those lists. The order of these steps is the order in which findings are stored.
 */
#include "media/MediaCheck.h"

#include <algorithm>
#include <map>
#include <span>

#include "check/InstallSettings.h"
#include "media/FatNames.h"
#include "util/Numbers.h"
#include "util/Strings.h"

MediaCheckRecord MediaCheck;

// The order must match the array in FloppyList, because RunMediaCheck uses one index for both. The
// data area is Clusters times ClusterSize: 354 x 1024 = 362496 bytes for "360".
const FloppyFormat FloppyFormats[4] = {
    {"360", "360K", 354, 1024, 112},
    {"720", "720K", 713, 1024, 112},
    {"120", "1.2MB", 2371, 512, 224},
    {"144", "1.44MB", 2847, 512, 224},
};

namespace {

// Media findings are about a file's line or the set: the line is never
// part of their messages.
void Report(CheckRule rule, std::int32_t line,
            std::initializer_list<RuleValue> values) {
  MediaFinding finding{rule, line, {}};
  FillRuleMessage(finding.Message, rule, values, line);
  MediaCheck.Findings.push_back(std::move(finding));
}

// Where each file of a read disk is, by its DOS name: its size.
struct DiskIndex {
  std::int32_t Number = 0;
  bool Read = false;
  std::map<std::string, std::uint64_t> Sizes;
};

// Pairs set.Disks[i] with contents.Disks[i], so the two vectors must have the same length and
// order; ReadMediaSet sizes its result that way even when its tool is missing.
std::vector<DiskIndex> IndexDisks(const MediaSetRecord& set,
                                  const MediaContents& contents) {
  std::vector<DiskIndex> disks;
  for (std::size_t i = 0; i < set.Disks.size(); ++i) {
    DiskIndex index;
    index.Number = set.Disks[i].Number;
    index.Read = contents.Disks[i].Read;
    // emplace keeps the first file of a key: when two long names in a folder cut to the same DOS
    // name, the later one's size is ignored.
    for (const MediaFile& file : contents.Disks[i].Files)
      index.Sizes.emplace(DosNameKey(file.Name), file.Size);
    disks.push_back(std::move(index));
  }
  return disks;
}

const DiskIndex* FindDisk(const std::vector<DiskIndex>& disks,
                          std::int32_t number) {
  for (const DiskIndex& disk : disks) {
    if (disk.Number == number)
      return &disk;
  }
  return nullptr;
}

// The size of one listed file, when it is known.
struct ListedFile {
  bool Known = false;
  std::uint64_t Size = 0;
};

// Looks the file of one list line up on the disk it names, reporting what
// is wrong; its size when the file was found on some disk.
ListedFile LookUpFile(const std::vector<DiskIndex>& disks, bool toolFailed,
                      std::int16_t sourceDisk, std::string_view fileName,
                      std::uint32_t lineIndex) {
  // Tries the named disk first, then the others in set order. A file found elsewhere is reported
  // but still returns its size, so the totals include it. An empty result means that the size is
  // unknown, not that the file is empty.
  std::string name = UpperCase(fileName);
  // List entries count lines from 0, findings from 1, where 0 is kept for findings without a line.
  const auto line = static_cast<std::int32_t>(lineIndex + 1);
  // The name test needs no disk contents, so it comes before the toolFailed return and works even
  // when no image can be read.
  if (!IsValidFatName(name)) {
    Report(CheckRule::MediaNameNotFat, line, {name});
    return {};
  }
  if (toolFailed)
    return {};
  std::string key = DosNameKey(name);
  const DiskIndex* named = FindDisk(disks, sourceDisk);
  // Without this return, an unreadable disk would produce a missing-file finding for each file
  // listed on it.
  if (named != nullptr && !named->Read)
    return {};  // Told once, as the disk's finding.
  if (named != nullptr) {
    auto found = named->Sizes.find(key);
    if (found != named->Sizes.end())
      return {true, found->second};
  }
  for (const DiskIndex& disk : disks) {
    auto found = disk.Sizes.find(key);
    if (found != disk.Sizes.end()) {
      Report(CheckRule::MediaFileOnOtherDisk, line,
             {name, sourceDisk, disk.Number});
      return {true, found->second};
    }
  }
  // Reached when no disk that was read has the file; the rule tells whether the disk number itself
  // is absent from the set.
  Report(named != nullptr ? CheckRule::MediaFileMissing
                          : CheckRule::MediaDiskNotInSet,
         line, {name, sourceDisk});
  return {};
}

// AtLeast stays set once one addend was a lower bound, since later exact values cannot make the
// sum exact again.
void Add(MediaTotal& total, std::uint64_t value, bool atLeast) {
  total.Value += value;
  total.AtLeast = total.AtLeast || atLeast;
}

void CheckHardDiskFiles(const std::vector<DiskIndex>& disks, bool toolFailed) {
  for (const HardDiskFileEntry& entry : InstallSettings.HardDiskFiles) {
    ListedFile file = LookUpFile(disks, toolFailed, entry.SourceDisk,
                                 EntryFileName(entry), entry.Line);
    MediaCheck.HardDiskFiles = true;
    // A file that was not found adds 0 bytes and marks the total as a lower bound. An "E" line
    // adds its archive's size and marks it too.
    Add(MediaCheck.HardDiskBytes, file.Size,
        !file.Known || EntryAction(entry.Line) == 'E');
  }
  // A lower bound that already exceeds the required size proves the shortage, so it is reported;
  // one below it proves nothing and stays silent. Testing for a positive size first also keeps a
  // negative number from turning into a huge unsigned one in the cast.
  std::int32_t required = InstallSettings.RequiredSize;
  const MediaTotal& total = MediaCheck.HardDiskBytes;
  if (MediaCheck.HardDiskFiles && required > 0 &&
      total.Value > static_cast<std::uint64_t>(required)) {
    Report(CheckRule::HardDiskSizeShort, 0, {required, DescribeTotal(total)});
  }
}

std::span<const FloppyFileEntry> FloppyList(std::size_t index) {
  // Same order as FloppyFormats; `index` must be below 4.
  const EntryList<FloppyFileEntry>* lists[] = {
      &InstallSettings.Floppy360Files, &InstallSettings.Floppy720Files,
      &InstallSettings.Floppy120Files, &InstallSettings.Floppy144Files};
  return *lists[index];
}

// Rounds up to whole clusters: 1025 bytes at 1024 per cluster take (1025 + 1023) / 1024 = 2, and
// an empty file takes 0.
std::uint64_t ClustersOf(std::uint64_t size, std::uint32_t clusterSize) {
  return (size + clusterSize - 1) / clusterSize;
}

void CheckFloppyList(const std::vector<DiskIndex>& disks, bool toolFailed,
                     const FloppyFormat& format,
                     std::span<const FloppyFileEntry> entries) {
  // The map gathers the lines of each destination disk wherever they stand in the list, and later
  // yields the disks in ascending number, the order Destinations promises.
  std::map<std::int32_t, DestinationDiskUse> uses;
  for (const FloppyFileEntry& entry : entries) {
    ListedFile file = LookUpFile(disks, toolFailed, entry.SourceDisk,
                                 EntryFileName(entry), entry.Line);
    DestinationDiskUse& use = uses[entry.DestinationDisk];
    // Points into the static FloppyFormats table, so the pointer stays valid in the copy kept in
    // MediaCheck.
    use.Format = &format;
    use.Disk = entry.DestinationDisk;
    const bool extract = EntryAction(entry.Line) == 'E';
    bool atLeast = !file.Known || extract;
    Add(use.Bytes, file.Size, atLeast);
    // Rounded per file, not on the byte total, because files do not share a cluster: two files of
    // 100 bytes take two clusters.
    Add(use.Clusters, ClustersOf(file.Size, format.ClusterSize), atLeast);
    // A file that was not found still takes one directory entry, so only an "E" line makes this
    // count a lower bound.
    Add(use.Files, 1, extract);
  }
  for (const auto& [disk, use] : uses) {
    // A disk filled exactly to its limit passes; only more than the limit is a finding.
    if (use.Clusters.Value > format.Clusters) {
      Report(CheckRule::FloppyClustersOver, 0,
             {disk, format.List, DescribeTotal(use.Clusters),
              format.ClusterSize, format.Name, format.Clusters});
    }
    if (use.Files.Value > format.RootEntries) {
      Report(CheckRule::FloppyRootEntriesOver, 0,
             {disk, format.List, DescribeTotal(use.Files), format.Name,
              format.RootEntries});
    }
    MediaCheck.Destinations.push_back(use);
  }
}

// The name of a program path: what follows its last "\" or ":".
std::string_view ProgramName(std::string_view program) {
  // "C:\APP\RUN.EXE" gives "RUN.EXE" and "A:SETUP" gives "SETUP".
  std::size_t cut = program.find_last_of("\\:");
  return cut == std::string_view::npos ? program : program.substr(cut + 1);
}

// The files the installation of its type puts in place, by DOS name; false
// when an "E" line is among them, whose archive's files cannot be known.
bool InstalledFiles(std::vector<std::string>& keys) {
  char type = InstallSettings.InstallType;
  // "H" takes only the hard-disk list and "F" only the floppy lists; another type takes both.
  bool hard = type != 'F';
  bool floppy = type != 'H';
  bool knowable = true;
  auto take = [&](std::uint32_t line, std::string_view name) {
    if (EntryAction(line) == 'E')
      knowable = false;
    keys.push_back(DosNameKey(name));
  };
  if (hard) {
    for (const HardDiskFileEntry& entry : InstallSettings.HardDiskFiles)
      take(entry.Line, EntryFileName(entry));
  }
  for (std::size_t i = 0; floppy && i < std::size(FloppyFormats); ++i) {
    for (const FloppyFileEntry& entry : FloppyList(i))
      take(entry.Line, EntryFileName(entry));
  }
  return knowable;
}

void CheckExecutePrograms() {
  std::vector<std::string> installed;
  // When an archive is extracted, a program may come out of it, so absence from the lists proves
  // nothing and the whole check is skipped.
  if (InstallSettings.ExecuteList.empty() || !InstalledFiles(installed))
    return;
  for (const ExecuteEntry& entry : InstallSettings.ExecuteList) {
    const std::string_view program = ExecuteProgram(entry);
    std::string key = DosNameKey(ProgramName(program));
    if (std::find(installed.begin(), installed.end(), key) == installed.end()) {
      Report(CheckRule::ExecuteNotInstalled,
             static_cast<std::int32_t>(entry.Line + 1), {UpperCase(program)});
    }
  }
}

}  // namespace

std::string DescribeTotal(const MediaTotal& total) {
  std::string text = FormatInteger(static_cast<std::int64_t>(total.Value));
  return total.AtLeast ? "at least " + text : text;
}

void RunMediaCheck() {
  ResetMediaCheck();
  MediaCheck.Ran = true;
  MediaCheck.Contents = ReadMediaSet(MediaSet);
  const MediaContents& contents = MediaCheck.Contents;
  // A tool problem affects all the disks, so it is reported once here instead of once per disk.
  bool toolFailed = !contents.ToolProblem.empty();
  if (toolFailed) {
    Report(CheckRule::MediaImagesUnreadable, 0, {contents.ToolProblem});
  } else {
    for (std::size_t i = 0; i < MediaSet.Disks.size(); ++i) {
      const MediaDisk& disk = MediaSet.Disks[i];
      if (!contents.Disks[i].Read) {
        Report(CheckRule::MediaDiskUnreadable, 0,
               {disk.Number, disk.Name, contents.Disks[i].Problem});
      }
    }
  }
  std::vector<DiskIndex> disks = IndexDisks(MediaSet, contents);
  CheckHardDiskFiles(disks, toolFailed);
  for (std::size_t i = 0; i < std::size(FloppyFormats); ++i)
    CheckFloppyList(disks, toolFailed, FloppyFormats[i], FloppyList(i));
  CheckExecutePrograms();
}

void ResetMediaCheck() {
  MediaCheck = MediaCheckRecord();
}
