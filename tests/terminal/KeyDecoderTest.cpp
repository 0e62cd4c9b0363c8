#include <gtest/gtest.h>

#include <string>

#include "terminal/KeyDecoder.h"

namespace {

std::string Hex(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    char part[5];
    std::snprintf(part, sizeof part, "%02X ", static_cast<unsigned char>(c));
    out += part;
  }
  return out;
}

}  // namespace

TEST(KeyDecoder, SequencesAreReadWholeAndKnownOnesMapToPcKeyWords) {
  struct Case {
    std::string Bytes;
    KeyWord Want;
    std::size_t Length;
  };
  const Case cases[] = {
      // Home and End as tmux, screen and PuTTY send them, and the others'.
      {"\x1B[1~", KeyHome, 4},
      {"\x1B[4~", KeyEnd, 4},
      {"\x1B[7~", KeyHome, 4},
      {"\x1B[8~", KeyEnd, 4},
      {"\x1B[H", KeyHome, 3},
      {"\x1B[F", KeyEnd, 3},
      {"\x1BOH", KeyHome, 3},
      {"\x1BOF", KeyEnd, 3},
      {"\x1B[A", KeyUp, 3},
      {"\x1BOB", KeyDown, 3},
      {"\x1B[C", KeyRight, 3},
      {"\x1B[D", KeyLeft, 3},
      {"\x1B[2~", 0x5200, 4},
      {"\x1B[3~", KeyDelete, 4},
      {"\x1B[5~", KeyPageUp, 4},
      {"\x1B[6~", KeyPageDown, 4},
      {"\x1B[Z", KeyShiftTab, 3},
      // F1-F12: xterm, PuTTY's F1-F4, the Linux console's F1-F5.
      {"\x1BOP", 0x3B00, 3},
      {"\x1BOS", 0x3E00, 3},
      {"\x1B[11~", 0x3B00, 5},
      {"\x1B[14~", 0x3E00, 5},
      {"\x1B[15~", 0x3F00, 5},
      {"\x1B[21~", 0x4400, 5},
      {"\x1B[23~", 0x8500, 5},
      {"\x1B[24~", 0x8600, 5},
      {"\x1B[[A", 0x3B00, 4},
      {"\x1B[[E", 0x3F00, 4},
      // Modifiers where the PC has a key word for them.
      {"\x1B[1;5A", 0x8D00, 6},
      {"\x1B[1;5D", 0x7300, 6},
      {"\x1B[1;5C", 0x7400, 6},
      {"\x1B[1;3B", 0xA000, 6},
      {"\x1B[1;2A", KeyUp, 6},
      {"\x1B[3;5~", 0x9300, 6},
      {"\x1B[5;5~", 0x8400, 6},
      {"\x1B[1;2P", 0x5400, 6},
      {"\x1B[15;2~", 0x5800, 7},
      {"\x1B[24;5~", 0x8A00, 7},
      {"\x1B[1;3H", 0x9700, 6},
      {"\x1B\x1B[A", 0x9800, 4},
      // Unknown ones are one ignored key, never Esc.
      {"\x1B[99~", 0, 5},
      {"\x1B[?1;2c", 0, 7},
      {"\x1B[I", 0, 3},
      {"\x1B[1;5X", 0, 6},
      {"\x1B[1 q", 0, 5},
      {"\x1BOj", 0, 3},
      // A sequence ends where its final byte is, not at what follows.
      {"\x1B[1~x", KeyHome, 4},
      {"\x1B[Ax", KeyUp, 3},
      // Esc with a letter or digit is that Alt key.
      {"\x1Bo", 0x1800, 2},
      {"\x1B"
       "c",
       0x2E00, 2},
      {"\x1B"
       "H",
       0x2300, 2},
      {"\x1B"
       "1",
       0x7800, 2},
      // Characters.
      {"a", 0x1E61, 1},
      {"\r", KeyEnter, 1},
      {"\t", KeyTab, 1},
      {"\x7F", KeyBackspace, 1},
      {"\xC3\xA9", 0x82, 2},
      // Code page 437 has no euro sign: the character goes with the key.
      {"\xE2\x82\xAC", KeyOtherCharacter, 3},
      {"\xFF", 0, 1},
  };
  for (const Case& c : cases) {
    DecodedKey key = DecodeKey(c.Bytes, true, true);
    EXPECT_EQ(DecodedKind::Key, key.Kind) << Hex(c.Bytes);
    EXPECT_EQ(c.Want, key.Word) << Hex(c.Bytes);
    EXPECT_EQ(c.Length, key.Length) << Hex(c.Bytes);
    if (c.Want == KeyOtherCharacter) {
      EXPECT_EQ(U'\u20ac', key.Character) << Hex(c.Bytes);
    }
  }
}

