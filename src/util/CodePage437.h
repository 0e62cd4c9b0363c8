#pragma once
#include <string>
#include <string_view>

/// The Unicode character that a code page 437 screen shows for `c`: the
/// accented letters, box drawing and symbols of 80h-FFh, the glyphs of the
/// control codes 01h-1Fh (a smiley for 01h, a note for 0Dh), a house for 7Fh,
/// and a blank for 00h, which the screen shows as one.
char32_t CodePage437Glyph(unsigned char c);

/// Appends the UTF-8 form of `code` (at most U+10FFFF) to `out`.
void AppendUtf8(std::string& out, char32_t code);

/// `text` with every byte replaced by the UTF-8 form of its glyph.
std::string CodePage437ToUtf8(std::string_view text);
