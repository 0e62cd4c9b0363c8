#pragma once
#include <cstddef>
#include <string_view>

#include "platform/KeyWords.h"

// The bytes a terminal sends for its keys, turned into PC key words. Pure:
// the reader in Keyboard.cpp feeds it what has arrived and says whether a
// silence has followed.

/// What stands at the start of the bytes.
enum class DecodedKind {
  Incomplete,  ///< A key has begun and more bytes are needed to tell which.
  Key,         ///< A key: Word (0 for one the PC keyboard does not have).
  Mouse,       ///< A mouse report: MouseCol, MouseRow, MouseButton.
  Paste,       ///< Bracketed paste: the pasted bytes are in PasteText.
};

/// One decoded key.
struct DecodedKey {
  DecodedKind Kind = DecodedKind::Incomplete;
  std::size_t Length = 0;  ///< Bytes taken; 0 only when Incomplete.
  KeyWord Word = 0;
  int MouseCol = 0;            ///< 1-based terminal column.
  int MouseRow = 0;            ///< 1-based terminal row.
  int MouseButton = 0;         ///< 0 left, 1 middle, 2 right; 64 and up wheel.
  bool MousePress = false;     ///< False for a release (or motion).
  bool MouseMotion = false;    ///< The pointer moved with a button held.
  std::string_view PasteText;  ///< Points into the bytes given.
  char32_t Character = 0;      ///< For KeyOtherCharacter: the character.
};

/// Decodes the key at the start of `bytes` (not empty). Every CSI (ESC [)
/// and SS3 (ESC O) sequence is taken whole, known or not; an unknown one is
/// key word 0, never Esc. The terminal's strings (OSC, DCS, SOS, PM, APC)
/// are taken whole up to ST or BEL as key word 0, and so is Esc with a
/// punctuation character. With `moreMayCome` true the bytes may be the
/// start of a longer key, and Incomplete asks for more; with it false a
/// silence has followed, so a lone Esc is Esc, Esc and a letter or digit is
/// that Alt key, and an unfinished sequence is key word 0. `utf8`: the
/// terminal sends characters in UTF-8, else one byte each.
DecodedKey DecodeKey(std::string_view bytes, bool moreMayCome, bool utf8);

/// The key word of a mouse report: KeyMouse for a left button press,
/// KeyWheelUp or KeyWheelDown for a turn of the wheel, 0 for the rest
/// (other buttons, releases, motion).
KeyWord MouseKeyWord(const DecodedKey& key);

/// The key word of the character `ch` (a Unicode code point): the PC key
/// with its scan code for ASCII, the code page 437 byte without one for
/// others that code page has, KeyOtherCharacter for the rest.
KeyWord CharacterKeyWord(char32_t ch);
