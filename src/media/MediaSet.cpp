/*
 * Recognises a directory as a distribution set and reads which files its disks hold. OpenMediaSet
 * sorts the directory's entries into disk folders, disk images and other files, decides the layout
 * and fills the global MediaSet. ReadMediaSet then goes through the disks of a set, listing
 * folders directly and images by running mdir, whose output ParseMdirListing takes apart. Its
 * results stand at the same index as the disks they belong to, which the callers rely on.
 */
#include "media/MediaSet.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/ChildProcess.h"
#include "platform/Paths.h"
#include "util/Numbers.h"
#include "util/Strings.h"

MediaSetRecord MediaSet;

namespace {

// Disk numbers are those of the INI file's disk fields: 16-bit, from 1.
constexpr std::int32_t HighestDisk = 32767;
// Five digits reach at most 99999, so the number built from them cannot overflow 32 bits before it
// is compared with HighestDisk.
constexpr std::size_t MostDigits = 5;

// The disk number a name gives after "DISK" or alone, ignoring case: 0
// when the name is not a disk's.
std::int32_t DiskNumberOf(std::string_view name, std::string_view suffix) {
  // "disk2.img" with the suffix ".IMG" becomes "DISK2", then "2", and gives 2. The suffix must be
  // given in upper case, as the name is compared after upper-casing. "DISK0" also gives 0 and so
  // does not count as a disk.
  std::string upper = UpperCase(name);
  std::string_view text = upper;
  // The length is tested first because the subtraction would wrap for a name shorter than the
  // suffix.
  if (text.size() < suffix.size() ||
      text.substr(text.size() - suffix.size()) != suffix)
    return 0;
  text.remove_suffix(suffix.size());
  if (text.substr(0, 4) == "DISK")
    text.remove_prefix(4);
  // Leading zeros count as digits: "DISK01" is disk 1, but "DISK000001" has six digits and is
  // refused.
  if (text.empty() || text.size() > MostDigits ||
      !std::all_of(text.begin(), text.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  std::int32_t number = 0;
  for (char c : text)
    number = number * 10 + (c - '0');
  return number <= HighestDisk ? number : 0;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  return AddSlash(dir) + name;
}

// A few names of what was found, for the usage line.
std::string SomeNames(std::vector<std::string> names) {
  // Sorts its own copy, so the text does not depend on the order of the directory listing and the
  // caller's list keeps its order. Four names give the first three and ", ...".
  std::sort(names.begin(), names.end());
  constexpr std::size_t Shown = 3;
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < Shown; ++i)
    text += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > Shown)
    text += ", ...";
  return text;
}

std::string DiskNames(const std::vector<MediaDisk>& disks) {
  std::vector<std::string> names;
  for (const MediaDisk& disk : disks)
    names.push_back(disk.Name);
  return SomeNames(std::move(names));
}

std::string Counted(std::size_t count, std::string_view one,
                    std::string_view many) {
  return FormatInteger(static_cast<std::int64_t>(count)) + " " +
         std::string(count == 1 ? one : many);
}

// Puts `found` in number order; two entries of one number are a problem.
std::string SortDisks(std::vector<MediaDisk>& found) {
  // Names break ties, so the message about a duplicate names the two entries in a fixed order.
  std::sort(
      found.begin(), found.end(), [](const MediaDisk& a, const MediaDisk& b) {
        return a.Number != b.Number ? a.Number < b.Number : a.Name < b.Name;
      });
  // After sorting, equal numbers are neighbours, so one pass finds them. "1" and "DISK1" in one
  // directory are such a pair.
  for (std::size_t i = 1; i < found.size(); ++i) {
    if (found[i].Number == found[i - 1].Number)
      return "found two entries for distribution disk " +
             FormatInteger(found[i].Number) + ": " + found[i - 1].Name +
             " and " + found[i].Name;
  }
  return "";
}

const std::string_view Expected =
    "a set is folders DISK1, DISK2, ... (or 1, 2, ...), images DISK1.IMG, "
    "DISK2.IMG, ..., or the files of one disk";

}  // namespace

