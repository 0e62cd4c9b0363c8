#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/SystemError.h"

// Paths: finding files, listing directories, what a path names, which file
// it is, and names taken apart and joined without the disk.

/// True when `path` is not empty and names an existing file that is not a
/// directory.
bool FileExists(const std::string& path);

/// Which file a path or descriptor stands for.
struct FileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  bool Regular = false;  ///< A regular file.
};
/// The identity of the file `path` names, following symbolic links; false
/// when it cannot be examined (it does not exist, for one).
bool IdentifyPath(const std::string& path, FileIdentity& identity);
/// The identity of the file open on descriptor `fd`; false when it cannot be
/// examined.
bool IdentifyDescriptor(int fd, FileIdentity& identity);
/// True when `a` and `b` are the very same file: the same device and inode,
/// so hard links and symbolic links to one file count.
bool SameFile(const FileIdentity& a, const FileIdentity& b);
/// True when `path` and `other` both exist and are the same file.
bool SamePathFile(const std::string& path, const std::string& other);

/// Finds the file a DOS-style path names on this case-sensitive file system.
/// "\" and "/" both separate names; a leading drive ("C:") stands for the
/// root when a separator follows it and for the current directory otherwise.
/// Each name is taken exactly where it exists, else the first entry in byte
/// order that matches ignoring ASCII case. Returns the path found, or the
/// path with "/" separators as it stands when a name cannot be found.
std::string ResolveDosPath(std::string_view dosPath);

/// `path` made absolute against the current directory (no symlinks resolved);
/// `path` itself when the current directory cannot be read.
std::string AbsolutePath(const std::string& path);

/// The current directory of the process; empty when it cannot be read.
std::string CurrentDirectory();
/// The user's home directory ($HOME); empty when it is not set.
std::string HomeDirectory();

/// One entry of a directory listing.
struct DirectoryEntry {
  std::string Name;
  bool IsDirectory = false;  ///< Follows symbolic links.
  bool IsRegular = false;    ///< A regular file; follows symbolic links.
  std::uint64_t Size = 0;    ///< Its size in bytes; follows symbolic links.
};
/// Lists `dir` without "." and "..", in no particular order, and without
/// changing the current directory. Entries that cannot be examined (a broken
/// link) are left out. Returns false with `failure` set ("cannot read `dir`:
/// reason") when the directory cannot be read; `entries` is then empty.
bool ListDirectory(const std::string& dir, std::vector<DirectoryEntry>& entries,
                   Failure& failure);

/// What a path names, following symbolic links. File is a regular file;
/// Other is anything else that exists (a FIFO, socket or device).
enum class PathKind { Missing, File, Directory, Other };
/// The kind of `path`; when Missing, `failure` holds the system's reason
/// ("`path`: reason").
PathKind StatPath(const std::string& path, Failure& failure);

/// The directory of the running program, ending in "/"; empty when it
/// cannot be read.
std::string OwnDirectory();

/// The directories of the PATH environment variable in order, split at
/// ":"; an empty entry stays an empty string (the shell reads it as ".").
std::vector<std::string> PathEntries();
/// Looks for the program `name` and sets `fullName` to the first that
/// FileExists accepts: `name` as given (relative to the current directory),
/// then in OwnDirectory(), then in each directory of PATH in order (split at
/// ":", empty entries skipped). A name containing "/" is only tried as
/// given. Returns false, with `fullName` set to `name`, when none is found
/// or `name` is empty.
bool FindOnPath(const std::string& name, std::string& fullName);
/// Finds the command `name` as the system finds commands: a name containing
/// "/" is the path it names; a bare name is looked for in each absolute
/// directory of PATH in order, never in the current directory (empty and
/// relative entries are skipped). Only an executable regular file counts.
/// Returns false, with `fullName` set to `name`, when none is found.
bool FindCommand(const std::string& name, std::string& fullName);

/// True when `name` matches `mask` ("*" any run, "?" any one character),
/// ASCII letters compared ignoring case.
bool MatchesMask(std::string_view name, std::string_view mask);

/// `name` taken relative to the absolute `dir` (unless it is absolute),
/// with ".", ".." and repeated "/" resolved by name, not on disk.
std::string JoinPath(const std::string& dir, std::string_view name);

/// `fullPath` relative to `cwd` when it lies below it, else `fullPath`.
std::string NameBelow(const std::string& fullPath, const std::string& cwd);
