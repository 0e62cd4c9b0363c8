#pragma once
#include <array>
#include <cstdint>
#include <string_view>

/// A text of at most `Capacity` characters held inside the value itself, so
/// that a list of many short texts needs no allocation per entry. A longer
/// text is cut to its first `Capacity` characters. Compares and converts as
/// the std::string_view of its characters.
template <std::size_t Capacity>
struct ShortText {
  static_assert(Capacity < 256, "the size is kept in one byte");

  ShortText() = default;
  /// Holds `text`, cut to `Capacity` characters.
  ShortText(std::string_view text) {  // NOLINT: converts like std::string
    Size = static_cast<std::uint8_t>(text.size() < Capacity ? text.size()
                                                            : Capacity);
    text.copy(Chars.data(), Size);
  }
  /// The same for a C string (a literal in a list of entries).
  ShortText(const char* text) : ShortText(std::string_view(text)) {}

  /// The characters held.
  std::string_view View() const { return {Chars.data(), Size}; }
  operator std::string_view() const { return View(); }  // NOLINT
  std::size_t size() const { return Size; }
  bool empty() const { return Size == 0; }

  /// Unused characters stay 0, so equal texts have equal bytes.
  bool operator==(const ShortText&) const = default;
  bool operator==(std::string_view text) const { return View() == text; }

  std::array<char, Capacity> Chars{};
  std::uint8_t Size = 0;
};
