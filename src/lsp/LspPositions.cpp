/*
 * Splits a text into lines and converts between the client's positions and character counts or
 * byte offsets within a line. The conversions walk the line from its start, adding up what each
 * character takes in the encoding, so their cost grows with the line. A line passed to them should
 * come from LineOf, whose start table must be that of the same text.
 */
#include "lsp/LspPositions.h"

#include "util/CodePage437.h"

namespace {

// The length of the UTF-8 character that starts with `lead`; the client's
// text is well-formed UTF-8, and a stray byte counts as one character.
std::size_t CharacterLength(unsigned char lead) {
  // Tested from the highest down; continuation bytes, 0x80 to 0xBF, fall through to 1.
  if (lead >= 0xF0)
    return 4;
  if (lead >= 0xE0)
    return 3;
  if (lead >= 0xC0)
    return 2;
  return 1;
}

std::uint32_t CharacterUnits(std::size_t length, PositionEncoding encoding) {
  if (encoding == PositionEncoding::Utf8)
    return static_cast<std::uint32_t>(length);
  // Beyond the basic plane UTF-16 takes a surrogate pair.
  return length == 4 ? 2 : 1;
}

}  // namespace

std::string_view EncodingName(PositionEncoding encoding) {
  return encoding == PositionEncoding::Utf8 ? "utf-8" : "utf-16";
}

std::string FileBytesOfText(std::string_view text) {
  return Utf8ToCodePage437(text);
}

std::vector<std::size_t> LineStartsOf(std::string_view text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Stepping onto the LF makes CR LF one line end: "a", CR, LF, "b" gives the starts 0 and 3.
    // `c` still holds the CR, so the test below passes.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      ++i;
    if (c == '\r' || c == '\n')
      starts.push_back(i + 1);
  }
  return starts;
}

std::string_view LineOf(std::string_view text,
                        const std::vector<std::size_t>& starts,
                        std::size_t index) {
  if (index >= starts.size())
    return {};
  std::size_t begin = starts[index];
  std::size_t end = index + 1 < starts.size() ? starts[index + 1] : text.size();
  std::string_view line = text.substr(begin, end - begin);
  if (!line.empty() && line.back() == '\n')
    line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  return line;
}

std::uint32_t PositionAfter(std::string_view line, std::size_t characters,
                            PositionEncoding encoding) {
  std::uint32_t position = 0;
  std::size_t at = 0;
  for (std::size_t n = 0; n < characters && at < line.size(); ++n) {
    std::size_t length = CharacterLength(static_cast<unsigned char>(line[at]));
    position += CharacterUnits(length, encoding);
    at += length;
  }
  return position;
}

std::size_t CharactersBefore(std::string_view line, std::uint32_t position,
                             PositionEncoding encoding) {
  std::size_t characters = 0;
  std::uint32_t units = 0;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t length = CharacterLength(static_cast<unsigned char>(line[at]));
    units += CharacterUnits(length, encoding);
    // A position inside a character does not count it: with "a" and then a surrogate pair, the
    // units go 1, 3, so position 2 gives 1 character.
    if (units > position)
      break;
    ++characters;
    at += length;
  }
  return characters;
}

std::size_t OffsetBefore(std::string_view line, std::uint32_t position,
                         PositionEncoding encoding) {
  std::size_t characters = CharactersBefore(line, position, encoding);
  std::size_t at = 0;
  for (std::size_t n = 0; n < characters && at < line.size(); ++n)
    at += CharacterLength(static_cast<unsigned char>(line[at]));
  // A character cut off at the line's end can carry `at` past it.
  return at < line.size() ? at : line.size();
}
