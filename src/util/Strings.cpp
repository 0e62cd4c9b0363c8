/*
 * Folds, compares, pads and splits byte strings, with one compile-time table behind all the case
 * handling. The appending and replacing forms of upper-casing end in UpperCaseInPlace, while
 * PutUpperCase has a sixteen-byte path of its own and falls back to the table. The searches fold
 * only the text, one character at a time, and expect the pattern folded already. The path helpers
 * scan for separators, and SplitCommandWords is a small quote-aware scanner.
 */
#include "util/Strings.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Starts from the identity, so a character without a capital maps to itself; the later passes
// overwrite just the letters.
constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
  }
  for (int c = 'a'; c <= 'z'; ++c) {
    table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 32);
  }
  // Code page 437 letters and the capitals they fold to.
  constexpr unsigned char Folds[][2] = {
      {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0x41}, {0x84, 0x8E}, {0x85, 0x41},
      {0x86, 0x8F}, {0x87, 0x80}, {0x88, 0x45}, {0x89, 0x45}, {0x8A, 0x45},
      {0x8B, 0x49}, {0x8C, 0x49}, {0x8D, 0x49}, {0x91, 0x92}, {0x93, 0x4F},
      {0x94, 0x99}, {0x95, 0x4F}, {0x96, 0x55}, {0x97, 0x55}, {0x98, 0x59},
      {0xA0, 0x41}, {0xA1, 0x49}, {0xA2, 0x4F}, {0xA3, 0x55}, {0xA4, 0xA5},
      {0xA6, 0x41}, {0xA7, 0x4F},
  };
  for (const auto& fold : Folds)
    table[fold[0]] = fold[1];
  return table;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage, which constexpr alone
// would not. Being computed at compile time, it is ready before any static object's constructor
// runs.
constexpr std::array<unsigned char, 256> UpperCaseTable = MakeUpperTable();

std::string UpperCase(std::string_view text) {
  std::string result;
  AppendUpperCase(result, text);
  return result;
}

void AppendUpperCase(std::string& out, std::string_view text) {
  std::size_t at = out.size();
  out.append(text);
  UpperCaseInPlace(out.data() + at, text.size());
}

// The text must not be a view into the output string, which is cleared before the text is read.
void UpperCaseInto(std::string& out, std::string_view text) {
  out.clear();
  AppendUpperCase(out, text);
}

#if defined(__SSE2__)
namespace {

/// `chunk` with a-z made A-Z; right only when every character is below 80h.
__m128i UpperCaseAscii(__m128i chunk) {
  // The comparisons are signed, so bytes from 80h up count as negative and are never selected.
  // Selected bytes lose 20h: 61h becomes 41h.
  __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(chunk, _mm_set1_epi8('a' - 1)),
                                _mm_cmplt_epi8(chunk, _mm_set1_epi8('z' + 1)));
  return _mm_sub_epi8(chunk, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
}

}  // namespace
#endif

void UpperCaseInPlace(char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    data[i] =
        static_cast<char>(UpperCaseTable[static_cast<unsigned char>(data[i])]);
  }
}

char* PutUpperCase(char* out, std::string_view text) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen characters at a time, read from the text and written once: the
  // last chunk's characters past the text become blanks. Reading the text
  // again after a copy of it would wait for that copy to reach memory.
  const __m128i positions =
      _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  // Whole chunks are written even at the end: a text of 20 characters fills 32 bytes, the last 12
  // of them blanks.
  for (; i < text.size(); i += 16) {
    const auto left =
        static_cast<char>(std::min<std::size_t>(text.size() - i, 16));
    // Marks the lanes that still belong to the text; with 5 characters left, lanes 0 to 4.
    const __m128i keep = _mm_cmpgt_epi8(_mm_set1_epi8(left), positions);
    __m128i chunk = _mm_and_si128(
        keep,
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i)));
    // A kept byte of 80h or more needs the table. Bytes past the text are already zeroed and
    // cannot cause this exit, and since nothing of this chunk is stored yet, the loop below
    // resumes at its start.
    if (_mm_movemask_epi8(chunk) != 0)
      break;
    chunk = _mm_or_si128(UpperCaseAscii(chunk),
                         _mm_andnot_si128(keep, _mm_set1_epi8(' ')));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), chunk);
  }