std::string OpenMediaSet(const std::string& directory) {
  // Clears the old set first and assigns the new one only at the end, so every failure return
  // leaves MediaSet without a set. The result is an empty string on success and otherwise the
  // message to show.
  ResetMediaSet();
  std::string context = "--media=" + directory + ": ";
  Failure failure;
  PathKind kind = StatPath(directory, failure);
  if (kind == PathKind::Missing)
    return "--media=" + failure.Message;
  if (kind != PathKind::Directory)
    return context + "not a directory (" + std::string(Expected) + ")";
  std::vector<DirectoryEntry> entries;
  if (!ListDirectory(directory, entries, failure))
    return "--media=" + directory + ": " + failure.Message;
  std::vector<MediaDisk> folders;
  std::vector<MediaDisk> images;
  std::vector<std::string> otherFolders;
  std::size_t files = 0;
  for (const DirectoryEntry& entry : entries) {
    if (entry.IsDirectory) {
      std::int32_t number = DiskNumberOf(entry.Name, "");
      if (number > 0) {
        folders.push_back(
            {number, entry.Name, JoinPath(directory, entry.Name)});
      } else {
        otherFolders.push_back(entry.Name + "/");
      }
    } else if (entry.IsRegular) {
      std::int32_t number = DiskNumberOf(entry.Name, ".IMG");
      if (number > 0)
        images.push_back({number, entry.Name, JoinPath(directory, entry.Name)});
      // Images are counted here too. That does no harm, because the count is used only when there
      // are neither disk folders nor images.
      ++files;
    }
  }
  if (!folders.empty() && !images.empty()) {
    return context + "found disk folders (" + DiskNames(folders) +
           ") and disk images (" + DiskNames(images) +
           ") together; a set is one or the other";
  }
  MediaSetRecord set;
  set.Directory = directory;
  // Disk folders or images win over loose files beside them, which are then ignored. Only without
  // either does the directory itself become disk 1, and its subfolders are not read.
  if (!folders.empty()) {
    set.Layout = MediaLayout::DiskFolders;
    set.Disks = std::move(folders);
  } else if (!images.empty()) {
    set.Layout = MediaLayout::DiskImages;
    set.Disks = std::move(images);
  } else if (files > 0) {
    set.Layout = MediaLayout::OneFolder;
    set.Disks.push_back({1, ".", directory});
  } else {
    std::string found =
        otherFolders.empty()
            ? std::string("nothing")
            : Counted(otherFolders.size(), "folder", "folders") + " (" +
                  SomeNames(otherFolders) + ") and no files";
    return context + "found " + found + "; " + std::string(Expected);
  }
  // Checked on the local set, so two entries with one number never reach MediaSet.
  std::string problem = SortDisks(set.Disks);
  if (!problem.empty())
    return context + problem;
  MediaSet = std::move(set);
  return "";
}

std::string DescribeMediaSet(const MediaSetRecord& set) {
  std::size_t count = set.Disks.size();
  switch (set.Layout) {
  case MediaLayout::DiskFolders:
    return Counted(count, "disk folder", "disk folders");
  case MediaLayout::DiskImages:
    return Counted(count, "disk image", "disk images");
  case MediaLayout::OneFolder:
    return "one disk: the folder itself";
  case MediaLayout::None:
    break;
  }
  return "no set";
}

namespace {

bool AllDigits(std::string_view text) {
  // all_of is true for an empty text, so emptiness is refused separately; a listing line without a
  // size then fails to parse.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

std::string_view FirstWord(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos)
    return {};
  text.remove_prefix(start);
  return text.substr(0, text.find(' '));
}

// The first line of what a program said, for a one-line problem.
std::string FirstLine(std::string_view text) {
  std::string_view line = Trim(text.substr(0, text.find('\n')));
  return std::string(line.empty() ? std::string_view("no reason given") : line);
}

// Takes only the regular files directly in the folder; subfolders are not entered. Read becomes
// true only after the whole listing has succeeded.
void ReadFolderDisk(const MediaDisk& disk, DiskContents& contents) {
  std::vector<DirectoryEntry> entries;
  Failure failure;
  if (!ListDirectory(disk.Path, entries, failure)) {
    contents.Problem = std::strerror(failure.Errnum);
    return;
  }
  for (const DirectoryEntry& entry : entries) {
    if (entry.IsRegular)
      contents.Files.push_back({entry.Name, entry.Size});
  }
  contents.Read = true;
}

void ReadImageDisk(const std::string& mdir, const MediaDisk& disk,
                   DiskContents& contents) {
  // Lists the root directory ("::/") of the image: -a includes hidden files, -f leaves out the
  // free space, and -i names the image file. Failing to run mdir, a non-zero exit status and an
  // unknown listing form each leave their own text in Problem.
  ProgramOutput output;
  Failure failure;
  // The C locale keeps the listing in the form parsed here.
  if (!RunForOutput({mdir, "-a", "-f", "-i", disk.Path, "::/"}, {"LC_ALL=C"},
                    output, failure)) {
    contents.Problem = failure.Message;
    return;
  }
  if (output.ExitStatus != 0) {
    contents.Problem = "mdir says \"" + FirstLine(output.Errors) + "\"";
    return;
  }
  if (!ParseMdirListing(output.Output, contents.Files)) {
    contents.Problem = "mdir wrote a listing not in the form expected";
    // The parser may have stored entries before it met the bad line; a disk that counts as unread
    // must not keep part of its files.
    contents.Files.clear();
    return;
  }
  contents.Read = true;
}

}  // namespace

