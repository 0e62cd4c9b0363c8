/*
 * Counts, finds, inserts and erases characters in a name kept as raw bytes. The walks step by
 * CharacterLength, so callers' character indexes turn into byte offsets by one rule and an edit
 * does not split a character.
 */
#include "app/SystemName.h"

#include "util/CodePage437.h"

namespace {

// The bytes of the character that begins at `at` (below name.size()).
std::size_t CharacterLength(std::string_view name, std::size_t at) {
  char32_t code = 0;
  int length = ReadUtf8Char(name.substr(at), code);
  // A byte that begins no valid sequence counts as 1, so that every walk moves on and ends.
  return length > 0 ? static_cast<std::size_t>(length) : 1;
}

}  // namespace

std::size_t NameCharacterCount(std::string_view name) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < name.size(); at += CharacterLength(name, at))
    ++count;
  return count;
}

std::size_t NameCharacterOffset(std::string_view name, std::size_t index) {
  std::size_t at = 0;
  // An index past the end stops at name.size(): inserting there appends, and erasing there does
  // nothing.
  for (; index > 0 && at < name.size(); --index)
    at += CharacterLength(name, at);
  return at;
}

std::string ShownName(std::string_view name) {
  return Utf8ToCodePage437(name);
}

std::string TypedNameBytes(KeyWord key) {
  std::string bytes;
  if (key == KeyOtherCharacter) {
    AppendUtf8(bytes, LastCharacter);
    return bytes;
  }
  unsigned char c = TypedChar(key);
  if (c == 0)
    return bytes;
  // Below 0x80 the code is taken as it is; 0x82, for example, goes through the glyph table to "é",
  // two bytes in UTF-8.
  AppendUtf8(bytes, c < 0x80 ? char32_t{c} : CodePage437Glyph(c));
  return bytes;
}

void InsertNameText(std::string& name, std::size_t index,
                    std::string_view typed) {
  name.insert(NameCharacterOffset(name, index), typed);
}

void EraseNameCharacter(std::string& name, std::size_t index) {
  std::size_t at = NameCharacterOffset(name, index);
  if (at < name.size())
    name.erase(at, CharacterLength(name, at));
}
