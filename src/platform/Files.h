#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/Slack.h"
#include "util/SystemError.h"

/// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so no
/// file opened later takes its number (a report file on descriptor 2 would
/// collect the error messages). Each is opened the other way round (0 for
/// writing, 1 and 2 for reading), so using it still fails with EBADF, as
/// on the closed descriptor.
void ReserveStandardDescriptors();

/// Writes all of `bytes` to `fd`, again after EINTR and short writes.
/// Returns false with `failure` set ("`name`: reason") when a write failed.
bool WriteAll(int fd, std::string_view bytes, std::string_view name,
              Failure& failure);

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

/// True when descriptor `fd` is open on a terminal.
bool IsTerminal(int fd);

/// 0 when `path` can be opened for reading, else the system's error number.
/// The open does not block (a FIFO that nobody writes does not hang), and
/// the file is closed again at once.
int OpenForReadingError(const std::string& path);
/// Creates or truncates `path` for writing and sets `fd` (close-on-exec).
/// The open does not block, so a FIFO that nobody reads fails (ENXIO)
/// rather than hanging; writes on `fd` then block as usual. Returns false
/// with `failure` set ("`path`: reason").
bool OpenForWriting(const std::string& path, int& fd, Failure& failure);
/// Closes `fd`; false with `failure` set ("`name`: reason") when the close
/// reports an error other than EINTR (a write the system could not finish).
bool CloseWritten(int fd, std::string_view name, Failure& failure);

/// Allocates `size` bytes, not zero-filled, to be freed with std::free. A
/// block of megabytes is laid on huge pages where the system allows it: far
/// fewer page faults to fill it and a cheaper release; what lies past its
/// last whole huge page keeps small ones, so filling it never holds more
/// than its size. Null when out of memory.
char* AllocateBlock(std::size_t size);

/// Frees a block from AllocateBlock or std::malloc.
struct FreeBlock {
  void operator()(char* block) const;
};
/// Bytes read from a file, in one heap block that is not zero-filled first;
/// FileSlack zero bytes follow the Size bytes held.
struct FileBytes {
  std::unique_ptr<char, FreeBlock> Data;  ///< Null only when Size is 0.
  std::size_t Size = 0;                   ///< Bytes held.
};

/// Told after each read of ReadWholeFile and ReadDescriptor: the block at
/// `data` holds `used` bytes read so far (the block may move between calls,
/// its bytes stay), of about `expected` in all (the size of a regular file,
/// else what the block has room for). Lets a reader work on the bytes while
/// they are fresh.
using BytesArrived = void (*)(const char* data, std::size_t used,
                              std::size_t expected);

/// Reads the whole of `path` (a file, device or FIFO) into `bytes`, read-only,
/// up to the first character 26, which ends the text: it and what follows
/// are neither read nor kept. Reads at most a megabyte at a time and calls
/// `arrived` (when not null) after each read that kept bytes.
/// Returns false with `failure` set ("`path`: reason") when the open or a
/// read failed, or with EFBIG when there are more than `maxSize` bytes;
/// `bytes` is then empty.
bool ReadWholeFile(const std::string& path, FileBytes& bytes,
                   std::size_t maxSize, Failure& failure,
                   BytesArrived arrived = nullptr);

/// Reads the open descriptor `fd` from where it stands to its end into
/// `bytes`, as ReadWholeFile does, telling a failure as "`name`: reason";
/// does not close it.
bool ReadDescriptor(int fd, std::string_view name, FileBytes& bytes,
                    std::size_t maxSize, Failure& failure,
                    BytesArrived arrived = nullptr);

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

/// One entry of a directory listing.
struct DirectoryEntry {
  std::string Name;
  bool IsDirectory = false;  ///< Follows symbolic links.
  bool IsRegular = false;    ///< A regular file; follows symbolic links.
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
