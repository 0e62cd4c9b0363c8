#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// How the distribution set is laid out in the directory --media= names.
enum class MediaLayout : std::uint8_t {
  None,         ///< No set named.
  DiskFolders,  ///< One folder per disk: DISK1, DISK2, ... or 1, 2, ...
  DiskImages,   ///< One FAT floppy image per disk: DISK1.IMG, ... or 1.IMG.
  OneFolder,    ///< A set of one disk: the directory itself is disk 1.
};

/// One disk of the set as it was found.
struct MediaDisk {
  std::int32_t Number = 0;  ///< The distribution disk number, from 1.
  std::string Name;         ///< As found: "DISK1", "disk2.img"; "." for
                            ///< the directory itself.
  std::string Path;         ///< What is read.
};

/// The set --media= names, once recognised.
struct MediaSetRecord {
  std::string Directory;  ///< As given.
  MediaLayout Layout = MediaLayout::None;
  std::vector<MediaDisk> Disks;  ///< By number, rising; numbers may skip.
};
/// Set by OpenMediaSet; Layout None when no set is named.
extern MediaSetRecord MediaSet;

/// Recognises the layout of the set in `directory` (names of folders and
/// images matched ignoring case) and keeps it in MediaSet. Returns "" or
/// the usage problem, a line that says what was found: a directory that
/// cannot be read, holds disk folders and images together, two entries for
/// one disk, or none of the layouts.
std::string OpenMediaSet(const std::string& directory);

/// The layout in words, for the Media Check page ("4 disk images").
std::string DescribeMediaSet(const MediaSetRecord& set);

/// One file of a distribution disk.
struct MediaFile {
  std::string Name;        ///< As the disk holds it (short name on an image).
  std::uint64_t Size = 0;  ///< In bytes.
};
/// What was read of one disk.
struct DiskContents {
  bool Read = false;             ///< False: Problem says why.
  std::string Problem;           ///< One line: why the disk cannot be read.
  std::vector<MediaFile> Files;  ///< The files of its root directory.
};
/// What was read of the whole set, by the index of MediaSet.Disks.
struct MediaContents {
  /// Set when no image can be read at all (mtools missing): one line.
  std::string ToolProblem;
  std::vector<DiskContents> Disks;
};
/// Reads every disk of `set`: a folder's files with their sizes, an image's
/// through mdir of mtools (found on the PATH, run without a shell with
/// LC_ALL=C, its listing parsed). Never fails as a whole: what cannot be
/// read is told in the disk's Problem or in ToolProblem.
MediaContents ReadMediaSet(const MediaSetRecord& set);

/// Parses the listing `mdir -a -f -i IMAGE ::/` writes in the C locale into
/// `files` (the short names, "NAME.EXT"; directories left out). Returns
/// false when the text is not such a listing.
bool ParseMdirListing(const std::string& listing,
                      std::vector<MediaFile>& files);

/// Forgets the set: MediaSet back to its start-up value.
void ResetMediaSet();
