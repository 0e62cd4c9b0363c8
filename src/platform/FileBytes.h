#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "util/Slack.h"
#include "util/SystemError.h"

// Reading a file whole into one block.

/// Allocates `size` bytes, not zero-filled, to be freed with std::free. A
/// block of megabytes is laid on huge pages where the system allows it: far
/// fewer page faults to fill it and a cheaper release; what lies past its
/// last whole huge page keeps small ones, so filling it never holds more
/// than its size. Null when out of memory.
char* AllocateBlock(std::size_t size);

/// Ends the program as a failed new does, through the new handler: for a
/// block the system has no room for.
[[noreturn]] void EndForWantOfMemory();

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
/// are neither read nor kept. A regular file is read to the size it had when
/// opened: what it grows by meanwhile is not read. Reads at most a megabyte
/// at a time and calls `arrived` (when not null) after each read that kept
/// bytes. Returns false with `failure` set ("`path`: reason") when the open
/// or a read failed, with EFBIG when there are more than `maxSize` bytes, or
/// with EIO ("`path`: changed while it was read") when a regular file ends
/// before that size; `bytes` is then empty.
bool ReadWholeFile(const std::string& path, FileBytes& bytes,
                   std::size_t maxSize, Failure& failure,
                   BytesArrived arrived = nullptr);

/// Reads the open descriptor `fd` from where it stands to its end into
/// `bytes`, as ReadWholeFile does, telling a failure as "`name`: reason";
/// does not close it.
bool ReadDescriptor(int fd, std::string_view name, FileBytes& bytes,
                    std::size_t maxSize, Failure& failure,
                    BytesArrived arrived = nullptr);
