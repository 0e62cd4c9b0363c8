#include "app/DiagnosticsText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "util/CodePage437.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Workflow commands end at a line end and split on "::"; their values are
// percent-escaped, and a property value also escapes ":" and ",".
struct GithubEscapeRule {
  char Char;
  std::string_view Escape;
  bool PropertyOnly;
};
constexpr GithubEscapeRule GithubEscapes[] = {
    {'%', "%25", false}, {'\r', "%0D", false}, {'\n', "%0A", false},
    {':', "%3A", true},  {',', "%2C", true},
};

constexpr char Hex[] = "0123456789abcdef";
constexpr char UpperHex[] = "0123456789ABCDEF";

void AppendJsonEscape(std::string& out, char32_t code) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4)
    out += Hex[(code >> shift) & 0xF];
}

// One character as JSON wants it, ASCII only: the two that must be escaped
// by name, the controls as \u00XX, and everything else past 7Eh as \uXXXX
// (a surrogate pair above the first plane).
void AppendJsonChar(std::string& out, char32_t code) {
  if (code == '"' || code == '\\') {
    out += '\\';
    out += static_cast<char>(code);
  } else if (code >= 0x20 && code < 0x7F) {
    out += static_cast<char>(code);
  } else if (code < 0x10000) {
    AppendJsonEscape(out, code);
  } else {
    code -= 0x10000;
    AppendJsonEscape(out, 0xD800 + (code >> 10));
    AppendJsonEscape(out, 0xDC00 + (code & 0x3FF));
  }
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text, char32_t& code) {
  int length = ReadUtf8Char(text, code);
  return length > 0 ? static_cast<std::size_t>(length) : 0;
}

constexpr bool IsPrintableAscii(char c) {
  return c >= 0x20 && c < 0x7F;
}

// Tests on eight bytes at once, for finding where a run of plain text ends:
// each says whether any byte of `word` is of its kind (exactly, for the
// word as a whole).
constexpr std::uint64_t Ones = 0x0101010101010101;
constexpr std::uint64_t Highs = Ones * 0x80;
constexpr std::uint64_t AnyZeroByte(std::uint64_t word) {
  return (word - Ones) & ~word & Highs;
}
constexpr std::uint64_t AnyByteOf(std::uint64_t word, unsigned char byte) {
  return AnyZeroByte(word ^ (Ones * byte));
}
// A control code, 7Fh or the upper half.
constexpr std::uint64_t AnyNotPrintable(std::uint64_t word) {
  return (word & Highs) | ((word - Ones * 0x20) & ~word & Highs) |
         AnyByteOf(word, 0x7F);
}

// What goes out as it stands in each kind of text: a byte test and the
// same test on eight bytes.
#if defined(__SSE2__)
// The same tests on sixteen bytes: each marks the bytes it finds with all
// ones, and the marks of several are joined before the one movemask that
// reads them.
__m128i NotPrintable(__m128i chunk) {
  // One more than a printable byte (20h to 7Eh) is 21h to 7Fh; one more
  // than any other is below 21h as a signed byte (7Fh and up wrap).
  return _mm_cmplt_epi8(_mm_add_epi8(chunk, _mm_set1_epi8(1)),
                        _mm_set1_epi8(0x21));
}
__m128i Equal(__m128i chunk, char byte) {
  return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte));
}
bool AnyMarked(__m128i marks) {
  return _mm_movemask_epi8(marks) != 0;
}
#endif