TEST(KeyDecoder, AnUnfinishedKeyWaitsAndAfterASilenceIsNeverEsc) {
  struct Case {
    std::string Bytes;
    KeyWord AfterSilence;
  };
  const Case cases[] = {
      {"\x1B", KeyEsc}, {"\x1BO", 0x1800},    {"\x1B[", 0},   {"\x1B[1", 0},
      {"\x1B[1;", 0},   {"\x1B[1;5", 0},      {"\x1BO5", 0},  {"\x1B[[", 0},
      {"\xC3", 0},      {"\x1B\x1B", KeyEsc}, {"\x1B[M!", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodedKind::Incomplete, DecodeKey(c.Bytes, true, true).Kind)
        << Hex(c.Bytes);
    DecodedKey key = DecodeKey(c.Bytes, false, true);
    EXPECT_EQ(DecodedKind::Key, key.Kind) << Hex(c.Bytes);
    EXPECT_EQ(c.AfterSilence, key.Word) << Hex(c.Bytes);
    EXPECT_LE(key.Length, c.Bytes.size()) << Hex(c.Bytes);
    EXPECT_GT(key.Length, 0u) << Hex(c.Bytes);
  }
  // A second Esc after a silence is a key of its own.
  EXPECT_EQ(1u, DecodeKey("\x1B\x1B", false, true).Length);
}

TEST(KeyDecoder, ABrokenSequenceEndsBeforeTheByteThatBreaksIt) {
  DecodedKey key = DecodeKey("\x1B[1\x1B[A", true, true);
  EXPECT_EQ(0, key.Word);
  EXPECT_EQ(3u, key.Length);
}

// A report decodes to its place and button; its key word is a left press
// or a turn of the wheel, other buttons, releases and motion none.
TEST(KeyDecoder, MouseReportsInBothForms) {
  struct Case {
    std::string Bytes;
    int Col, Row, Button;
    bool Press, Motion;
    KeyWord Word;
  };
  const Case cases[] = {
      {"\x1B[<0;10;5M", 10, 5, 0, true, false, KeyMouse},
      {"\x1B[<0;10;5m", 10, 5, 0, false, false, 0},
      {"\x1B[<2;1;1M", 1, 1, 2, true, false, 0},
      {"\x1B[<1;1;1M", 1, 1, 1, true, false, 0},
      {"\x1B[<32;3;4M", 3, 4, 0, true, true, 0},
      {"\x1B[<64;3;4M", 3, 4, 64, true, false, KeyWheelUp},
      {"\x1B[<65;30;14M", 30, 14, 65, true, false, KeyWheelDown},
      {"\x1B[<66;3;4M", 3, 4, 66, true, false, 0},
      {"\x1B[M !!", 1, 1, 0, true, false, KeyMouse},
      {"\x1B[M#*%", 10, 5, 0, false, false, 0},
      {"\x1B[M`!!", 1, 1, 64, true, false, KeyWheelUp},
      {"\x1B[Ma!!", 1, 1, 65, true, false, KeyWheelDown},
  };
  for (const Case& c : cases) {
    DecodedKey key = DecodeKey(c.Bytes, true, true);
    ASSERT_EQ(DecodedKind::Mouse, key.Kind) << Hex(c.Bytes);
    EXPECT_EQ(c.Bytes.size(), key.Length) << Hex(c.Bytes);
    EXPECT_EQ(c.Col, key.MouseCol) << Hex(c.Bytes);
    EXPECT_EQ(c.Row, key.MouseRow) << Hex(c.Bytes);
    EXPECT_EQ(c.Button, key.MouseButton) << Hex(c.Bytes);
    EXPECT_EQ(c.Press, key.MousePress) << Hex(c.Bytes);
    EXPECT_EQ(c.Motion, key.MouseMotion) << Hex(c.Bytes);
    EXPECT_EQ(c.Word, MouseKeyWord(key)) << Hex(c.Bytes);
  }
}

