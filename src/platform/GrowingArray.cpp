#include "platform/GrowingArray.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace {

// As a failed new does: the new handler ends the program.
[[noreturn]] void NoRoom() {
  if (std::new_handler handler = std::get_new_handler())
    handler();
  std::abort();
}

}  // namespace

void* MapBlock(std::size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED)
    NoRoom();
  return block;
}

void* RemapBlock(void* block, std::size_t oldBytes, std::size_t newBytes) {
  void* moved = mremap(block, oldBytes, newBytes, MREMAP_MAYMOVE);
  if (moved == MAP_FAILED)
    NoRoom();
  return moved;
}

void UnmapBlock(void* block, std::size_t bytes) {
  if (block != nullptr)
    static_cast<void>(munmap(block, bytes));
}
