#include "app/DiagnosticsText.h"

#include <cstddef>

#include "util/CodePage437.h"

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

bool IsUnreservedOrSlash(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
         c == '~' || c == '/';
}

}  // namespace

void AppendGlyphText(std::string& out, std::string_view text) {
  for (char c : text)
    AppendUtf8(out, CodePage437Glyph(static_cast<unsigned char>(c)));
}

void AppendGlyphName(std::string& out, std::string_view name) {
  std::size_t i = 0;
  while (i < name.size()) {
    auto byte = static_cast<unsigned char>(name[i]);
    char32_t code = 0;
    std::size_t length =
        byte >= 0x80 ? Utf8SequenceLength(name.substr(i), code) : 1;
    if (byte < 0x80 || length == 0) {
      AppendUtf8(out, CodePage437Glyph(byte));
      length = 1;
    } else {
      out.append(name.substr(i, length));
    }
    i += length;
  }
}

void AppendGithubEscape(std::string& out, std::string_view text, bool property,
                        bool glyphs) {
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
  out += '"';
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    AppendJsonChar(out, byte < 0x80 ? char32_t{byte} : CodePage437Glyph(byte));
  }
  out += '"';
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
