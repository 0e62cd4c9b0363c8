#pragma once
#include <sys/types.h>

#include <string>

#include "util/SystemError.h"

// A file written in place of a target name: beside it under a temporary
// name and renamed over it once complete, so that a full disk, a failure or
// a signal leaves the old file as it was and nothing beside it. Where the
// rename would change what the target is, the target itself is written
// instead (truncated when opened): one with other hard links, or of another
// owner, one in a directory this user cannot write, and anything that is no
// regular file (a device, a FIFO). A symbolic link, dangling or not, is
// followed to the name it leads to, which is what gets written.

/// One file being written for a target.
struct ReplacementRecord {
  std::string Label;      ///< Starts every failure message ("printer X").
  bool NoWait = false;    ///< Opening a FIFO nobody reads fails (ENXIO).
  std::string FinalPath;  ///< The name written: symbolic links followed.
  std::string WorkPath;   ///< The temporary file beside it; empty in place.
  int Fd = -1;            ///< Open for writing while the file is.
  int Slot = -1;          ///< Where a signal finds WorkPath.
};

/// Where writing to `path` leads: for a symbolic link to a regular file
/// that file's real path, for anything else that exists `path` itself; a
/// dangling symbolic link is followed to the name a write would create (only
/// the last name of each link: directories on the way are the system's to
/// follow), read relative to the link's own directory. Returns false with errno
/// ELOOP after forty links; otherwise `finalPath` is set.
bool FollowLinks(const std::string& path, std::string& finalPath);

/// Follows the symbolic links of `path` by their names alone, as a dangling
/// one is followed above: where a link says it leads, relative to the
/// link's directory. Returns false with errno ELOOP after forty links.
bool FollowLinksByName(const std::string& path, std::string& finalPath);

/// True when replacing the existing regular file `finalPath` by a renamed
/// one would change what it is: it has other hard links, another owner, or
/// its directory cannot be written by this user. Such a file is written in
/// place.
bool MustWriteInPlace(const std::string& finalPath);

/// Opens the file for `target` with file.Label and file.NoWait set: the
/// temporary file beside the target (with the target's permissions, or
/// those a new file gets) or, in the cases above, the target itself.
/// Returns false with `failure` naming what failed (the directory a
/// temporary file could not be made in, or the file opened); nothing is
/// then left open or beside the target.
bool OpenReplacement(ReplacementRecord& file, const std::string& target,
                     Failure& failure);
/// The name that write failures are told by: "LABEL: temporary file PATH"
/// for a file written beside, else the label.
std::string ReplacementWriteName(const ReplacementRecord& file);
/// Completes the file: beside the target it is synced, closed and renamed
/// over it; in place it is closed. On failure the temporary file is removed
/// and the target is as it was. Returns false with `failure` naming what
/// failed.
bool FinishReplacement(ReplacementRecord& file, Failure& failure);
/// Closes the file and removes a temporary one, leaving the target as it
/// was (in place, the target keeps what was written).
void AbandonReplacement(ReplacementRecord& file);
/// Async-signal-safe, allocates nothing: removes every temporary file
/// still being written beside a target.
void AbandonReplacementsOnSignal();

/// What writing to a name would meet.
enum class WriteTargetKind {
  Missing,    ///< Nothing yet: the file is created.
  File,       ///< A regular file, replaced.
  Directory,  ///< Cannot be written.
  Terminal,   ///< Bytes would land on a screen.
  Other,      ///< A device, FIFO or socket, written in place.
};
/// The name `path` leads to and what stands there.
struct WriteTargetRecord {
  WriteTargetKind Kind = WriteTargetKind::Missing;
  bool IsLink = false;    ///< `path` is a symbolic link, dangling or not.
  std::string FinalPath;  ///< Where it leads (FollowLinks); `path` if none.
  std::string LinkEnd;    ///< A link: where it says it leads, to be shown.
};
/// Looks at what writing to `path` would meet, creating nothing.
WriteTargetRecord InspectWriteTarget(const std::string& path);

/// Makes a new temporary file beside `finalPath` with permissions `mode`,
/// its name in `workPath` (a name of any valid length gets one that fits).
/// Returns the open descriptor, or -1 with errno set.
int CreateBeside(const std::string& finalPath, mode_t mode,
                 std::string& workPath);
/// The directory that `path` lies in, as a path ("." for a bare name).
std::string DirectoryOf(const std::string& path);
