#pragma once
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

// Memory for an array that may grow to gigabytes, such as a long report's
// pages on screen. Its pages come from the system and go back to it: growing
// moves them (no copy, so a gigabyte never needs room for two), and freeing
// gives them back at once, not to a heap that keeps them.

/// A block of `bytes` bytes (above 0) of zero pages. Ends the program as a
/// failed new does when the system has no room.
void* MapBlock(std::size_t bytes);
/// The block `block` of `oldBytes` bytes made `newBytes` bytes long (both
/// above 0), perhaps elsewhere, its first bytes kept; `block` is then no
/// longer valid. Ends the program as MapBlock does.
void* RemapBlock(void* block, std::size_t oldBytes, std::size_t newBytes);
/// Gives the block `block` of `bytes` bytes back; null does nothing.
void UnmapBlock(void* block, std::size_t bytes);

/// An array of plain records in a block of MapBlock. Moving the array keeps
/// its records where they are, so views of them stay valid; a moved-from
/// array is empty.
template <typename T>
struct GrowingArray {
  static_assert(std::is_trivially_copyable_v<T>);

  GrowingArray() = default;
  GrowingArray(const GrowingArray&) = delete;
  GrowingArray& operator=(const GrowingArray&) = delete;
  GrowingArray(GrowingArray&& other) noexcept { Take(other); }
  GrowingArray& operator=(GrowingArray&& other) noexcept {
    if (this != &other) {
      UnmapBlock(Data, Capacity * sizeof(T));
      Take(other);
    }
    return *this;
  }
  ~GrowingArray() { UnmapBlock(Data, Capacity * sizeof(T)); }

  std::size_t size() const { return Size; }
  bool empty() const { return Size == 0; }
  T* data() { return Data; }
  const T* data() const { return Data; }
  T& operator[](std::size_t at) { return Data[at]; }
  const T& operator[](std::size_t at) const { return Data[at]; }
  T& back() { return Data[Size - 1]; }
  const T& back() const { return Data[Size - 1]; }
  const T* begin() const { return Data; }
  const T* end() const { return Data + Size; }

  void push_back(const T& record) {
    Reserve(Size + 1);
    Data[Size++] = record;
  }
  /// Appends `count` records from `records`.
  void append(const T* records, std::size_t count) {
    if (count == 0)
      return;
    Reserve(Size + count);
    std::memcpy(Data + Size, records, count * sizeof(T));
    Size += count;
  }
  /// REQUIRES: not empty.
  void pop_back() { --Size; }
  /// Keeps the first `count` records. REQUIRES: count <= size().
  void Shorten(std::size_t count) { Size = count; }

 private:
  // The smallest block: a system page.
  static constexpr std::size_t FirstBytes = 4096;

  void Take(GrowingArray& other) {
    Data = std::exchange(other.Data, nullptr);
    Size = std::exchange(other.Size, 0);
    Capacity = std::exchange(other.Capacity, 0);
  }
  // Doubling keeps the moves few; the pages not yet written are never
  // touched, so they cost no memory.
  void Reserve(std::size_t count) {
    if (count <= Capacity)
      return;
    std::size_t first = sizeof(T) < FirstBytes ? FirstBytes / sizeof(T) : 1;
    std::size_t grown = Capacity == 0 ? first : 2 * Capacity;
    while (grown < count)
      grown *= 2;
    void* block = Data == nullptr ? MapBlock(grown * sizeof(T))
                                  : RemapBlock(Data, Capacity * sizeof(T),
                                               grown * sizeof(T));
    Data = static_cast<T*>(block);
    Capacity = grown;
  }

  T* Data = nullptr;
  std::size_t Size = 0;
  std::size_t Capacity = 0;
};
