#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "util/SystemError.h"

/// Lines read by Step 1; after it, the number of lines in LineList.
extern std::int32_t LinesRead;

/// Step 1: reads the file named by IniFilePath (or IniFileName when that is
/// empty) and splits it as ReadIniText does. Returns false with `failure`
/// set ("INI file NAME: reason") when the file cannot be opened or read;
/// nothing has been read then.
/// REQUIRES: LineList empty, HeadingLineTable all zeros.
bool ReadIniFile(Failure& failure);

/// Splits a copy of `text` into LineList and fills LinesRead and
/// HeadingLineTable. A line ends at CR, LF or CR LF; character 26 ends the
/// input; a line keeps its first 255 characters and is then trimmed.
/// REQUIRES: LineList empty, HeadingLineTable all zeros, and text.size() at
/// most MaxIniFileSize.
void ReadIniText(std::string_view text);

// The split itself, which Step 1 runs while the bytes arrive and
// ReadIniText runs on bytes it already holds.

/// Starts a split: LinesRead 0, no line begun. REQUIRES: LineList empty,
/// HeadingLineTable all zeros.
void BeginLineSplit();
/// Appends to LineList every line that ends within the first `used` bytes at
/// `bytes`, which hold the bytes of the earlier calls too; with `atEnd` the
/// bytes end there, so text after the last line end is a line as well.
/// Character 26 ends the input wherever it arrives.
void SplitArrivedLines(const char* bytes, std::size_t used, bool atEnd);
/// Ends a split: Current on the last line (0 when there is none).
void EndLineSplit();
/// True when the split met a line past the 32-bit range of LinesRead (it
/// was left out, as every later one); the file is then too large.
bool LineSplitOverflowed();
