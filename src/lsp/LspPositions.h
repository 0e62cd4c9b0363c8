#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where things are in a document. The client counts a position within a
// line in UTF-16 code units, or in UTF-8 bytes when both sides agree on
// it; the checker counts bytes of the file, and each character the client
// holds is one byte of the file (code page 437), so a file column is the
// number of characters before it.

/// How positions within a line are counted.
enum class PositionEncoding { Utf16, Utf8 };

/// The protocol's name of `encoding`: "utf-16" or "utf-8".
std::string_view EncodingName(PositionEncoding encoding);

/// The bytes the file would hold for the client's text `text` (UTF-8): each
/// character in code page 437; one that code page lacks becomes "?", which
/// no name allows, so it counts as an invalid character.
std::string FileBytesOfText(std::string_view text);

/// Where each line of `text` begins. A line ends at CR, at LF or at CR LF,
/// as the checker reads them; there is always a first line, and text after
/// the last line end is a line as well.
std::vector<std::size_t> LineStartsOf(std::string_view text);

/// Line `index` of `text` without its line end; "" past the last line.
std::string_view LineOf(std::string_view text,
                        const std::vector<std::size_t>& starts,
                        std::size_t index);

/// The position, in `encoding`, after the first `characters` characters of
/// `line`, or at its end when it has fewer.
std::uint32_t PositionAfter(std::string_view line, std::size_t characters,
                            PositionEncoding encoding);

/// How many whole characters of `line` lie before position `position` in
/// `encoding`; all of them when it is past the end.
std::size_t CharactersBefore(std::string_view line, std::uint32_t position,
                             PositionEncoding encoding);

/// The byte offset in `line` (UTF-8) of CharactersBefore.
std::size_t OffsetBefore(std::string_view line, std::uint32_t position,
                         PositionEncoding encoding);