struct GlyphPlain {
  static bool Byte(char c) { return IsPrintableAscii(c); }
#if defined(__SSE2__)
  static __m128i Marks(__m128i chunk) {
    return NotPrintable(chunk);
  }
#endif
  static bool AnyOther(std::uint64_t word) {
    return AnyNotPrintable(word) != 0;
  }
};
struct GithubPlain {
  static bool Byte(char c) { return IsPrintableAscii(c) && c != '%'; }
#if defined(__SSE2__)
  static __m128i Marks(__m128i chunk) {
    return _mm_or_si128(NotPrintable(chunk), Equal(chunk, '%'));
  }
#endif
  static bool AnyOther(std::uint64_t word) {
    return (AnyNotPrintable(word) | AnyByteOf(word, '%')) != 0;
  }
};
struct JsonPlain {
  static bool Byte(char c) {
    return IsPrintableAscii(c) && c != '"' && c != '\\';
  }
#if defined(__SSE2__)
  static __m128i Marks(__m128i chunk) {
    return _mm_or_si128(NotPrintable(chunk),
                        _mm_or_si128(Equal(chunk, '"'), Equal(chunk, '\\')));
  }
#endif
  static bool AnyOther(std::uint64_t word) {
    return (AnyNotPrintable(word) | AnyByteOf(word, '"') |
            AnyByteOf(word, '\\')) != 0;
  }
};

// Writes `text` at `out`, eight plain bytes at a time while eight are
// left, every other byte through `special`; returns the end. Messages are
// mostly plain ASCII, so most go out a word at a time.
template <typename Plain, typename Special>
char* PutRuns(char* out, std::string_view text, Special special) {
  const char* at = text.data();
  const char* end = at + text.size();
  bool afterWord = false;  // The eight bytes before `at` went out as a word.
#if defined(__SSE2__)
  bool afterChunk = false;  // The sixteen bytes before `at` went out so.
#endif
  while (at != end) {
    std::uint64_t word = 0;
    const auto left = static_cast<std::size_t>(end - at);
#if defined(__SSE2__)
    // Sixteen at a time where the machine can; the words below are the
    // same test for the rest and for other machines.
    if (left >= 32) {
      // Two chunks, one test: a long plain run goes out at half the cost.
      __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      __m128i second =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
      if (!AnyMarked(_mm_or_si128(Plain::Marks(first), Plain::Marks(second)))) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), first);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), second);
        out += 32;
        at += 32;
        afterWord = true;
        afterChunk = true;
        continue;
      }
    }
    if (left >= 16) {
      __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      if (!AnyMarked(Plain::Marks(chunk))) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
        out += 16;
        at += 16;
        afterWord = true;
        afterChunk = true;
        continue;
      }
    } else if (afterChunk) {
      // As with the last word below: the last sixteen bytes in one chunk.
      __m128i chunk =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
      if (!AnyMarked(Plain::Marks(chunk))) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out - (16 - left)), chunk);
        return out + left;
      }
    }
    afterChunk = false;
#endif
    if (left >= sizeof word) {
      std::memcpy(&word, at, sizeof word);
      if (!Plain::AnyOther(word)) {
        std::memcpy(out, &word, sizeof word);
        out += sizeof word;
        at += sizeof word;
        afterWord = true;
        continue;
      }
    } else if (afterWord) {
      // The last eight bytes end the text in one word when they are plain:
      // those before `at` among them are out already, as they are.
      std::memcpy(&word, end - sizeof word, sizeof word);
      if (!Plain::AnyOther(word)) {
        std::memcpy(out - (sizeof word - left), &word, sizeof word);
        return out + left;
      }
    }
    afterWord = false;
    if (Plain::Byte(*at)) {
      *out++ = *at;
    } else {
      out = special(out, static_cast<unsigned char>(*at));
    }
    ++at;
  }
  return out;
}

char* PutBytes(char* out, std::string_view bytes) {
  std::memcpy(out, bytes.data(), bytes.size());
  return out + bytes.size();
}

char* PutGlyph(char* out, unsigned char byte) {
  return PutBytes(out, CodePage437GlyphUtf8(byte));
}

