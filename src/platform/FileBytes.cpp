#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "util/SystemError.h"

char* AllocateBlock(std::size_t size) {
  constexpr std::size_t HugePage = std::size_t{2} << 20;
  if (size < 2 * HugePage)
    return static_cast<char*>(std::malloc(size));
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

void EndForWantOfMemory() {
  if (std::new_handler handler = std::get_new_handler())
    handler();
  std::abort();
}

void FreeBlock::operator()(char* block) const {
  std::free(block);
}

namespace {

constexpr char CtrlZ = 26;
constexpr std::size_t ReadPiece = std::size_t{1} << 20;

// ReadInto's answer when a regular file ended before the size it had when
// it was opened: it was cut short while it was read.
constexpr int ChangedWhileRead = -1;

// Returns 0, ChangedWhileRead or the system's error number.
int ReadInto(int fd, FileBytes& bytes, std::size_t maxSize,
             BytesArrived arrived) {
  bytes = FileBytes{};
  std::size_t capacity = std::size_t{1} << 16;
  // A regular file is read to the size it had when opened and no further,
  // so a file that grows meanwhile is checked as it was.
  bool sized = false;
  struct stat info;
  if (fstat(fd, &info) == 0) {
    if (S_ISDIR(info.st_mode))
      return EISDIR;
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
      // Standard input may stand part way into its file.
      off_t at = lseek(fd, 0, SEEK_CUR);
      if (at < 0 || at > info.st_size)
        at = 0;
      std::size_t left = static_cast<std::size_t>(info.st_size - at);
      if (left > maxSize)
        return EFBIG;
      sized = left > 0;
      if (sized)
        capacity = left;
    }
  }
  // Not zero-filled: read() writes every byte that is kept.
  char* block = AllocateBlock(capacity + FileSlack);
  if (block == nullptr)
    return ENOMEM;
  bytes.Data.reset(block);
  std::size_t used = 0;
  for (;;) {
    if (used == capacity) {
      if (sized)
        break;
      // A pipe or a device. Doubling keeps the copies linear, and realloc
      // may move a big block's pages instead of copying them. Here
      // capacity <= maxSize, else the byte past maxSize was read already.
      std::size_t grown =
          maxSize - capacity >= capacity ? 2 * capacity : maxSize + 1;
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
      int errnum = errno;
      bytes = FileBytes{};
      return errnum;
    }
    if (n == 0) {
      if (sized) {
        bytes = FileBytes{};
        return ChangedWhileRead;
      }
      break;
    }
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
    if (used > maxSize) {
      bytes = FileBytes{};
      return EFBIG;
    }
    if (arrived != nullptr)
      arrived(block, used, capacity);
  }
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
  if (errnum == ChangedWhileRead) {
    failure = {EIO, std::string(name) + ": changed while it was read"};
  } else {
    failure = SystemFailure(name, errnum);
  }
  return false;
}

bool ReadWholeFile(const std::string& path, FileBytes& bytes,
                   std::size_t maxSize, Failure& failure,
                   BytesArrived arrived) {
  bytes = FileBytes{};
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    failure = SystemFailure(path, errno);
    return false;
  }
  bool ok = ReadDescriptor(fd, path, bytes, maxSize, failure, arrived);
  close(fd);
  return ok;
}
