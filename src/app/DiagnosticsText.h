#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The escapes each diagnostics reader needs, so that a message quoting the
// INI file (code page 437) or an odd file name can neither break a line, a
// string or a URI apart nor reach the reader's terminal as control codes.

// Each appends to `out`, so that a finding is written without copies; the
// Put forms write a message at `out`, which has room for the most they can
// write (GlyphTextRoom, JsonMessageRoom), and return its end.

/// The most bytes PutGlyphText and PutGithubMessage write for `size` bytes.
constexpr std::size_t GlyphTextRoom(std::size_t size) {
  return 3 * size;
}
/// The most bytes PutJsonMessage writes for `size` bytes.
constexpr std::size_t JsonMessageRoom(std::size_t size) {
  return 6 * size + 2;
}

/// Writes `text` (code page 437) as AppendGlyphText appends it.
char* PutGlyphText(char* out, std::string_view text);
/// Writes the message `text` (code page 437) as AppendGithubEscape appends
/// it with `glyphs` and without `property`.
char* PutGithubMessage(char* out, std::string_view text);
/// Writes `text` (code page 437) as AppendJsonMessage appends it.
char* PutJsonMessage(char* out, std::string_view text);

/// Appends `text` (code page 437) as UTF-8, control codes as their glyphs.
void AppendGlyphText(std::string& out, std::string_view text);

/// Appends `text` escaped for a workflow command: "%", CR and LF as "%25",
/// "%0D", "%0A"; a property value (`property`) also escapes ":" and ",".
/// With `glyphs`, `text` is code page 437 and goes out as AppendGlyphText.
void AppendGithubEscape(std::string& out, std::string_view text, bool property,
                        bool glyphs);

/// Appends a quoted, plain-ASCII JSON string of `text` (code page 437):
/// control codes as \u00XX, the upper half as the \u escape of its Unicode
/// form.
void AppendJsonMessage(std::string& out, std::string_view text);

/// A quoted, plain-ASCII JSON string of the file name `name`: well-formed
/// UTF-8 as its characters, any other byte read as code page 437.
std::string JsonName(std::string_view name);

/// `path` as a URI reference: a relative path stays relative, an absolute
/// one becomes a "file://" URI; every byte but the unreserved characters
/// and "/" is percent-encoded.
std::string UriReference(std::string_view path);
