#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileBytes.h"

/// Longest line kept; the rest of a longer line is skipped.
constexpr std::size_t MaxLineLength = 255;
/// Largest INI file held: a bigger one is refused with EFBIG.
constexpr std::size_t MaxIniFileSize = UINT32_MAX;

/// Where a text lies in LineList.Bytes. Every text the validators keep is
/// so: a place in the file's own bytes, never a copy.
struct TextPlace {
  std::uint32_t Offset = 0;  ///< From the start of LineList.Bytes.
  std::uint32_t Length = 0;
  bool operator==(const TextPlace&) const = default;
};

/// Gives the big arrays their memory through AllocateBlock: a big file's
/// lines and lists then lie on huge pages like its bytes.
template <typename T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <typename U>
  BlockAllocator(const BlockAllocator<U>& /*other*/) {}
  T* allocate(std::size_t count) {
    void* block = AllocateBlock(count * sizeof(T));
    if (block == nullptr)
      EndForWantOfMemory();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t /*count*/) { std::free(block); }
  template <typename U>
  bool operator==(const BlockAllocator<U>& /*other*/) const {
    return true;
  }
};
/// A vector whose block comes from AllocateBlock.
template <typename T>
using BlockVector = std::vector<T, BlockAllocator<T>>;

/// A line's length fits the byte LineList.Lengths keeps for it.
static_assert(MaxLineLength <= UINT8_MAX);

/// The file's lines in file order, each stored trimmed: where its text
/// starts in Bytes and how long it is, in two arrays of the same size, so
/// that a line takes 5 bytes (a padded pair would take 8, on a big file a
/// third of its size). A line's previous and next lines are its neighbours
/// there; the first line is index 0.
struct LineListRecord {
  FileBytes Bytes;  ///< The file as read; holds every line and kept text.
  BlockVector<std::uint32_t> Starts;  ///< Where each line's text starts.
  BlockVector<std::uint8_t> Lengths;  ///< Its length, at most MaxLineLength.
  /// The indexes of the lines that begin with "[", in file order: where
  /// each section ends is known without reading its lines again.
  std::vector<std::uint32_t> HeadingLines;
  std::size_t Current = 0;  ///< The walk's cursor; LineCount() = past end.
};
/// Filled by ReadIniText, freed by ClearLineList.
extern LineListRecord LineList;

/// The line counter of Step 3: the 1-based number of the line under Current,
/// one more than the number of lines once Current is past the end.
extern std::int32_t LineNumber;

/// Frees every line. On return the list is empty and Current is 0.
void ClearLineList();

/// Number of lines held.
inline std::size_t LineCount() {
  return LineList.Starts.size();
}
/// The text at `place`. REQUIRES: `place` lies within LineList.Bytes.
inline std::string_view PlaceText(TextPlace place) {
  return {LineList.Bytes.Data.get() + place.Offset, place.Length};
}
/// The place of `text`. REQUIRES: `text` lies within LineList.Bytes (a part
/// of a line text, or empty).
inline TextPlace PlaceOf(std::string_view text) {
  if (text.empty())
    return {};
  // Both fit: the bytes are at most MaxIniFileSize long.
  return {static_cast<std::uint32_t>(text.data() - LineList.Bytes.Data.get()),
          static_cast<std::uint32_t>(text.size())};
}
/// The text of line `index`, counted from 0. REQUIRES: index < LineCount().
inline std::string_view LineText(std::size_t index) {
  return {LineList.Bytes.Data.get() + LineList.Starts[index],
          LineList.Lengths[index]};
}
/// The 1-based column of the byte at `at` in its line as the file holds it:
/// every byte before it on the line counts one, leading blanks and tabs
/// included. 0 when `at` is not within LineList.Bytes.
std::int32_t ColumnOf(const char* at);
/// The index of the first line after line `index` that begins with "[", or
/// LineCount() when there is none.
std::size_t NextHeadingLine(std::size_t index);
/// True when Current stands on a line (not past the end).
inline bool CurrentOnLine() {
  return LineList.Current < LineCount();
}
/// The index of the line under Current, as the lists keep it (it fits:
/// LinesRead is 32-bit). REQUIRES: CurrentOnLine().
inline std::uint32_t CurrentLineIndex() {
  return static_cast<std::uint32_t>(LineList.Current);
}
/// True when Current stands on the last line.
inline bool CurrentIsLast() {
  return LineList.Current + 1 == LineCount();
}
/// The text under Current. REQUIRES: CurrentOnLine().
inline std::string_view CurrentText() {
  return LineText(LineList.Current);
}
/// Moves Current to the next line and adds 1 to LineNumber.
inline void MoveToNextLine() {
  ++LineList.Current;
  ++LineNumber;
}
/// Puts Current on the first line and LineNumber at 1.
inline void MoveToFirstLine() {
  LineList.Current = 0;
  LineNumber = 1;
}
/// Replaces the text under Current by its upper-cased form, in place.
/// REQUIRES: CurrentOnLine().
void UpperCaseCurrentLine();