// Appends through a Put function: room for its most, then cut to its end.
template <typename Put>
void AppendThrough(std::string& out, std::size_t most, Put put) {
  std::size_t start = out.size();
  out.resize(start + most);
  char* end = put(out.data() + start);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

// A message byte's JSON form where it is not itself: the quote and the
// backslash escaped by name, the controls and 7Fh as \u00XX, the upper half
// as the \u escape of its glyph (all below U+10000). Made at start-up.
struct JsonEscapeText {
  std::array<char, 6> Chars{};
  std::uint8_t Size = 0;
};

std::array<JsonEscapeText, 256> MakeJsonEscapes() {
  std::array<JsonEscapeText, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    JsonEscapeText& escape = table[byte];
    if (byte == '"' || byte == '\\') {
      escape.Chars = {'\\', static_cast<char>(byte)};
      escape.Size = 2;
      continue;
    }
    auto narrow = static_cast<unsigned char>(byte);
    char32_t code = byte >= 0x80 ? CodePage437Glyph(narrow) : char32_t{narrow};
    escape.Chars = {'\\',
                    'u',
                    Hex[(code >> 12) & 0xF],
                    Hex[(code >> 8) & 0xF],
                    Hex[(code >> 4) & 0xF],
                    Hex[code & 0xF]};
    escape.Size = 6;
  }
  return table;
}
const std::array<JsonEscapeText, 256> JsonEscapes = MakeJsonEscapes();

char* PutJsonEscape(char* out, unsigned char byte) {
  const JsonEscapeText& escape = JsonEscapes[byte];
  return PutBytes(out, {escape.Chars.data(), escape.Size});
}

bool IsUnreservedOrSlash(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
         c == '~' || c == '/';
}

}  // namespace

char* PutGlyphText(char* out, std::string_view text) {
  return PutRuns<GlyphPlain>(out, text, PutGlyph);
}

void AppendGlyphText(std::string& out, std::string_view text) {
  AppendThrough(out, GlyphTextRoom(text.size()),
                [text](char* at) { return PutGlyphText(at, text); });
}

char* PutGithubMessage(char* out, std::string_view text) {
  return PutRuns<GithubPlain>(out, text, [](char* at, unsigned char byte) {
    // A control code shown as its glyph no longer ends the command.
    return byte == '%' ? PutBytes(at, "%25") : PutGlyph(at, byte);
  });
}

char* PutJsonMessage(char* out, std::string_view text) {
  *out++ = '"';
  out = PutRuns<JsonPlain>(out, text, PutJsonEscape);
  *out++ = '"';
  return out;
}

void AppendGithubEscape(std::string& out, std::string_view text, bool property,
                        bool glyphs) {
  if (glyphs && !property) {
    AppendThrough(out, GlyphTextRoom(text.size()),
                  [text](char* at) { return PutGithubMessage(at, text); });
    return;
  }
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    // A control code shown as its glyph no longer ends the command.
    if (glyphs && (byte < 0x20 || byte >= 0x7F)) {
      AppendUtf8(out, CodePage437Glyph(byte));
      continue;
    }
    std::string_view escape;
    for (const GithubEscapeRule& rule : GithubEscapes) {
      if (rule.Char == c && (property || !rule.PropertyOnly))
        escape = rule.Escape;
    }
    if (escape.empty()) {
      out += c;
    } else {
      out += escape;
    }
  }
}

void AppendJsonMessage(std::string& out, std::string_view text) {
  AppendThrough(out, JsonMessageRoom(text.size()),
                [text](char* at) { return PutJsonMessage(at, text); });
}

// A file name is this system's bytes, normally UTF-8; a byte that is not
// part of a well-formed sequence is read as code page 437, as a name copied
// from an old disk would be.
std::string JsonName(std::string_view name) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < name.size()) {
    auto byte = static_cast<unsigned char>(name[i]);
    char32_t code = byte;
    std::size_t length = 1;
    if (byte >= 0x80) {
      length = Utf8SequenceLength(name.substr(i), code);
      if (length == 0) {
        code = CodePage437Glyph(byte);
        length = 1;
      }
    }
    AppendJsonChar(out, code);
    i += length;
  }
  return out + "\"";
}

std::string UriReference(std::string_view path) {
  std::string out = path.substr(0, 1) == "/" ? "file://" : "";
  for (char c : path) {
    auto byte = static_cast<unsigned char>(c);
    if (IsUnreservedOrSlash(byte)) {
      out += c;
    } else {
      out += '%';
      out += UpperHex[byte >> 4];
      out += UpperHex[byte & 0xF];
    }
  }
  return out;
}
