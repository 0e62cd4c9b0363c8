/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8. GlyphTable is the one
 * source: the UTF-8 forms and the way back for the upper half are worked out from it at compile
 * time, so a change there carries through to both. Going to UTF-8 is a table lookup for each byte;
 * coming back copies runs of ASCII whole, decodes the other characters strictly and looks up their
 * byte. The two directions treat control bytes differently: towards UTF-8 they become pictures,
 * while on the way back ASCII codes stay as they are.
 */
#include "util/CodePage437.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Indexed by the byte; the comment at each line's end is its first index. 0xC4, for example, is
// the fifth entry of line C0, U+2500.
constexpr std::array<char32_t, 256> GlyphTable = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Each glyph's UTF-8 form, worked out from GlyphTable when compiling, so a
// text converts by copying: every glyph is below U+10000, three bytes at
// most.
struct GlyphUtf8 {
  std::array<char, 3> Bytes{};
  // How many of Bytes count; the rest are zero filler, not a terminator.
  std::uint8_t Size = 0;
};

constexpr std::array<GlyphUtf8, 256> MakeGlyphUtf8Table() {
  std::array<GlyphUtf8, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) {
    char32_t code = GlyphTable[c];
    GlyphUtf8& glyph = table[c];
    if (code < 0x80) {
      glyph.Bytes = {static_cast<char>(code), 0, 0};
      glyph.Size = 1;
    } else if (code < 0x800) {
      glyph.Bytes = {static_cast<char>(0xC0 | (code >> 6)),
                     static_cast<char>(0x80 | (code & 0x3F)), 0};
      glyph.Size = 2;
    } else {
      // U+2500 gives 0xE0 | 2, 0x80 | 0x14 and 0x80 | 0, the bytes E2 94 80.
      glyph.Bytes = {static_cast<char>(0xE0 | (code >> 12)),
                     static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (code & 0x3F))};
      glyph.Size = 3;
    }
  }
  return table;
}
constexpr std::array<GlyphUtf8, 256> GlyphUtf8Table = MakeGlyphUtf8Table();

// The way back for the upper half: each glyph's byte by its code, the
// first byte where two share one; 0 for a code without one. The table ends
// after the highest glyph (U+25A0).
constexpr char32_t UpperGlyphLimit = [] {
  char32_t highest = 0;
  for (std::size_t byte = 0x80; byte <= 0xFF; ++byte)
    highest = std::max(highest, GlyphTable[byte]);
  return highest + 1;
}();

constexpr std::array<std::uint8_t, UpperGlyphLimit> MakeUpperByteTable() {
  std::array<std::uint8_t, UpperGlyphLimit> table{};
  // Runs downwards so that the lowest byte is written last and wins where two share a glyph.
  // Stored bytes are 0x80 or more, which leaves 0 free to mean "none".
  for (std::size_t byte = 0xFF; byte >= 0x80; --byte)
    table[GlyphTable[byte]] = static_cast<std::uint8_t>(byte);
  return table;
}
constexpr std::array<std::uint8_t, UpperGlyphLimit> UpperByteTable =
    MakeUpperByteTable();

// How many bytes at the start of `text` are ASCII, tested eight at a time
// while eight are left: most of any text is.
std::size_t AsciiRun(std::string_view text) {
  // The top bit of each of the eight bytes. Only zero or not zero matters, so the machine's byte
  // order makes no difference.
  constexpr std::uint64_t Highs = 0x8080808080808080;
  std::size_t at = 0;
  for (; at + sizeof Highs <= text.size(); at += sizeof Highs) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    if ((word & Highs) != 0)
      break;
  }
  // Finds the exact end inside the word that stopped the loop, or in the last bytes, fewer than
  // eight. With 11 bytes and the first non-ASCII one at index 9, the words reach 8 and this loop
  // 9.
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80)
    ++at;
  return at;
}

}  // namespace

