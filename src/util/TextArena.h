#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

/// A view of a text that outlives the line it was read from: a copy kept in a
/// TextArena, or a string literal. A list of many entries holding these
/// needs no allocation per entry. Compares and converts as the
/// std::string_view of its characters.
struct KeptText {
  KeptText() = default;
  /// A literal lives as long as the program, so it needs no arena.
  template <std::size_t N>
  KeptText(const char (&literal)[N])  // NOLINT: converts like std::string
      : Text(literal, N - 1) {}

  std::string_view View() const { return Text; }
  operator std::string_view() const { return Text; }  // NOLINT
  std::size_t size() const { return Text.size(); }
  bool empty() const { return Text.empty(); }

  bool operator==(const KeptText& other) const { return Text == other.Text; }
  bool operator==(std::string_view text) const { return Text == text; }

  std::string_view Text;
};

/// Copies of many short texts in a few large blocks. Copies of an arena
/// share its blocks, so a text kept by either stays valid while any copy
/// lives; each keeps new texts in blocks of its own.
struct TextArena {
  TextArena() = default;
  TextArena(const TextArena& other) : Blocks(other.Blocks) {}
  TextArena& operator=(const TextArena& other) {
    Blocks = other.Blocks;
    Next = nullptr;
    Room = 0;
    return *this;
  }

  /// A copy of `text` that lives as long as the arena or a copy of it.
  KeptText Keep(std::string_view text);

  /// Only the texts kept in them matter, and their entries compare those:
  /// two arenas are always equal.
  bool operator==(const TextArena&) const { return true; }

  std::vector<std::shared_ptr<char[]>> Blocks;
  char* Next = nullptr;  ///< The first free character of the last block.
  std::size_t Room = 0;  ///< Free characters from Next on.
};