#endif
  // Does all the work without SSE2, the rest after an early exit, and nothing once the chunks have
  // covered the text.
  for (; i < text.size(); ++i)
    out[i] =
        static_cast<char>(UpperCaseTable[static_cast<unsigned char>(text[i])]);
  // Points just after the text, not after the blanks, so the next write there replaces them.
  return out + text.size();
}

bool EqualsIgnoringCase(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size())
    return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<char>(
            UpperCaseTable[static_cast<unsigned char>(text[i])]) != upper[i])
      return false;
  }
  return true;
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view upper) {
  // An empty pattern is found at 0, even in an empty text; the loop below relies on a first
  // character.
  if (upper.empty())
    return 0;
  // Adding on the left avoids a subtraction that would wrap when the pattern is longer than the
  // text.
  for (std::size_t at = 0; at + upper.size() <= text.size(); ++at) {
    // Testing the first character here spares most positions the call.
    if (UpperCaseChar(static_cast<unsigned char>(text[at])) ==
            static_cast<unsigned char>(upper[0]) &&
        EqualsIgnoringCase(text.substr(at + 1, upper.size() - 1),
                           upper.substr(1)))
      return at;
  }
  return std::string_view::npos;
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string result(text);
  if (result.size() < width)
    result.append(width - result.size(), ' ');
  return result;
}

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  // From the end, one character at a time: find_last_of would search its
  // set once for every character.
  std::size_t nameStart = path.size();
  while (nameStart > 0 && path[nameStart - 1] != '\\' &&
         path[nameStart - 1] != ':')
    --nameStart;
  parts.Dir = std::string(path.substr(0, std::min<std::size_t>(nameStart, 67)));
  std::string_view rest = path.substr(nameStart);
  // The first dot splits the name, so A.B.C gives A and .B.C; without a dot the whole rest is the
  // name.
  std::size_t dot = rest.find('.');
  std::string_view name = rest.substr(0, dot);
  parts.Name = std::string(name.substr(0, 8));
  if (dot != std::string_view::npos) {
    parts.Ext = std::string(rest.substr(dot, 4));
  }
  return parts;
}

std::string_view JustExtension(std::string_view fileText) {
  // From the end: a "\\" before any "." means the last "." is in a
  // directory name.
  for (std::size_t at = fileText.size(); at-- > 0;) {
    if (fileText[at] == '\\')
      return {};
    if (fileText[at] == '.')
      return fileText.substr(at + 1, 3);
  }
  return {};
}

std::string AddBackSlash(std::string_view dir) {
  std::string result(dir);
  if (!result.empty() && result.back() != '\\' && result.back() != ':') {
    result.push_back('\\');
  }
  return result;
}

std::string AddSlash(std::string_view dir) {
  std::string result(dir);
  if (!result.empty() && result.back() != '/')
    result.push_back('/');
  return result;
}

// Whether a word has begun is tracked apart from its characters, so a pair of quotes with nothing
// between them still yields an empty word. Quoted and unquoted pieces that touch join into one
// word: a'b c'd gives ab cd.
std::vector<std::string> SplitCommandWords(std::string_view text,
                                           bool* unclosed) {
  std::vector<std::string> words;
  bool open = false;
  std::string word;
  bool inWord = false;
  std::size_t at = 0;
  while (at < text.size()) {
    char c = text[at++];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord)
        words.push_back(std::move(word));
      // Also brings the string back to a known state after the move.
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      std::size_t end = text.find('\'', at);
      if (end == std::string_view::npos) {
        end = text.size();
        open = true;
      }
      word.append(text.substr(at, end - at));
      // For an unclosed quote this lies one past the size, which ends the outer loop.
      at = end + 1;
    } else if (c == '"') {
      while (at < text.size() && text[at] != '"') {
        char inside = text[at++];
        // A backslash before any other character stays in the word along with that character.
        if (inside == '\\' && at < text.size() &&
            std::string_view("$`\"\\\n").find(text[at]) !=
                std::string_view::npos)
          inside = text[at++];
        word += inside;
      }
      if (at >= text.size())
        open = true;
      ++at;
    } else if (c == '\\') {
      // A backslash that ends the text adds no character, but the word it began or continued still
      // counts.
      if (at < text.size())
        word += text[at++];
    } else {
      word += c;
    }
  }
  // The last word has no separator after it to store it.
  if (inWord)
    words.push_back(std::move(word));
  if (unclosed != nullptr)
    *unclosed = open;
  return words;
}
