#pragma once
#include <cstddef>

// The sixteen-byte scans may read, and PutUpperCase may write, a little past
// the end of the text they are given; these are the rules of that room, in
// one place.

/// Zero bytes that follow the bytes of every file block (FileBytes, and the
/// line list's block): a scan of line ends, commas or names reads up to 15
/// bytes past a text that ends the block.
constexpr std::size_t FileSlack = 16;

/// Room after a text put by PutUpperCase that it may fill with blanks; it
/// reads as far past the text as it writes.
constexpr std::size_t PutUpperCaseSlack = 16;

// Every text PutUpperCase is given lies in a file block.
static_assert(PutUpperCaseSlack <= FileSlack);