// The view points into the constant table, so it stays valid, but no zero byte ends it.
std::string_view CodePage437GlyphUtf8(unsigned char c) {
  const GlyphUtf8& glyph = GlyphUtf8Table[c];
  return {glyph.Bytes.data(), glyph.Size};
}

char32_t CodePage437Glyph(unsigned char c) {
  return GlyphTable[c];
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // U+1F600 becomes F0 9F 98 80.
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Control bytes are converted too: a newline, 0x0A, comes out as the picture U+25D9. Text whose
// line breaks must survive has to be split first.
std::string CodePage437ToUtf8(std::string_view text) {
  std::string out;
  // A lower bound only, as a glyph can take up to three bytes.
  out.reserve(text.size());
  for (char c : text)
    out += CodePage437GlyphUtf8(static_cast<unsigned char>(c));
  return out;
}

// Returns the character's length in bytes, 0 when `bytes` ends before the character does, and -1
// when it is malformed. `bytes` must not be empty, and `code` may hold a partial value unless the
// result is positive.
int ReadUtf8Char(std::string_view bytes, char32_t& code) {
  auto lead = static_cast<unsigned char>(bytes[0]);
  int length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // C0 and C1 could only begin overlong forms, and leads above F4 only codes past U+10FFFF, so
  // they fall through to -1.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    least = 0x80;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    least = 0x800;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    least = 0x10000;
    code = lead & 0x07u;
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= bytes.size())
      return 0;
    auto next = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    if ((next & 0xC0u) != 0x80u)
      return -1;
    // Each following byte adds six bits: E2 94 80 goes from 2 to 0x94 to 0x2500.
    code = (code << 6) | (next & 0x3Fu);
  }
  // `least` refuses forms longer than needed, such as E0 80 80 for 0. Surrogates and codes past
  // U+10FFFF are refused as well.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return -1;
  return length;
}

int CodePage437Byte(char32_t code) {
  if (code < 0x80)
    return static_cast<int>(code);
  // The limit is tested first because it guards the index. Pictures of the lower half, such as
  // U+263A for byte 0x01, have no way back and give -1.
  if (code >= UpperGlyphLimit || UpperByteTable[code] == 0)
    return -1;
  return UpperByteTable[code];
}

std::string Utf8ToCodePage437(std::string_view text) {
  std::string out;
  // Enough for the whole result, since no step adds more bytes than it reads.
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t run = AsciiRun(text.substr(at));
    out.append(text.substr(at, run));
    at += run;
    if (at == text.size())
      break;
    char32_t code = 0;
    int length = ReadUtf8Char(text.substr(at), code);
    if (length <= 0) {
      // A byte that starts no complete, valid character is kept as it is, so a lone 0x82 stays
      // 0x82, the same byte that the valid pair C3 A9 turns into.
      out += text[at];
      ++at;
      continue;
    }
    int byte = CodePage437Byte(code);
    // A valid character the code page lacks becomes a single "?", however many bytes it had.
    out += byte < 0 ? '?' : static_cast<char>(byte);
    at += static_cast<std::size_t>(length);
  }
  return out;
}

// Takes names that may mix UTF-8 with code page 437 bytes. Valid multibyte characters are copied
// unchanged; any other byte is shown as its glyph, control bytes included, so a newline in a name
// cannot break the line.
void AppendGlyphName(std::string& out, std::string_view name) {
  std::size_t i = 0;
  while (i < name.size()) {
    auto byte = static_cast<unsigned char>(name[i]);
    char32_t code = 0;
    int length = byte >= 0x80 ? ReadUtf8Char(name.substr(i), code) : 1;
    if (byte < 0x80 || length <= 0) {
      AppendUtf8(out, CodePage437Glyph(byte));
      // ReadUtf8Char may have returned 0 or -1; stepping by one byte keeps the loop moving.
      length = 1;
    } else {
      out.append(name.substr(i, static_cast<std::size_t>(length)));
    }
    i += static_cast<std::size_t>(length);
  }
}