TEST(KeyDecoder, BracketedPasteIsTakenWhole) {
  std::string bytes = "\x1B[200~Caf\xC3\xA9 \x1B[A\r\n\x1B[201~x";
  EXPECT_EQ(DecodedKind::Incomplete,
            DecodeKey(bytes.substr(0, 12), true, true).Kind);
  DecodedKey key = DecodeKey(bytes, true, true);
  ASSERT_EQ(DecodedKind::Paste, key.Kind);
  EXPECT_EQ("Caf\xC3\xA9 \x1B[A\r\n", key.PasteText);
  EXPECT_EQ(bytes.size() - 1, key.Length);
  // A paste whose end never came ends at the silence.
  key = DecodeKey("\x1B[200~abc", false, true);
  ASSERT_EQ(DecodedKind::Paste, key.Kind);
  EXPECT_EQ("abc", key.PasteText);
  EXPECT_EQ(9u, key.Length);
}

TEST(KeyDecoder, WithoutUtf8EachByteIsOneKey) {
  DecodedKey key = DecodeKey("\xC3\xA9", true, false);
  EXPECT_EQ(DecodedKind::Key, key.Kind);
  EXPECT_EQ(1u, key.Length);
  EXPECT_EQ(0, key.Word);
  EXPECT_EQ(0x1E61, DecodeKey("a", true, false).Word);
}

// A terminal's answers and Alt with punctuation are no key: taken whole, so
// that no part of them reaches a dialog as Esc or as typed text.
TEST(KeyDecoder, TerminalStringsAndAltPunctuationAreNoKey) {
  struct Case {
    std::string Bytes;
    std::size_t Length;  ///< Taken, all of it no key.
  };
  const Case cases[] = {
      // An OSC colour answer, ended by BEL and by ST.
      {"\x1B]11;rgb:0000/0000/0000\a", 24},
      {"\x1B]11;rgb:0000/0000/0000\x1B\\", 25},
      {"\x1B]11;rgb:ffff/ffff/ffff\ax", 24},
      {"\x1BP1$r0m\x1B\\", 9},     // DCS
      {"\x1B_Gi=1;OK\x1B\\", 11},  // APC
      {"\x1B^private\x1B\\", 11},  // PM
      {"\x1BXstring\x1B\\", 10},   // SOS
      {"\x1B,", 2},
      {"\x1B.", 2},
      {"\x1B;", 2},
      {"\x1B~", 2},
      {"\x1B]", 0},  // unfinished: see below
  };
  for (const Case& c : cases) {
    DecodedKey key = DecodeKey(c.Bytes, true, true);
    if (c.Length == 0) {
      EXPECT_EQ(DecodedKind::Incomplete, key.Kind) << Hex(c.Bytes);
      continue;
    }
    EXPECT_EQ(DecodedKind::Key, key.Kind) << Hex(c.Bytes);
    EXPECT_EQ(0, key.Word) << Hex(c.Bytes);
    EXPECT_EQ(c.Length, key.Length) << Hex(c.Bytes);
  }
  // An unfinished string waits for more; after a silence it is dropped
  // whole, never Esc.
  for (std::string bytes : {"\x1B]11;rgb:00", "\x1BPq", "\x1B_"}) {
    EXPECT_EQ(DecodedKind::Incomplete, DecodeKey(bytes, true, true).Kind)
        << Hex(bytes);
    DecodedKey key = DecodeKey(bytes, false, true);
    EXPECT_EQ(0, key.Word) << Hex(bytes);
    EXPECT_EQ(bytes.size(), key.Length) << Hex(bytes);
  }
  // ESC P and ESC X alone, then a silence, are Alt-P and Alt-X.
  EXPECT_EQ(DecodedKind::Incomplete, DecodeKey("\x1BP", true, true).Kind);
  EXPECT_EQ(0x1900, DecodeKey("\x1BP", false, true).Word);
  EXPECT_EQ(0x2D00, DecodeKey("\x1BX", false, true).Word);
}