bool ParseMdirListing(const std::string& listing,
                      std::vector<MediaFile>& files) {
  // Works line by line in two states: it skips everything up to the "Directory for " heading, then
  // reads entries until the totals. One line out of form fails the whole listing, since a partial
  // one would make files look missing.
  files.clear();
  std::string_view text = listing;
  bool inDirectory = false;
  bool ended = false;
  while (!text.empty() && !ended) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Moves on before the line is examined, so each `continue` below goes to the next line. A last
    // line without a newline is still read.
    text = end == std::string_view::npos ? std::string_view()
                                         : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (!inDirectory) {
      inDirectory = line.substr(0, 14) == "Directory for ";
      continue;
    }
    if (line.empty())
      continue;
    // The totals, or an empty directory, end the entries.
    if (line[0] == ' ' || line == "No files") {
      ended = true;
      continue;
    }
    // "NAME     EXT      SIZE DATE TIME [LONG NAME]": the short name in
    // two columns of 8 and 3.
    constexpr std::size_t NameColumns = 8;
    // Counted from 0: the name is in columns 0 to 7, a space in 8, the extension in 9 to 11, and
    // the size is searched from 12. "SETUP    EXE     45056 ..." gives "SETUP.EXE" and 45056.
    constexpr std::size_t ExtensionAt = 9;
    constexpr std::size_t AfterExtension = 12;
    // The line must be longer than 12 characters so that all the columns read below exist.
    if (line.size() <= AfterExtension || line[NameColumns] != ' ')
      return false;
    std::string_view name = Trim(line.substr(0, NameColumns));
    std::string_view extension =
        Trim(line.substr(ExtensionAt, AfterExtension - ExtensionAt));
    std::string_view size = FirstWord(line.substr(AfterExtension));
    if (size == "<DIR>")
      continue;
    if (name.empty() || !AllDigits(size))
      return false;
    MediaFile file;
    file.Name = std::string(name);
    // A name without an extension gets no trailing dot.
    if (!extension.empty())
      file.Name += "." + std::string(extension);
    for (char c : size)
      file.Size = file.Size * 10 + static_cast<std::uint64_t>(c - '0');
    files.push_back(file);
  }
  // False when no heading was seen, so empty output counts as a failure and not as an empty disk.
  return inDirectory;
}

MediaContents ReadMediaSet(const MediaSetRecord& set) {
  MediaContents contents;
  // Sized before anything can fail, so a caller may index Disks by the set's disks even after the
  // early return below.
  contents.Disks.resize(set.Disks.size());
  std::string mdir;
  // mdir is looked for only when the set consists of images; folder sets work without it.
  if (set.Layout == MediaLayout::DiskImages && !FindCommand("mdir", mdir)) {
    contents.ToolProblem = "mdir (of mtools) is not on the PATH";
    for (DiskContents& disk : contents.Disks)
      disk.Problem = contents.ToolProblem;
    return contents;
  }
  for (std::size_t i = 0; i < set.Disks.size(); ++i) {
    if (set.Layout == MediaLayout::DiskImages) {
      ReadImageDisk(mdir, set.Disks[i], contents.Disks[i]);
    } else {
      // Serves the one-folder layout too, whose single disk has the directory itself as its path.
      ReadFolderDisk(set.Disks[i], contents.Disks[i]);
    }
  }
  return contents;
}

void ResetMediaSet() {
  MediaSet = MediaSetRecord();
}
