/*
 * Writes a new version of a file under a temporary name in the same directory and renames it over
 * the target once it is complete, so the old content stays until then. OpenReplacement follows
 * links and picks this way or, where a rename would not do, truncates the target in place. The
 * caller writes to Fd and ends with FinishReplacement or AbandonReplacement. An empty WorkPath
 * marks writing in place for the later steps. Temporary names are also held in static slots, from
 * which AbandonReplacementsOnSignal removes them.
 */
#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Descriptors.h"

namespace {

// The temporary files being written, in fixed arrays, so that a signal
// handler can remove them without allocating. The printer's PDF and the
// viewer's save may each have one.
constexpr int SlotCount = 2;
// A slot is free while its first byte is zero.
char SlotPaths[SlotCount][PATH_MAX] = {};

constexpr int MostLinks = 40;
// mkostemp requires the name to end in six X characters, which it replaces.
constexpr std::string_view TempSuffix = ".XXXXXX";

int TakeSlot(const std::string& path) {
  // A path of exactly PATH_MAX bytes is refused too, as its terminating zero needs room.
  if (path.size() >= PATH_MAX)
    return -1;
  for (int slot = 0; slot < SlotCount; ++slot) {
    if (SlotPaths[slot][0] == '\0') {
      std::memcpy(SlotPaths[slot], path.c_str(), path.size() + 1);
      return slot;
    }
  }
  return -1;
}

void FreeSlot(ReplacementRecord& file) {
  if (file.Slot >= 0)
    SlotPaths[file.Slot][0] = '\0';
  file.Slot = -1;
}

bool ReadLink(const std::string& path, std::string& target) {
  std::vector<char> buffer(256);
  for (;;) {
    ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0)
      return false;
    // readlink cuts a long target without saying so. A result of 255 bytes in a buffer of 256 is
    // whole; one of 256 may be cut, so it is read again with 512.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      target.assign(buffer.data(), static_cast<std::size_t>(n));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

mode_t NewFileMode() {
  // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives mode
  // 0644.
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

Failure NamedFailure(const ReplacementRecord& file, const std::string& what,
                     int errnum) {
  return SystemFailure(file.Label + (what.empty() ? "" : ": " + what), errnum);
}

// The target itself, truncated.
bool OpenInPlace(ReplacementRecord& file, const std::string& target,
                 Failure& failure) {
  int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  int fd = open(file.FinalPath.c_str(), flags | (file.NoWait ? O_NONBLOCK : 0),
                0666);
  int errnum = errno;
  // O_NONBLOCK was meant for the open alone, where a FIFO without a reader would otherwise wait.
  // It is cleared so that later writes block as usual.
  if (fd >= 0 && file.NoWait) {
    int now = fcntl(fd, F_GETFL);
    if (now < 0 || fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) {
      errnum = errno;
      close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    // The final path is named only when links led away from the name the user gave.
    failure = NamedFailure(file, file.FinalPath == target ? "" : file.FinalPath,
                           errnum);
    return false;
  }
  file.Fd = fd;
  return true;
}

}  // namespace

WriteTargetRecord InspectWriteTarget(const std::string& path) {
  WriteTargetRecord target;
  struct stat info {};
  target.IsLink = lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  if (!FollowLinks(path, target.FinalPath))
    target.FinalPath = path;
  // LinkEnd can differ from FinalPath: FollowLinks keeps the given name for a link to a device or
  // directory, while this walks on to the last name.
  if (target.IsLink && !FollowLinksByName(path, target.LinkEnd))
    target.LinkEnd = target.FinalPath;
  if (stat(target.FinalPath.c_str(), &info) != 0)
    return target;
  if (S_ISDIR(info.st_mode)) {
    target.Kind = WriteTargetKind::Directory;
  } else if (S_ISREG(info.st_mode)) {
    target.Kind = WriteTargetKind::File;
  } else {
    target.Kind = IsTerminalDevice(target.FinalPath) ? WriteTargetKind::Terminal
                                                     : WriteTargetKind::Other;
  }
  return target;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool FollowLinks(const std::string& path, std::string& finalPath) {
  // What exists is found by the system, which also knows the links of
  // /proc (/dev/stdout): a regular file reached through a link by its real
  // path, anything else by the name given, which opening follows.
  struct stat exists {};
  struct stat name {};
  if (stat(path.c_str(), &exists) == 0) {
    bool link = lstat(path.c_str(), &name) == 0 && S_ISLNK(name.st_mode);
    char* real = link && S_ISREG(exists.st_mode)
                     ? realpath(path.c_str(), nullptr)
                     : nullptr;
    // If realpath fails, the given name serves, since opening it follows the link anyway.
    finalPath = real != nullptr ? std::string(real) : path;
    std::free(real);
    return true;
  }
  return FollowLinksByName(path, finalPath);
}

bool FollowLinksByName(const std::string& path, std::string& finalPath) {
  std::string at = path;
  for (int hops = 0; hops < MostLinks; ++hops) {
    struct stat info {};
    std::string target;
    // The walk also ends at a name that does not exist, so a dangling link yields the path where
    // the file would be created.
    if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) ||
        !ReadLink(at, target) || target.empty()) {
      finalPath = at;
      return true;
    }
    std::size_t slash = at.rfind('/');
    // A relative target counts from the directory of its link: "a/link" pointing to "b/f" gives
    // "a/b/f". An absolute one replaces the whole path.
    at = target[0] == '/' || slash == std::string::npos
             ? target
             : at.substr(0, slash + 1) + target;
  }
  errno = ELOOP;
  return false;
}

bool MustWriteInPlace(const std::string& finalPath) {
  struct stat info {};
  if (stat(finalPath.c_str(), &info) != 0)
    return false;
  // A rename would put a regular file in place of a device, separate the other hard links from the
  // new content, or change the owner.
  if (!S_ISREG(info.st_mode) || info.st_nlink > 1 || info.st_uid != geteuid())
    return true;
  return access(DirectoryOf(finalPath).c_str(), W_OK | X_OK) != 0;
}

int CreateBeside(const std::string& finalPath, mode_t mode,
                 std::string& workPath) {
  std::size_t slash = finalPath.rfind('/');
  std::string base =
      slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
  // The name must fit wherever the target's did: a long one is cut.
  std::size_t room = NAME_MAX - 1 - TempSuffix.size();
  // With NAME_MAX at 255, the leading dot and the 7 bytes of suffix leave 247 for the base name.
  if (base.size() > room)
    base.resize(room);
  // The same directory means the same file system, which rename needs. "d/a.pdf" becomes
  // "d/.a.pdf.XXXXXX".
  workPath =
      (slash == std::string::npos ? "" : finalPath.substr(0, slash + 1)) + "." +
      base + std::string(TempSuffix);
  int fd = mkostemp(workPath.data(), O_CLOEXEC);
  // mkostemp creates the file with mode 0600, so the wanted mode is set explicitly; fchmod ignores
  // the umask.
  if (fd >= 0 && fchmod(fd, mode) != 0) {
    // close and unlink may change errno, which the caller reads.
    int errnum = errno;
    close(fd);
    unlink(workPath.c_str());
    errno = errnum;
    return -1;
  }
  return fd;
}

bool OpenReplacement(ReplacementRecord& file, const std::string& target,
                     Failure& failure) {
  file.Fd = -1;
  file.WorkPath.clear();
  if (!FollowLinks(target, file.FinalPath)) {
    failure = NamedFailure(file, "", errno);
    return false;
  }
  if (MustWriteInPlace(file.FinalPath))
    return OpenInPlace(file, target, failure);
  struct stat info {};
  bool exists = stat(file.FinalPath.c_str(), &info) == 0;
  // An existing file keeps its permission bits; a new one gets what a plain open would give it.
  mode_t mode = exists ? (info.st_mode & 07777) : NewFileMode();
  std::string work;
  int fd = CreateBeside(file.FinalPath, mode, work);
  if (fd < 0) {
    failure = NamedFailure(
        file, "cannot make a temporary file in " + DirectoryOf(file.FinalPath),
        errno);
    return false;
  }
  // Without a slot a signal would leave the temporary file behind, so the replacement is given up
  // instead.
  file.Slot = TakeSlot(work);
  if (file.Slot < 0) {
    close(fd);
    unlink(work.c_str());
    failure = NamedFailure(file, "temporary file " + work, ENAMETOOLONG);
    return false;
  }
  file.Fd = fd;
  file.WorkPath = work;
  return true;
}

std::string ReplacementWriteName(const ReplacementRecord& file) {
  return file.WorkPath.empty()
             ? file.Label
             : file.Label + ": temporary file " + file.WorkPath;
}

bool FinishReplacement(ReplacementRecord& file, Failure& failure) {
  int fd = file.Fd;
  // Cleared so that AbandonReplacement does not close the same descriptor again.
  file.Fd = -1;
  int errnum = 0;
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (!file.WorkPath.empty() && fsync(fd) != 0)
    errnum = errno;
  // On Linux the descriptor is gone even after EINTR, so that is no failure. An earlier fsync
  // error is kept.
  if (close(fd) != 0 && errnum == 0 && errno != EINTR)
    errnum = errno;
  if (errnum != 0) {
    failure = SystemFailure(ReplacementWriteName(file), errnum);
    AbandonReplacement(file);
    return false;
  }
  if (file.WorkPath.empty())
    return true;
  if (rename(file.WorkPath.c_str(), file.FinalPath.c_str()) != 0) {
    failure = NamedFailure(
        file, "cannot rename " + file.WorkPath + " to " + file.FinalPath,
        errno);
    AbandonReplacement(file);
    return false;
  }
  // The slot is held until the rename has succeeded, so a signal before it still removes the
  // temporary file.
  FreeSlot(file);
  file.WorkPath.clear();
  return true;
}

// Resets every field it acts on, so a second call does nothing. A target written in place is only
// closed and keeps what was written so far.
void AbandonReplacement(ReplacementRecord& file) {
  if (file.Fd >= 0)
    close(file.Fd);
  file.Fd = -1;
  if (!file.WorkPath.empty())
    unlink(file.WorkPath.c_str());
  file.WorkPath.clear();
  FreeSlot(file);
}

void AbandonReplacementsOnSignal() {
  // Uses only the static arrays and unlink, which is async-signal-safe.
  for (char* path : SlotPaths) {
    if (path[0] != '\0')
      unlink(path);
  }
}
