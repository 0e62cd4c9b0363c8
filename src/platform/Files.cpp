/*
 * Wraps the POSIX file calls of the program: descriptors, whole-file reading, path lookup,
 * directory listing and name matching. A file read goes from ReadWholeFile through ReadDescriptor
 * to ReadInto, which fills one growing block and hands back an error number that the caller turns
 * into a Failure. Path searches build candidate names and test each with stat, the first hit
 * winning. No state is kept between calls, but results depend on the process's current directory,
 * its PATH and its open descriptors.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "util/Strings.h"
#include "util/SystemError.h"

namespace {

// Leaves bytes outside A to Z alone whatever the locale, so accented letters in file names compare
// exactly.
char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i]))
      return false;
  }
  return true;
}

// lstat does not follow links, so a symbolic link that leads nowhere still counts as an entry.
bool PathExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of `dir` named `name`, exactly or else ignoring ASCII case.
bool FindEntry(const std::string& dir, const std::string& name,
               std::string& found) {
  // An empty `dir` means the current directory, so the name stands alone; the root is handled
  // apart to avoid "//name".
  std::string exact = dir.empty() ? name : dir + "/" + name;
  if (dir == "/")
    exact = "/" + name;
  // The exact name is tried before the directory is read, so it wins over other spellings and is
  // found even in a directory that may be entered but not listed.
  if (PathExists(exact)) {
    found = name;
    return true;
  }
  DIR* handle = opendir(dir.empty() ? "." : dir.c_str());
  if (handle == nullptr)
    return false;
  std::vector<std::string> matches;
  while (dirent* entry = readdir(handle)) {
    if (EqualsIgnoringAsciiCase(entry->d_name, name)) {
      matches.emplace_back(entry->d_name);
    }
  }
  closedir(handle);
  if (matches.empty())
    return false;
  // readdir gives no fixed order, so the smallest name in byte order is taken to keep the answer
  // stable: of "Readme" and "README" it is "README", as 'E' sorts before 'e'.
  found = *std::min_element(matches.begin(), matches.end());
  return true;
}

}  // namespace

void ReserveStandardDescriptors() {
  constexpr int WrongWay[] = {O_WRONLY, O_RDONLY, O_RDONLY};
  // Must go upwards: open takes the lowest free number, so 0 has to be filled before 1 is tried,
  // and 1 before 2.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
      continue;
    // The lowest free number is taken: this one, the lower ones are open.
    int opened = open("/dev/null", WrongWay[fd]);
    if (opened >= 0 && opened != fd)
      close(opened);
  }
}

bool WriteAll(int fd, std::string_view bytes, std::string_view name,
              Failure& failure) {
  // Empty `bytes` succeed without any call to write. After a short write only the rest is sent: 10
  // bytes of which 4 were taken leave 6 for the next round.
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      failure = SystemFailure(name, errno);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Uses stat, so a link counts by its target and a broken link does not exist here, unlike in
// PathExists.
bool FileExists(const std::string& path) {
  if (path.empty())
    return false;
  struct stat info;
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

char* AllocateBlock(std::size_t size) {
  constexpr std::size_t HugePage = std::size_t{2} << 20;
  if (size < 2 * HugePage)
    return static_cast<char*>(std::malloc(size));
  // aligned_alloc is given a multiple of the alignment. For 5 MiB the block is rounded up to 6
  // MiB, while the huge page advice covers only the first 4 MiB.
  std::size_t rounded = (size + HugePage - 1) / HugePage * HugePage;
  void* block = std::aligned_alloc(HugePage, rounded);
  // Only a hint: where huge pages are off the block keeps small pages. The
  // part past the last whole huge page keeps them anyway, so that a block
  // used to its end holds no more memory than its size.
  if (block != nullptr)
    static_cast<void>(
        madvise(block, size / HugePage * HugePage, MADV_HUGEPAGE));
  return static_cast<char*>(block);
}

void FreeBlock::operator()(char* block) const {
  std::free(block);
}

namespace {

constexpr char CtrlZ = 26;
constexpr std::size_t ReadPiece = std::size_t{1} << 20;

// Returns 0 or the system's error number.
int ReadInto(int fd, FileBytes& bytes, std::size_t maxSize,
             BytesArrived arrived) {
  // Frees what the caller's object held before, so the early returns below leave it empty.
  bytes = FileBytes{};
  std::size_t capacity = std::size_t{1} << 16;
  struct stat info;
  // A failing fstat is no error here: the default capacity is kept and read() reports what is
  // wrong with the descriptor.
  if (fstat(fd, &info) == 0) {
    if (S_ISDIR(info.st_mode))
      return EISDIR;
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
      // Standard input may stand part way into its file.
      off_t at = lseek(fd, 0, SEEK_CUR);
      // The position only serves to size the block; reading starts where the descriptor stands in
      // any case. A failed or out-of-range position counts the whole file.
      if (at < 0 || at > info.st_size)
        at = 0;
      // A 1000-byte file standing at 200 leaves 800. A regular file with too much left is refused
      // here before anything is read, even if a character 26 would have ended its text sooner.
      std::size_t left = static_cast<std::size_t>(info.st_size - at);
      if (left > maxSize)
        return EFBIG;
      // One spare byte lets the end-of-file read fit without growing.
      capacity = left + 1;
    }
  }
  // Not zero-filled: read() writes every byte that is kept.
  char* block = AllocateBlock(capacity + FileSlack);
  if (block == nullptr)
    return ENOMEM;
  // From here `bytes` owns the block, so each failure below frees it by assigning an empty
  // FileBytes.
  bytes.Data.reset(block);
  std::size_t used = 0;
  for (;;) {
    if (used == capacity) {
      // A pipe, or a file that grew. Doubling keeps the copies linear, and
      // realloc may move a big block's pages instead of copying them. Here
      // capacity <= maxSize, else the byte past maxSize was read already.
      std::size_t grown =
          maxSize - capacity >= capacity ? 2 * capacity : maxSize + 1;
      // The unique_ptr keeps the old block until realloc has succeeded, since a failed realloc
      // leaves it allocated. With a capacity of 65536 and a maxSize of 100000, doubling would pass
      // the limit, so `grown` is 100001: the one byte more is what shows that the input is too
      // long.
      char* grownBlock =
          static_cast<char*>(std::realloc(bytes.Data.get(), grown + FileSlack));
      if (grownBlock == nullptr) {
        bytes = FileBytes{};
        return ENOMEM;
      }
      // realloc has taken the old block over.
      static_cast<void>(bytes.Data.release());
      bytes.Data.reset(grownBlock);
      block = grownBlock;
      capacity = grown;
    }
    // In pieces, so that reading stops soon after a character 26.
    ssize_t n = read(fd, block + used, std::min(capacity - used, ReadPiece));
    if (n < 0) {
      if (errno == EINTR)
        continue;
      // Saved first, because freeing the block may change errno.
      int errnum = errno;
      bytes = FileBytes{};
      return errnum;
    }
    if (n == 0)
      break;
    // Only the bytes just read are searched; a character 26 in earlier ones would have ended the
    // loop.
    const void* ctrlZ =
        std::memchr(block + used, CtrlZ, static_cast<std::size_t>(n));
    if (ctrlZ != nullptr) {
      // The text ends there; nothing after it is read.
      used = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - block);
      if (arrived != nullptr)
        arrived(block, used, capacity);
      break;
    }
    used += static_cast<std::size_t>(n);
    // Tested after the search for character 26, so a pipe whose text ends within the limit is
    // accepted even when the last read brought more.
    if (used > maxSize) {
      bytes = FileBytes{};
      return EFBIG;
    }
    if (arrived != nullptr)
      arrived(block, used, capacity);
  }
  // Each allocation added FileSlack to the capacity, so the zeros fit even when the block is full.
  // Size is set only now and stays 0 on every failure.
  std::memset(block + used, 0, FileSlack);
  bytes.Size = used;
  return 0;
}

}  // namespace

bool ReadDescriptor(int fd, std::string_view name, FileBytes& bytes,
                    std::size_t maxSize, Failure& failure,
                    BytesArrived arrived) {
  int errnum = ReadInto(fd, bytes, maxSize, arrived);
  if (errnum == 0)
    return true;
  failure = SystemFailure(name, errnum);
  return false;
}

bool ReadWholeFile(const std::string& path, FileBytes& bytes,
                   std::size_t maxSize, Failure& failure,
                   BytesArrived arrived) {
  bytes = FileBytes{};
  // O_NOCTTY keeps a terminal opened by name from becoming the controlling one. Without
  // O_NONBLOCK, opening a FIFO waits for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    failure = SystemFailure(path, errno);
    return false;
  }
  bool ok = ReadDescriptor(fd, path, bytes, maxSize, failure, arrived);
  close(fd);
  return ok;
}

// Walks the path name by name, looking each up in the part resolved so far. "C:\Dir\a.txt" starts
// at "/", finds "dir" there if "Dir" does not exist, and then searches "/dir" for "a.txt". The
// drive letter itself is dropped, so "C:" and "D:" lead to the same place.
std::string ResolveDosPath(std::string_view dosPath) {
  std::string path(dosPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  std::string dir;
  std::size_t pos = 0;
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') ||
       (path[0] >= 'a' && path[0] <= 'z'))) {
    pos = 2;
    if (pos < path.size() && path[pos] == '/')
      dir = "/";
  } else if (!path.empty() && path[0] == '/') {
    dir = "/";
  }
  std::string resolved = dir;
  // Once a name is not found, nothing below it can be looked up, so the remaining names are
  // appended as given.
  bool lost = false;
  while (pos < path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos)
      next = path.size();
    std::string name = path.substr(pos, next - pos);
    pos = next + 1;
    if (name.empty())
      continue;
    std::string found = name;
    // "." and ".." are copied unchanged and left for the system to interpret.
    if (!lost && name != "." && name != "..") {
      lost = !FindEntry(resolved, name, found);
    }
    if (!resolved.empty() && resolved.back() != '/')
      resolved += "/";
    resolved += lost ? name : found;
  }
  // Reached for an empty path or a bare drive such as "C:", which both mean the current directory.
  if (resolved.empty())
    resolved = ".";
  return resolved;
}

// Only puts the current directory in front: "." and ".." stay in the result, and an empty path
// stays empty.
std::string AbsolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/')
    return path;
  std::vector<char> buffer(4096);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr)
      break;
    // ERANGE means the buffer was too small, so it is doubled and the call repeated; other errors
    // give up.
    if (errno != ERANGE)
      return path;
    buffer.resize(buffer.size() * 2);
  }
  std::string cwd(buffer.data());
  return cwd == "/" ? cwd + path : cwd + "/" + path;
}

bool ListDirectory(const std::string& dir, std::vector<DirectoryEntry>& entries,
                   Failure& failure) {
  entries.clear();
  DIR* handle = opendir(dir.c_str());
  if (handle == nullptr) {
    failure = SystemFailure("cannot read " + dir, errno);
    return false;
  }
  // This descriptor belongs to `handle` and is closed by closedir, so it must not be closed
  // separately.
  int fd = dirfd(handle);
  for (;;) {
    // readdir returns null both at the end and on an error; only errno tells them apart. It is
    // cleared in each round because a failed fstatat below may have left it set.
    errno = 0;
    dirent* entry = readdir(handle);
    if (entry == nullptr) {
      if (errno != 0) {
        failure = SystemFailure("cannot read " + dir, errno);
        closedir(handle);
        entries.clear();
        return false;
      }
      break;
    }
    std::string_view name = entry->d_name;
    if (name == "." || name == "..")
      continue;
    struct stat info;
    // Looked up relative to the open directory, so the current directory does not matter; the zero
    // flags make it follow links.
    if (fstatat(fd, entry->d_name, &info, 0) != 0)
      continue;
    entries.push_back(
        {std::string(name), S_ISDIR(info.st_mode), S_ISREG(info.st_mode)});
  }
  if (closedir(handle) != 0) {
    failure = SystemFailure("cannot read " + dir, errno);
    entries.clear();
    return false;
  }
  return true;
}

// Missing covers every failed stat, such as a directory that may not be searched, not just an
// absent file. For the other kinds `failure` is left untouched.
PathKind StatPath(const std::string& path, Failure& failure) {
  struct stat info;
  if (path.empty()) {
    failure = SystemFailure(path, ENOENT);
    return PathKind::Missing;
  }
  if (stat(path.c_str(), &info) != 0) {
    failure = SystemFailure(path, errno);
    return PathKind::Missing;
  }
  if (S_ISDIR(info.st_mode))
    return PathKind::Directory;
  return S_ISREG(info.st_mode) ? PathKind::File : PathKind::Other;
}

std::string OwnDirectory() {
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0)
      return "";
    std::size_t length = static_cast<std::size_t>(n);
    // readlink adds no terminating zero and cuts silently, so a result that fills the buffer
    // exactly may be incomplete. Only a shorter one is trusted.
    if (length < buffer.size()) {
      std::string path(buffer.data(), length);
      std::size_t slash = path.rfind('/');
      return slash == std::string::npos ? "" : path.substr(0, slash + 1);
    }
    // The link may have been cut to the buffer: try again with more room.
    buffer.resize(buffer.size() * 2);
  }
}

// An unset PATH gives no entries, but an empty one gives a single empty string. "/bin::/opt" gives
// "/bin", "" and "/opt".
std::vector<std::string> PathEntries() {
  std::vector<std::string> entries;
  const char* path = std::getenv("PATH");
  if (path == nullptr)
    return entries;
  std::string_view rest = path;
  for (;;) {
    std::size_t colon = rest.find(':');
    entries.emplace_back(rest.substr(0, colon));
    if (colon == std::string_view::npos)
      return entries;
    rest.remove_prefix(colon + 1);
  }
}

bool FindOnPath(const std::string& name, std::string& fullName) {
  fullName = name;
  if (name.empty())
    return false;
  if (FileExists(name))
    return true;
  if (name.find('/') != std::string::npos)
    return false;
  // The program's own directory goes before PATH, so a file lying beside the program wins over one
  // of the same name elsewhere. Relative PATH entries are tried too, unlike in FindCommand.
  std::vector<std::string> dirs;
  std::string own = OwnDirectory();
  if (!own.empty())
    dirs.push_back(own);
  for (std::string& entry : PathEntries()) {
    if (!entry.empty())
      dirs.push_back(std::move(entry));
  }
  for (const std::string& dir : dirs) {
    std::string candidate = AddSlash(dir) + name;
    if (FileExists(candidate)) {
      fullName = candidate;
      return true;
    }
  }
  return false;
}

namespace {

// The regular-file test is needed because access with X_OK also succeeds on directories that may
// be searched.
bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool FindCommand(const std::string& name, std::string& fullName) {
  fullName = name;
  if (name.empty())
    return false;
  if (name.find('/') != std::string::npos)
    return IsExecutableFile(name);
  for (const std::string& dir : PathEntries()) {
    // Leaves out empty and relative entries, which would make the result depend on the current
    // directory.
    if (dir.empty() || dir[0] != '/')
      continue;
    std::string candidate = AddSlash(dir) + name;
    if (IsExecutableFile(candidate)) {
      fullName = candidate;
      return true;
    }
  }
  return false;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr)
      return std::string(buffer.data());
    if (errno != ERANGE)
      return "";
    buffer.resize(buffer.size() * 2);
  }
}

// On failure `identity` keeps its former value, so callers must test the result before using it.
bool IdentifyPath(const std::string& path, FileIdentity& identity) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0)
    return false;
  identity = {info.st_dev, info.st_ino, S_ISREG(info.st_mode)};
  return true;
}

bool IdentifyDescriptor(int fd, FileIdentity& identity) {
  struct stat info {};
  if (fstat(fd, &info) != 0)
    return false;
  identity = {info.st_dev, info.st_ino, S_ISREG(info.st_mode)};
  return true;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.Device == b.Device && a.Inode == b.Inode;
}

// Two names that cannot be examined are not the same file, even when they are spelled alike.
bool SamePathFile(const std::string& path, const std::string& other) {
  FileIdentity a;
  FileIdentity b;
  return IdentifyPath(path, a) && IdentifyPath(other, b) && SameFile(a, b);
}

bool IsTerminal(int fd) {
  return isatty(fd) != 0;
}

int OpenForReadingError(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return errno;
  close(fd);
  return 0;
}

bool OpenForWriting(const std::string& path, int& fd, Failure& failure) {
  fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK,
            0666);
  if (fd < 0) {
    failure = SystemFailure(path, errno);
    return false;
  }
  // O_NONBLOCK was wanted for the open alone. Left set, a full pipe would make write fail with
  // EAGAIN, which WriteAll reports as a failure instead of waiting.
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    failure = SystemFailure(path, errno);
    close(fd);
    fd = -1;
    return false;
  }
  return true;
}

bool CloseWritten(int fd, std::string_view name, Failure& failure) {
  // On Linux the descriptor is released even when close reports EINTR, so the call is not
  // repeated: the number might already belong to another file.
  if (close(fd) != 0 && errno != EINTR) {
    failure = SystemFailure(name, errno);
    return false;
  }
  return true;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  // Greedy match with one backtrack point: the most recent "*".
  std::size_t n = 0, m = 0;
  // `starMask` is the place of the last "*" and `starName` the start of the text after its run.
  // For "abab" and "*ab" the mask is used up after "ab" with text left, so the run grows to "a",
  // which fails, then to "ab", and the rest matches.
  std::size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() &&
               (mask[m] == '?' || AsciiLower(mask[m]) == AsciiLower(name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  // The name is used up, so only "*" can still match, each taking an empty run; a leftover "?" or
  // letter fails.
  while (m < mask.size() && mask[m] == '*')
    ++m;
  return m == mask.size();
}

std::string JoinPath(const std::string& dir, std::string_view name) {
  std::string whole = (!name.empty() && name.front() == '/')
                          ? std::string(name)
                          : dir + "/" + std::string(name);
  // The parts are views into `whole`, which must stay unchanged until they have been joined.
  std::vector<std::string_view> parts;
  std::string_view rest = whole;
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    // Drops the part before it: "/a/b" with "../c" gives "/a/c". At the root there is nothing to
    // drop, so ".." has no effect there.
    if (part == "..") {
      if (!parts.empty())
        parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string_view::npos)
      break;
    rest.remove_prefix(slash + 1);
  }
  std::string joined;
  for (std::string_view part : parts) {
    joined += '/';
    joined += part;
  }
  return joined.empty() ? "/" : joined;
}

std::string NameBelow(const std::string& fullPath, const std::string& cwd) {
  // The closing slash makes whole names compare: "/ab/x" does not lie below "/a". A path equal to
  // `cwd` is returned unchanged, so the result is not empty for it.
  std::string prefix = cwd == "/" ? cwd : cwd + "/";
  if (!cwd.empty() && fullPath.size() > prefix.size() &&
      fullPath.compare(0, prefix.size(), prefix) == 0) {
    return fullPath.substr(prefix.size());
  }
  return fullPath;
}
