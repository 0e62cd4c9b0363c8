#include "util/TextArena.h"

namespace {

// Large enough that a block costs next to nothing per text, small enough
// that a short list wastes little.
constexpr std::size_t BlockSize = 64 * 1024;

}  // namespace

KeptText TextArena::Keep(std::string_view text) {
  KeptText kept;
  if (text.empty())
    return kept;
  if (Room < text.size()) {
    // A text longer than a block gets a block of its own, left full.
    std::size_t size = text.size() > BlockSize ? text.size() : BlockSize;
    Blocks.push_back(std::make_shared_for_overwrite<char[]>(size));
    Room = size;
    Next = Blocks.back().get();
  }
  char* at = Next;
  text.copy(at, text.size());
  Next += text.size();
  Room -= text.size();
  kept.Text = {at, text.size()};
  return kept;
}
