#pragma once
#include <string>
#include <string_view>

/// The Unicode character that a code page 437 screen shows for `c`: the
/// accented letters, box drawing and symbols of 80h-FFh, the glyphs of the
/// control codes 01h-1Fh (a smiley for 01h, a note for 0Dh), a house for 7Fh,
/// and a blank for 00h, which the screen shows as one.
char32_t CodePage437Glyph(unsigned char c);

/// The UTF-8 form of CodePage437Glyph(`c`), one to three bytes, from a
/// table made when compiling.
std::string_view CodePage437GlyphUtf8(unsigned char c);

/// Appends the UTF-8 form of `code` (at most U+10FFFF) to `out`.
void AppendUtf8(std::string& out, char32_t code);

/// `text` with every byte replaced by the UTF-8 form of its glyph.
std::string CodePage437ToUtf8(std::string_view text);

/// Reads the UTF-8 character at the start of `bytes` (not empty) into
/// `code`. Returns its length in bytes; 0 when `bytes` end inside a
/// character that has begun well; -1 when the first byte does not begin a
/// valid character (overlong forms, surrogates and codes above U+10FFFF
/// included).
int ReadUtf8Char(std::string_view bytes, char32_t& code);

/// The code page 437 byte for the Unicode character `code`: ASCII as it is,
/// 80h-FFh by their glyphs; -1 when code page 437 has no form for it.
int CodePage437Byte(char32_t code);

/// The system's UTF-8 `text` in code page 437: each character with a code
/// page 437 form becomes it, any other becomes "?", and bytes that are not
/// valid UTF-8 stay as they are. ASCII comes back unchanged.
std::string Utf8ToCodePage437(std::string_view text);

/// Appends the name `name` (the system's UTF-8) as it stands, its control
/// codes and 7Fh as their code page 437 glyphs and any byte outside
/// well-formed UTF-8 read as code page 437, so a name can neither add a line
/// nor send escape sequences to a terminal.
void AppendGlyphName(std::string& out, std::string_view name);
