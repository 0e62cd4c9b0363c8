#pragma once
#include <cstdint>
#include <string>
#include <string_view>

/// The result of ParseInteger: the value, and where the text went wrong.
struct ParsedInteger {
  std::int32_t Value = 0;    ///< 0 whenever ErrorPos is not 0.
  std::size_t ErrorPos = 0;  ///< 0 on success, else the 1-based position.
};

/// How ParseInteger reads the letters of a hexadecimal number.
enum class DigitCase {
  AsWritten,  ///< a-f and A-F.
  UpperCase,  ///< As if the text were upper-cased first (UpperCaseChar).
};

/// Reads `text` as a signed 32-bit integer: leading blanks (code 32 only),
/// an optional sign, then decimal digits or "$" and up to 8 significant
/// hexadecimal digits (two's complement). Every remaining character must be a
/// digit. On failure ErrorPos is the position of the first character that
/// could not be taken, or the length plus 1 when the text ends too early.
ParsedInteger ParseInteger(std::string_view text,
                           DigitCase letters = DigitCase::AsWritten);

/// The low 16 bits of `value`, read as a signed number.
inline std::int16_t Low16(std::int32_t value) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

/// The decimal text of `value` ("-" for negatives); with a `width`, leading
/// blanks fill it. A longer number is written in full.
std::string FormatInteger(std::int64_t value, std::size_t width = 0);
