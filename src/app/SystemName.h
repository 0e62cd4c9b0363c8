#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/KeyWords.h"

// A name as the system has it (bytes, normally UTF-8) in a field on the
// code page 437 screen. One character is one valid UTF-8 sequence, or one
// byte that begins none, so that every character has one cell on the
// screen and a name that is not UTF-8 keeps its bytes through editing:
// only the characters edited change.

/// The number of characters in `name`.
std::size_t NameCharacterCount(std::string_view name);
/// The byte offset at which character `index` of `name` begins;
/// name.size() for the index just past the last.
std::size_t NameCharacterOffset(std::string_view name, std::size_t index);
/// `name` as the screen shows it, one code page 437 byte for each
/// character: "?" for a character code page 437 lacks, and a byte that is
/// not UTF-8 as that byte.
std::string ShownName(std::string_view name);
/// The system's bytes (UTF-8) of the character that `key` types; empty for
/// a key that types none. KeyOtherCharacter types LastCharacter.
std::string TypedNameBytes(KeyWord key);
/// Inserts `typed` before character `index` (at most the count).
void InsertNameText(std::string& name, std::size_t index,
                    std::string_view typed);
/// Removes character `index` (less than the count).
void EraseNameCharacter(std::string& name, std::size_t index);
