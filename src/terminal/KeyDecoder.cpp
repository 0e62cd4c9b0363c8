#include "terminal/KeyDecoder.h"

#include <array>
#include <cstdint>

#include "util/CodePage437.h"

namespace {

constexpr char Esc = '\x1B';
constexpr std::string_view PasteEnd = "\x1B[201~";

// The PC keyboard's rows: each character with the scan code of its key,
// counting from the first key of the row.
struct KeyRow {
  std::string_view Chars;
  std::uint8_t FirstScan;
};
constexpr KeyRow KeyRows[] = {
    {"1234567890-=", 0x02}, {"!@#$%^&*()_+", 0x02}, {"qwertyuiop[]", 0x10},
    {"QWERTYUIOP{}", 0x10}, {"asdfghjkl;'`", 0x1E}, {"ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", 0x2B}, {"|ZXCVBNM<>?", 0x2B},  {" ", 0x39},
};

constexpr std::array<KeyWord, 128> BuildAsciiKeyWords() {
  std::array<KeyWord, 128> words{};
  for (const KeyRow& row : KeyRows) {
    for (std::size_t i = 0; i < row.Chars.size(); ++i) {
      unsigned ch = static_cast<unsigned char>(row.Chars[i]);
      words[ch] = static_cast<KeyWord>(((row.FirstScan + i) << 8) | ch);
    }
  }
  // Ctrl with a letter: the letter's scan code with characters 1 to 26.
  for (unsigned ch = 1; ch <= 26; ++ch)
    words[ch] = static_cast<KeyWord>((words['a' + ch - 1] & 0xFF00u) | ch);
  words[0x08] = KeyBackspace;
  words[0x7F] = KeyBackspace;
  words['\t'] = KeyTab;
  words['\r'] = KeyEnter;
  words['\n'] = KeyEnter;
  words[0x1B] = KeyEsc;
  return words;
}
constexpr std::array<KeyWord, 128> AsciiKeyWords = BuildAsciiKeyWords();

// Alt with a letter or digit: the key's scan code with character 0, as the
// PC keyboard gives it; 0 for any other key.
KeyWord AltKeyWord(unsigned char ch) {
  bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
  bool digit = ch >= '0' && ch <= '9';
  if (!letter && !digit)
    return 0;
  // The PC gives Alt with the digit row its own scan codes, 78h onwards.
  if (digit)
    return static_cast<KeyWord>((ch == '0' ? 0x81 : 0x78 + (ch - '1')) << 8);
  KeyWord plain = AsciiKeyWords[ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch];
  return static_cast<KeyWord>(plain & 0xFF00u);
}

// The extended keys and their PC key words alone and with Shift, Ctrl and
// Alt (0 where the PC keyboard gives none).
enum class PcKey {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  Center,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  BackTab,
  Enter,
  None,
};
struct PcKeyWords {
  PcKey Key;
  KeyWord Plain, Shift, Ctrl, Alt;
};
constexpr PcKeyWords PcKeyTable[] = {
    {PcKey::Up, KeyUp, KeyUp, 0x8D00, 0x9800},
    {PcKey::Down, KeyDown, KeyDown, 0x9100, 0xA000},
    {PcKey::Left, KeyLeft, KeyLeft, 0x7300, 0x9B00},
    {PcKey::Right, KeyRight, KeyRight, 0x7400, 0x9D00},
    {PcKey::Home, KeyHome, KeyHome, 0x7700, 0x9700},
    {PcKey::End, KeyEnd, KeyEnd, 0x7500, 0x9F00},
    {PcKey::PageUp, KeyPageUp, KeyPageUp, 0x8400, 0x9900},
    {PcKey::PageDown, KeyPageDown, KeyPageDown, 0x7600, 0xA100},
    {PcKey::Insert, 0x5200, 0x5200, 0x9200, 0xA200},
    {PcKey::Delete, KeyDelete, KeyDelete, 0x9300, 0xA300},
    {PcKey::Center, 0x4C00, 0x4C00, 0x8F00, 0},
    {PcKey::F1, KeyF1, 0x5400, 0x5E00, 0x6800},
    {PcKey::F2, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {PcKey::F3, 0x3D00, 0x5600, 0x6000, 0x6A00},
    {PcKey::F4, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {PcKey::F5, 0x3F00, 0x5800, 0x6200, 0x6C00},
    {PcKey::F6, 0x4000, 0x5900, 0x6300, 0x6D00},
    {PcKey::F7, 0x4100, 0x5A00, 0x6400, 0x6E00},
    {PcKey::F8, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {PcKey::F9, 0x4300, 0x5C00, 0x6600, 0x7000},
    {PcKey::F10, 0x4400, 0x5D00, 0x6700, 0x7100},
    {PcKey::F11, 0x8500, 0x8700, 0x8900, 0x8B00},
    {PcKey::F12, 0x8600, 0x8800, 0x8A00, 0x8C00},
    {PcKey::BackTab, KeyShiftTab, KeyShiftTab, 0, 0},
    {PcKey::Enter, KeyEnter, KeyEnter, 0, 0},
};

// The final byte of CSI 1;m X, ESC [ X and SS3 X.
struct FinalKey {
  char Final;
  PcKey Key;
};
constexpr FinalKey LetterKeys[] = {
    {'A', PcKey::Up},      {'B', PcKey::Down},   {'C', PcKey::Right},
    {'D', PcKey::Left},    {'H', PcKey::Home},   {'F', PcKey::End},
    {'E', PcKey::Center},  {'G', PcKey::Center}, {'P', PcKey::F1},
    {'Q', PcKey::F2},      {'R', PcKey::F3},     {'S', PcKey::F4},
    {'Z', PcKey::BackTab}, {'M', PcKey::Enter},
};
// The number of CSI n ~ (vt220, rxvt, PuTTY and the Linux console alike).
struct NumberKey {
  int Number;
  PcKey Key;
};
constexpr NumberKey TildeKeys[] = {
    {1, PcKey::Home}, {2, PcKey::Insert}, {3, PcKey::Delete},
    {4, PcKey::End},  {5, PcKey::PageUp}, {6, PcKey::PageDown},
    {7, PcKey::Home}, {8, PcKey::End},    {11, PcKey::F1},
    {12, PcKey::F2},  {13, PcKey::F3},    {14, PcKey::F4},
    {15, PcKey::F5},  {17, PcKey::F6},    {18, PcKey::F7},
    {19, PcKey::F8},  {20, PcKey::F9},    {21, PcKey::F10},
    {23, PcKey::F11}, {24, PcKey::F12},
};
// The Linux console's F1-F5: ESC [ [ A to E.
constexpr FinalKey ConsoleKeys[] = {
    {'A', PcKey::F1}, {'B', PcKey::F2}, {'C', PcKey::F3},
    {'D', PcKey::F4}, {'E', PcKey::F5},
};

constexpr int ShiftBit = 1, AltBit = 2, CtrlBit = 4, MetaBit = 8;

// `modifiers` as xterm sends them: the parameter minus 1.
KeyWord PcKeyWord(PcKey key, int modifiers) {
  for (const PcKeyWords& entry : PcKeyTable) {
    if (entry.Key != key)
      continue;
    if ((modifiers & (AltBit | MetaBit)) != 0)
      return entry.Alt;
    if ((modifiers & CtrlBit) != 0)
      return entry.Ctrl;
    if ((modifiers & ShiftBit) != 0)
      return entry.Shift;
    return entry.Plain;
  }
  return 0;
}

template <typename Entry, std::size_t N>
PcKey Lookup(const Entry (&table)[N], auto value) {
  for (const Entry& entry : table) {
    if (entry.Final == value)
      return entry.Key;
  }
  return PcKey::None;
}

PcKey LookupNumber(int number) {
  for (const NumberKey& entry : TildeKeys) {
    if (entry.Number == number)
      return entry.Key;
  }
  return PcKey::None;
}

DecodedKey Taken(std::size_t length, KeyWord word) {
  DecodedKey key;
  key.Kind = DecodedKind::Key;
  key.Length = length;
  key.Word = word;
  return key;
}

DecodedKey NeedMore() {
  return DecodedKey{};
}

// The numbers of a parameter string "1;5" (missing ones are -1); false when
// it holds anything but digits and ";".
bool ReadParameters(std::string_view text, std::array<int, 3>& numbers,
                    std::size_t& count) {
  numbers = {-1, -1, -1};
  count = 0;
  int* current = nullptr;
  for (char c : text) {
    if (c == ';') {
      ++count;
      current = nullptr;
      continue;
    }
    if (c < '0' || c > '9')
      return false;
    if (count >= numbers.size())
      continue;
    if (current == nullptr) {
      current = &numbers[count];
      *current = 0;
    }
    if (*current < 100000)
      *current = *current * 10 + (c - '0');
  }
  if (!text.empty())
    ++count;
  return true;
}

// X10 mouse: ESC [ M and three bytes, each 32 more than its value.
DecodedKey X10Mouse(std::string_view bytes, bool moreMayCome) {
  if (bytes.size() < 6)
    return moreMayCome ? NeedMore() : Taken(bytes.size(), 0);
  int code = static_cast<unsigned char>(bytes[3]) - 32;
  DecodedKey key;
  key.Kind = DecodedKind::Mouse;
  key.Length = 6;
  key.MouseCol = static_cast<unsigned char>(bytes[4]) - 32;
  key.MouseRow = static_cast<unsigned char>(bytes[5]) - 32;
  key.MouseMotion = (code & 32) != 0;
  key.MouseButton = (code & 3) | (code & 64);
  key.MousePress = (code & 3) != 3;
  if (!key.MousePress)
    key.MouseButton = 0;
  return key;
}

// SGR mouse: ESC [ < b ; x ; y M (press) or m (release).
DecodedKey SgrMouse(std::string_view parameters, char final,
                    std::size_t length) {
  std::array<int, 3> numbers{};
  std::size_t count = 0;
  if (!ReadParameters(parameters, numbers, count) || count != 3 ||
      numbers[0] < 0 || numbers[1] < 1 || numbers[2] < 1)
    return Taken(length, 0);
  DecodedKey key;
  key.Kind = DecodedKind::Mouse;
  key.Length = length;
  key.MouseButton = (numbers[0] & 3) | (numbers[0] & 64);
  key.MouseMotion = (numbers[0] & 32) != 0;
  key.MousePress = final == 'M';
  key.MouseCol = numbers[1];
  key.MouseRow = numbers[2];
  return key;
}

DecodedKey Paste(std::string_view bytes, std::size_t start, bool moreMayCome) {
  std::size_t end = bytes.find(PasteEnd, start);
  if (end == std::string_view::npos) {
    if (moreMayCome)
      return NeedMore();
    end = bytes.size();
  }
  DecodedKey key;
  key.Kind = DecodedKind::Paste;
  key.PasteText = bytes.substr(start, end - start);
  key.Length = std::min(bytes.size(), end + PasteEnd.size());
  return key;
}

// A CSI sequence: ESC [, parameter bytes 30h-3Fh, intermediate bytes
// 20h-2Fh, one final byte 40h-7Eh.
DecodedKey Csi(std::string_view bytes, bool moreMayCome) {
  std::size_t at = 2;
  while (at < bytes.size() && bytes[at] >= 0x30 && bytes[at] <= 0x3F)
    ++at;
  std::size_t parametersEnd = at;
  while (at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x2F)
    ++at;
  if (at >= bytes.size())
    return moreMayCome ? NeedMore() : Taken(bytes.size(), 0);
  char final = bytes[at];
  // A byte that cannot stand here ends a broken sequence before it.
  if (final < 0x40 || final > 0x7E)
    return Taken(at, 0);
  std::size_t length = at + 1;
  std::string_view parameters = bytes.substr(2, parametersEnd - 2);
  bool intermediates = parametersEnd != at;
  if (intermediates)
    return Taken(length, 0);
  if (parameters.empty() && final == 'M')
    return X10Mouse(bytes, moreMayCome);
  if (parameters.empty() && final == '[') {
    if (length >= bytes.size())
      return moreMayCome ? NeedMore() : Taken(bytes.size(), 0);
    return Taken(length + 1, PcKeyWord(Lookup(ConsoleKeys, bytes[length]), 0));
  }
  if (!parameters.empty() && parameters[0] == '<') {
    if (final != 'M' && final != 'm')
      return Taken(length, 0);
    return SgrMouse(parameters.substr(1), final, length);
  }
  std::array<int, 3> numbers{};
  std::size_t count = 0;
  if (!ReadParameters(parameters, numbers, count))
    return Taken(length, 0);
  if (final == '~' && numbers[0] == 200 && count == 1)
    return Paste(bytes, length, moreMayCome);
  int modifiers = numbers[1] > 1 ? numbers[1] - 1 : 0;
  if (final == '~')
    return Taken(length, PcKeyWord(LookupNumber(numbers[0]), modifiers));
  // Letters take no number of their own but the modifier's "1;".
  if (numbers[0] > 1 || (count == 1 && numbers[0] >= 0 && final != 'Z'))
    return Taken(length, 0);
  PcKey key = Lookup(LetterKeys, final);
  if (key == PcKey::Enter)
    key = PcKey::None;
  return Taken(length, PcKeyWord(key, modifiers));
}

// SS3: ESC O, an optional modifier digit (old xterms), one final byte.
DecodedKey Ss3(std::string_view bytes, bool moreMayCome) {
  std::size_t at = 2;
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9')
    ++at;
  if (at >= bytes.size())
    return moreMayCome ? NeedMore() : Taken(bytes.size(), 0);
  char final = bytes[at];
  if (final < 0x40 || final > 0x7E)
    return Taken(at, 0);
  int modifiers = 0;
  if (at == 3)
    modifiers = bytes[2] - '0' - 1;
  return Taken(at + 1, PcKeyWord(Lookup(LetterKeys, final),
                                 modifiers > 0 ? modifiers : 0));
}

DecodedKey Character(std::string_view bytes, bool moreMayCome, bool utf8) {
  auto first = static_cast<unsigned char>(bytes[0]);
  if (!utf8 || first < 0x80)
    return Taken(1, first < 0x80 ? AsciiKeyWords[first] : KeyWord{0});
  char32_t code = 0;
  int length = ReadUtf8Char(bytes, code);
  if (length == 0)
    return moreMayCome ? NeedMore() : Taken(bytes.size(), 0);
  if (length < 0)
    return Taken(1, 0);
  DecodedKey key =
      Taken(static_cast<std::size_t>(length), CharacterKeyWord(code));
  key.Character = code;
  return key;
}

// The introducers of the terminal's strings: OSC (ESC ]), DCS (ESC P), SOS
// (ESC X), PM (ESC ^) and APC (ESC _). A terminal sends them as answers
// (a colour, a capability); none is a key.
bool StartsString(char second) {
  return std::string_view("]PX^_").find(second) != std::string_view::npos;
}

// A terminal's string, up to its terminator: ST (ESC \) or BEL, which OSC
// answers end with too. Taken whole as no key; unfinished after a silence,
// what has come is dropped.
DecodedKey TerminalString(std::string_view bytes, bool moreMayCome) {
  for (std::size_t at = 2; at < bytes.size(); ++at) {
    if (bytes[at] == '\a')
      return Taken(at + 1, 0);
    if (bytes[at] == Esc && at + 1 < bytes.size() && bytes[at + 1] == '\\')
      return Taken(at + 2, 0);
  }
  return moreMayCome ? NeedMore() : Taken(bytes.size(), 0);
}

// Alt with a punctuation key: the PC gives most of them no key word of
// their own, so they are no key rather than Esc and a character.
bool IsPunctuation(char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') ||
         (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

DecodedKey EscapeSequence(std::string_view bytes, bool moreMayCome, bool utf8) {
  if (bytes.size() == 1)
    return moreMayCome ? NeedMore() : Taken(1, KeyEsc);
  char second = bytes[1];
  if (StartsString(second)) {
    // ESC P and ESC X alone are Alt-P and Alt-X.
    bool letter = second == 'P' || second == 'X';
    if (letter && bytes.size() == 2)
      return moreMayCome
                 ? NeedMore()
                 : Taken(2, AltKeyWord(static_cast<unsigned char>(second)));
    return TerminalString(bytes, moreMayCome);
  }
  if (second == '[')
    return Csi(bytes, moreMayCome);
  if (second == 'O') {
    // Alt-O is ESC O with nothing behind it.
    if (bytes.size() == 2 && !moreMayCome)
      return Taken(2, AltKeyWord('O'));
    return Ss3(bytes, moreMayCome);
  }
  if (second == Esc && bytes.size() > 2 &&
      (bytes[2] == '[' || bytes[2] == 'O')) {
    // Some terminals send Alt with an extended key as Esc and its sequence.
    DecodedKey inner = EscapeSequence(bytes.substr(1), moreMayCome, utf8);
    if (inner.Kind != DecodedKind::Key)
      return inner.Kind == DecodedKind::Incomplete ? inner : Taken(1, KeyEsc);
    for (const PcKeyWords& entry : PcKeyTable) {
      if (inner.Word != 0 && entry.Plain == inner.Word)
        return Taken(inner.Length + 1, entry.Alt);
    }
    return Taken(inner.Length + 1, 0);
  }
  if (second == Esc && bytes.size() == 2 && moreMayCome)
    return NeedMore();
  KeyWord alt = AltKeyWord(static_cast<unsigned char>(second));
  if (alt != 0)
    return Taken(2, alt);
  if (IsPunctuation(second))
    return Taken(2, 0);
  return Taken(1, KeyEsc);
}

}  // namespace

KeyWord CharacterKeyWord(char32_t ch) {
  if (ch < 128)
    return AsciiKeyWords[ch];
  // Other characters come as typed with Alt and the numeric keypad: no scan
  // code, the code page 437 byte.
  int byte = CodePage437Byte(ch);
  return byte < 0 ? KeyOtherCharacter : static_cast<KeyWord>(byte);
}

DecodedKey DecodeKey(std::string_view bytes, bool moreMayCome, bool utf8) {
  if (bytes[0] == Esc)
    return EscapeSequence(bytes, moreMayCome, utf8);
  return Character(bytes, moreMayCome, utf8);
}

KeyWord MouseKeyWord(const DecodedKey& key) {
  if (!key.MousePress || key.MouseMotion)
    return 0;
  if (key.MouseButton == 0)
    return KeyMouse;
  if (key.MouseButton == 64)
    return KeyWheelUp;
  if (key.MouseButton == 65)
    return KeyWheelDown;
  return 0;
}
