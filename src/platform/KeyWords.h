#pragma once
#include <cstdint>

/// A key as the program reads it: scan code in the high byte, character in
/// the low byte (the PC keyboard's key words).
using KeyWord = std::uint16_t;

constexpr KeyWord KeyEnter = 0x1C0D;
constexpr KeyWord KeyEsc = 0x011B;
constexpr KeyWord KeyUpperE = 0x1245;
constexpr KeyWord KeyLowerE = 0x1265;
constexpr KeyWord KeyTab = 0x0F09;
constexpr KeyWord KeyShiftTab = 0x0F00;
constexpr KeyWord KeyBackspace = 0x0E08;
constexpr KeyWord KeyUp = 0x4800;
constexpr KeyWord KeyDown = 0x5000;
constexpr KeyWord KeyLeft = 0x4B00;
constexpr KeyWord KeyRight = 0x4D00;
constexpr KeyWord KeyHome = 0x4700;
constexpr KeyWord KeyEnd = 0x4F00;
constexpr KeyWord KeyPageUp = 0x4900;
constexpr KeyWord KeyPageDown = 0x5100;
constexpr KeyWord KeyDelete = 0x5300;
constexpr KeyWord KeyF1 = 0x3B00;
constexpr KeyWord KeyCtrlL = 0x260C;
/// Alt with a letter: the letter key's scan code, character 0.
constexpr KeyWord KeyAltO = 0x1800;
constexpr KeyWord KeyAltC = 0x2E00;
constexpr KeyWord KeyAltH = 0x2300;
/// Not a PC key: a mouse button event; where it happened is in LastMouse.
constexpr KeyWord KeyMouse = 0xFF01;
/// Not a PC key: the terminal changed its size while ResizeWanted is set.
constexpr KeyWord KeyResized = 0xFF02;
/// Not PC keys: the mouse wheel turned one step up (back) or down (on);
/// where the pointer was is in LastMouse.
constexpr KeyWord KeyWheelUp = 0xFF04;
constexpr KeyWord KeyWheelDown = 0xFF05;

/// Not a PC key: a character typed that code page 437 has no form for; the
/// character is in LastCharacter. Types nothing where names are code page
/// 437; a system name (the save box) keeps it.
constexpr KeyWord KeyOtherCharacter = 0xFF03;
/// The character that the last KeyOtherCharacter announced.
extern char32_t LastCharacter;

/// The code page 437 character a key types; 0 for a key that types none
/// (control characters, Del, keys with character 0, KeyMouse and
/// KeyOtherCharacter).
constexpr unsigned char TypedChar(KeyWord key) {
  auto c = static_cast<unsigned char>(key & 0xFFu);
  return c >= 0x20 && c != 0x7F ? c : 0;
}

/// The last mouse event that KeyMouse announced (1-based column and row).
struct MouseEventRecord {
  int Col = 0;
  int Row = 0;
  bool DoubleClick = false;
};
extern MouseEventRecord LastMouse;

/// Set by the reader of keys when a paste is typed text (the chooser's Name
/// field); otherwise a paste is passed over whole.
extern bool PasteWanted;
/// Set while a screen lays itself out by the terminal's size (the page
/// viewer): the reader of keys then gives KeyResized after a size change.
extern bool ResizeWanted;
