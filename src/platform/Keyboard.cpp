#include <poll.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "platform/KeyWords.h"
#include "platform/TerminalParts.h"
#include "screen/Screen.h"
#include "util/CodePage437.h"

// Last, so that its macros reach nothing above.
#include <ncurses.h>

namespace {

constexpr int ResizeCheckMilliseconds = 250;

struct KeyMapping {
  int CursesKey;
  KeyWord Word;
};

// The keys curses reports by code: the PC's extended keys (scan code, 0).
constexpr KeyMapping CursesKeyMap[] = {
    {KEY_UP, KeyUp},          {KEY_DOWN, KeyDown},
    {KEY_LEFT, KeyLeft},      {KEY_RIGHT, KeyRight},
    {KEY_HOME, KeyHome},      {KEY_END, KeyEnd},
    {KEY_FIND, KeyHome},      {KEY_SELECT, KeyEnd},
    {KEY_A1, KeyHome},        {KEY_C1, KeyEnd},
    {KEY_A3, KeyPageUp},      {KEY_C3, KeyPageDown},
    {KEY_B2, 0x4C00},         {KEY_PPAGE, KeyPageUp},
    {KEY_NPAGE, KeyPageDown}, {KEY_IC, 0x5200},
    {KEY_DC, KeyDelete},      {KEY_BACKSPACE, KeyBackspace},
    {KEY_ENTER, KeyEnter},    {KEY_BTAB, KeyShiftTab},
    {KEY_F(1), 0x3B00},       {KEY_F(2), 0x3C00},
    {KEY_F(3), 0x3D00},       {KEY_F(4), 0x3E00},
    {KEY_F(5), 0x3F00},       {KEY_F(6), 0x4000},
    {KEY_F(7), 0x4100},       {KEY_F(8), 0x4200},
    {KEY_F(9), 0x4300},       {KEY_F(10), 0x4400},
    {KEY_F(11), 0x8500},      {KEY_F(12), 0x8600},
};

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

KeyWord CharacterKeyWord(wint_t ch) {
  if (ch < 128)
    return AsciiKeyWords[ch];
  // Other characters come as typed with Alt and the numeric keypad: no scan
  // code, the code page 437 byte.
  for (unsigned byte = 0x80; byte < 0x100; ++byte) {
    if (CodePage437Glyph(static_cast<unsigned char>(byte)) == ch)
      return static_cast<KeyWord>(byte);
  }
  return 0;
}

KeyWord CursesKeyWord(wint_t key) {
  for (const KeyMapping& mapping : CursesKeyMap) {
    if (static_cast<wint_t>(mapping.CursesKey) == key)
      return mapping.Word;
  }
  return 0;
}

// Alt with a letter or digit: the key's scan code with character 0, as the
// PC keyboard gives it; 0 for any other key.
KeyWord AltKeyWord(wint_t ch) {
  bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
  bool digit = ch >= '0' && ch <= '9';
  if (!letter && !digit)
    return 0;
  KeyWord plain = AsciiKeyWords[ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch];
  // The PC gives Alt with the digit row its own scan codes, 78h onwards.
  if (digit)
    return static_cast<KeyWord>((ch == '0' ? 0x81 : 0x78 + (ch - '1')) << 8);
  return static_cast<KeyWord>(plain & 0xFF00u);
}

// A terminal sends Alt with a key as Esc directly followed by the key, so a
// key already waiting behind an Esc makes it an Alt key word.
KeyWord TakeAltKey() {
  wint_t next = 0;
  int rc = wget_wch(stdscr, &next);
  if (rc == ERR)
    return 0;
  KeyWord alt = rc == KEY_CODE_YES ? 0 : AltKeyWord(next);
  if (alt == 0) {
    if (rc == KEY_CODE_YES)
      ungetch(static_cast<int>(next));
    else
      unget_wch(static_cast<wchar_t>(next));
  }
  return alt;
}

// A left button click inside the 80x25 screen, kept in LastMouse.
bool TakeMouseEvent() {
  MEVENT event{};
  if (getmouse(&event) != OK)
    return false;
  if ((event.bstate & (BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)) == 0)
    return false;
  if (event.x < 0 || event.x >= ScreenWidth || event.y < 0 ||
      event.y >= ScreenHeight)
    return false;
  LastMouse.Col = event.x + 1;
  LastMouse.Row = event.y + 1;
  LastMouse.DoubleClick = (event.bstate & BUTTON1_DOUBLE_CLICKED) != 0;
  return true;
}

}  // namespace

void EnableMouse() {
  mousemask(BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED, nullptr);
}

KeyWord TerminalReadKey() {
  int idleWakeups = 0;
  for (;;) {
    PresentScreen();
    wint_t ch = 0;
    int rc = wget_wch(stdscr, &ch);
    if (rc == ERR) {
      // Nothing to take: wait for input, or a while, since a resize signal
      // that came before the wait does not end it.
      struct pollfd input = {TerminalInputFd(), POLLIN, 0};
      int ready = poll(&input, 1, ResizeCheckMilliseconds);
      if (ready < 0 && errno != EINTR)
        TerminalInputLost(errno);
      if (ready == 0)
        CheckTerminalSize();
      // Input that is ready but gives no key, again and again, is a
      // terminal that has gone away.
      if (ready > 0 && (++idleWakeups > 100 ||
                        (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0))
        TerminalInputLost(EIO);
      continue;
    }
    idleWakeups = 0;
    KeyWord word = 0;
    if (rc == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        TakeTerminalResize();
        continue;
      }
      if (ch == KEY_MOUSE) {
        if (TerminalTooSmall() || !TakeMouseEvent())
          continue;
        return KeyMouse;
      }
      word = CursesKeyWord(ch);
    } else {
      word = CharacterKeyWord(ch);
      if (word == KeyEsc) {
        KeyWord alt = TakeAltKey();
        if (alt != 0)
          word = alt;
      }
    }
    // Nothing the user cannot see is answered, but Esc still leaves.
    if (TerminalTooSmall() && word != KeyEsc)
      continue;
    return word;
  }
}
