/*
 * Finds, describes and compares files by path, and rewrites paths as text. ResolveDosPath works
 * down one directory at a time through FindEntry, while FindOnPath and FindCommand try the
 * directories of PathEntries in order and stop at the first match. SamePathFile compares what the
 * system says of two paths, not their spelling. MatchesMask, JoinPath and NameBelow work on the
 * text alone and never ask the file system. No state is kept between calls.
 */
#include "platform/Paths.h"

#include <dirent.h>
#include <fcntl.h>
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

// The locale has no say here, and bytes from 80h up stay as they are, so UTF-8 names are compared
// exactly outside ASCII.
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

bool PathExists(const std::string& path) {
  struct stat info;
  // lstat does not follow a link, so a link whose target is gone still counts as an entry.
  return lstat(path.c_str(), &info) == 0;
}

// The entry of `dir` named `name`, exactly or else ignoring ASCII case.
bool FindEntry(const std::string& dir, const std::string& name,
               std::string& found) {
  std::string exact = dir.empty() ? name : dir + "/" + name;
  if (dir == "/")
    exact = "/" + name;
  // The exact name wins before the directory is read: with both "Data" and "data" present, each
  // can still be reached by its own spelling.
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
  // readdir promises no order, so the smallest name in byte order is taken to make the choice
  // repeatable: "DATA" before "Data".
  found = *std::min_element(matches.begin(), matches.end());
  return true;
}

}  // namespace

bool FileExists(const std::string& path) {
  if (path.empty())
    return false;
  struct stat info;
  // stat follows links, and anything but a directory counts, devices and pipes included.
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// A drive letter is dropped: "C:\Data" starts at the root, "C:Data" at the current directory.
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
  // Once a part is not found, nothing below it can be looked up, so it and the rest are added as
  // written.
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
    if (!lost && name != "." && name != "..") {
      lost = !FindEntry(resolved, name, found);
    }
    if (!resolved.empty() && resolved.back() != '/')
      resolved += "/";
    resolved += lost ? name : found;
  }
  // Only an empty path or a bare drive such as "C:" gets here empty.
  if (resolved.empty())
    resolved = ".";
  return resolved;
}

std::string AbsolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/')
    return path;
  std::vector<char> buffer(4096);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr)
      break;
    // ERANGE alone means the buffer was too short. After any other error the path goes back
    // unchanged, still relative.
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
  int fd = dirfd(handle);
  for (;;) {
    // readdir returns null both at the end and on failure; only errno tells them apart, so it is
    // cleared before each call.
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
    // Follows links, so a link to a directory is listed as one. An entry that cannot be examined,
    // such as a dangling link, is left out without failing the list.
    if (fstatat(fd, entry->d_name, &info, 0) != 0)
      continue;
    entries.push_back({std::string(name), S_ISDIR(info.st_mode),
                       S_ISREG(info.st_mode),
                       static_cast<std::uint64_t>(info.st_size)});
  }
  if (closedir(handle) != 0) {
    failure = SystemFailure("cannot read " + dir, errno);
    entries.clear();
    return false;
  }
  return true;
}

PathKind StatPath(const std::string& path, Failure& failure) {
  struct stat info;
  if (path.empty()) {
    failure = SystemFailure(path, ENOENT);
    return PathKind::Missing;
  }
  if (stat(path.c_str(), &info) != 0) {
    failure = SystemFailure(path, errno);
    // Any failed stat gives Missing, a refused one too; the errno put into `failure` tells which.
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
    // readlink cuts a long target without an error and adds no null, so only a result shorter than
    // the buffer is known to be whole.
    if (length < buffer.size()) {
      std::string path(buffer.data(), length);
      std::size_t slash = path.rfind('/');
      return slash == std::string::npos ? "" : path.substr(0, slash + 1);
    }
    // The link may have been cut to the buffer: try again with more room.
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<std::string> PathEntries() {
  std::vector<std::string> entries;
  const char* path = std::getenv("PATH");
  if (path == nullptr)
    return entries;
  std::string_view rest = path;
  for (;;) {
    std::size_t colon = rest.find(':');
    // Empty entries are kept, so "/bin::/usr/bin" gives three; both callers pass over the empty
    // one.
    entries.emplace_back(rest.substr(0, colon));
    if (colon == std::string_view::npos)
      return entries;
    rest.remove_prefix(colon + 1);
  }
}

// The order is the name as given, then the program's own directory, then PATH. On failure
// `fullName` is still `name`.
bool FindOnPath(const std::string& name, std::string& fullName) {
  fullName = name;
  if (name.empty())
    return false;
  if (FileExists(name))
    return true;
  if (name.find('/') != std::string::npos)
    return false;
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

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  // A directory can pass the X_OK test as well, where it means leave to search, hence the test for
  // a regular file.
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
    // Relative entries are passed over, so a bare command name is never looked for relative to the
    // current directory.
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
  // Inode numbers are unique only within one device, so both must agree.
  return a.Device == b.Device && a.Inode == b.Inode;
}

bool SamePathFile(const std::string& path, const std::string& other) {
  FileIdentity a;
  FileIdentity b;
  // Two links to one file count as the same. False may also mean that one of the paths could not
  // be examined.
  return IdentifyPath(path, a) && IdentifyPath(other, b) && SameFile(a, b);
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  // Greedy match with one backtrack point: the most recent "*".
  std::size_t n = 0, m = 0;
  std::size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    // Tested before the plain comparison, so that a "*" in the name itself does not use up the
    // mask's star as an ordinary character.
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() &&
               (mask[m] == '?' || AsciiLower(mask[m]) == AsciiLower(name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::string_view::npos) {
      // The star takes one more character and the mask resumes behind it. With "a*bc" and "abbc",
      // the first "b" fits but the second is not "c", so the star takes the first "b" and "bc"
      // then matches.
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  // With the name used up only stars may remain: "a*" matches "a", "a?" does not.
  while (m < mask.size() && mask[m] == '*')
    ++m;
  return m == mask.size();
}

// An absolute `name` replaces `dir`. Dots are folded as text, so "/a/b" with "../c" gives "/a/c"
// even if "b" is a link elsewhere.
std::string JoinPath(const std::string& dir, std::string_view name) {
  std::string whole = (!name.empty() && name.front() == '/')
                          ? std::string(name)
                          : dir + "/" + std::string(name);
  // The parts are views into `whole`, which must stay unchanged until they are joined.
  std::vector<std::string_view> parts;
  std::string_view rest = whole;
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part == "..") {
      // At the root there is nothing to drop, so a further ".." is ignored.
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
  // The closing slash keeps "/home/ab/x" from passing as a name below "/home/a".
  std::string prefix = cwd == "/" ? cwd : cwd + "/";
  if (!cwd.empty() && fullPath.size() > prefix.size() &&
      fullPath.compare(0, prefix.size(), prefix) == 0) {
    return fullPath.substr(prefix.size());
  }
  return fullPath;
}

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  // An unset HOME and an empty one look alike to the caller.
  return home == nullptr ? std::string() : std::string(home);
}
