/*
 * Wraps the system's mmap, mremap and munmap for anonymous private memory, so that a caller either
 * gets a usable block or the program ends; MAP_FAILED is not passed on.
 */
#include "platform/GrowingArray.h"

#include <sys/mman.h>

#include "platform/FileBytes.h"

void* MapBlock(std::size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED)
    EndForWantOfMemory();
  return block;
}

void* RemapBlock(void* block, std::size_t oldBytes, std::size_t newBytes) {
  void* moved = mremap(block, oldBytes, newBytes, MREMAP_MAYMOVE);
  if (moved == MAP_FAILED)
    EndForWantOfMemory();
  return moved;
}

void UnmapBlock(void* block, std::size_t bytes) {
  if (block != nullptr)
    static_cast<void>(munmap(block, bytes));
}
