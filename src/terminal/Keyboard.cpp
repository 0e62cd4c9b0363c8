#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string>

#include "platform/KeyWords.h"
#include "screen/Screen.h"
#include "terminal/KeyDecoder.h"
#include "terminal/TerminalParts.h"

// Keys are read from the terminal's bytes here rather than through curses,
// which passes an escape sequence missing from the terminfo entry on as Esc
// and the rest of it as typed characters.

namespace {

constexpr int ResizeCheckMilliseconds = 250;
// A lone Esc is told from the start of a sequence by the silence after it;
// long enough for a slow link, short enough not to be felt.
constexpr int EscapeWaitMilliseconds = 100;
// A paste is long and may come in pieces.
constexpr int PasteWaitMilliseconds = 1000;
constexpr long DoubleClickMilliseconds = 400;

struct ReaderRecord {
  std::string Pending;         // bytes read, not yet decoded
  std::deque<KeyWord> Pasted;  // characters of a paste still to give
  long LastClickTime = -1;     // milliseconds, for double clicks
  int LastClickCol = 0;
  int LastClickRow = 0;
};
ReaderRecord Reader;

long NowMilliseconds() {
  struct timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits up to `milliseconds` (-1: the resize check's while) for input and
// appends what came to Reader.Pending. Returns false after a silence.
bool ReadMore(int milliseconds) {
  struct pollfd input = {TerminalInputFd(), POLLIN, 0};
  int ready = poll(&input, 1, milliseconds);
  if (ready < 0) {
    if (errno != EINTR)
      TerminalInputLost(errno);
    // A signal: a resize, or the program coming back from a stop.
    CheckTerminalSize();
    PresentScreen();
    return false;
  }
  if (ready == 0) {
    CheckTerminalSize();
    PresentScreen();
    return false;
  }
  char buffer[256];
  ssize_t got = read(input.fd, buffer, sizeof buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN))
    return false;
  // End of input, or an error: the terminal has gone away.
  if (got <= 0)
    TerminalInputLost(got == 0 ? EIO : errno);
  Reader.Pending.append(buffer, static_cast<std::size_t>(got));
  return true;
}

// Takes one mouse report: its key word when it is a left click or a turn of
// the wheel inside the screen, else 0.
KeyWord TakeMouse(const DecodedKey& key) {
  KeyWord word = MouseKeyWord(key);
  int col = 0;
  int row = 0;
  if (word == 0 || !TerminalCellToScreen(key.MouseCol, key.MouseRow, col, row))
    return 0;
  LastMouse.Col = col;
  LastMouse.Row = row;
  LastMouse.DoubleClick = false;
  if (word != KeyMouse)
    return word;
  long now = NowMilliseconds();
  bool twice = Reader.LastClickTime >= 0 &&
               now - Reader.LastClickTime <= DoubleClickMilliseconds &&
               col == Reader.LastClickCol && row == Reader.LastClickRow;
  Reader.LastClickTime = twice ? -1 : now;
  Reader.LastClickCol = col;
  Reader.LastClickRow = row;
  LastMouse.Col = col;
  LastMouse.Row = row;
  LastMouse.DoubleClick = twice;
  return word;
}

// The typed characters of a paste; line ends, tabs and other control
// characters are dropped, so a paste can neither confirm nor move.
void QueuePaste(std::string_view text) {
  while (!text.empty()) {
    DecodedKey key = DecodeKey(text, false, TerminalUtf8());
    std::size_t length = key.Length == 0 ? 1 : key.Length;
    bool plain = text[0] != '\x1B' && key.Kind == DecodedKind::Key;
    if (plain && TypedChar(key.Word) != 0)
      Reader.Pasted.push_back(key.Word);
    text.remove_prefix(std::min(length, text.size()));
  }
}

// A size change taken since the last look, for a screen that wants it.
bool ResizeToTell() {
  if (!Term.Resized)
    return false;
  Term.Resized = false;
  return ResizeWanted && !TerminalTooSmall();
}

// The next key from the bytes, waiting for them; 0 for keys to pass over.
KeyWord NextKey() {
  while (Reader.Pending.empty()) {
    ReadMore(ResizeCheckMilliseconds);
    if (ResizeToTell())
      return KeyResized;
  }
  for (;;) {
    DecodedKey key = DecodeKey(Reader.Pending, true, TerminalUtf8());
    if (key.Kind == DecodedKind::Incomplete) {
      bool paste = Reader.Pending.rfind("\x1B[200~", 0) == 0;
      if (ReadMore(paste ? PasteWaitMilliseconds : EscapeWaitMilliseconds))
        continue;
      key = DecodeKey(Reader.Pending, false, TerminalUtf8());
    }
    KeyWord word = key.Word;
    if (key.Kind == DecodedKind::Paste && PasteWanted)
      QueuePaste(key.PasteText);
    if (key.Kind == DecodedKind::Mouse)
      word = TakeMouse(key);
    if (word == KeyOtherCharacter)
      LastCharacter = key.Character;
    if (key.Kind == DecodedKind::Paste)
      word = 0;
    Reader.Pending.erase(0, key.Length);
    return word;
  }
}

}  // namespace

KeyWord TerminalReadKeyWithin(int milliseconds) {
  PresentScreen();
  if (Reader.Pasted.empty() && Reader.Pending.empty() &&
      !ReadMore(milliseconds))
    return 0;
  if (!Reader.Pasted.empty()) {
    KeyWord word = Reader.Pasted.front();
    Reader.Pasted.pop_front();
    if (!PasteWanted)
      Reader.Pasted.clear();
    return PasteWanted && !TerminalTooSmall() ? word : 0;
  }
  // Bytes are there: at most an escape sequence's wait more.
  KeyWord word = NextKey();
  return TerminalTooSmall() ? 0 : word;
}

KeyWord TerminalReadKey() {
  for (;;) {
    PresentScreen();
    KeyWord word = 0;
    if (!Reader.Pasted.empty()) {
      word = Reader.Pasted.front();
      Reader.Pasted.pop_front();
      if (!PasteWanted) {
        Reader.Pasted.clear();
        continue;
      }
    } else {
      word = NextKey();
    }
    // Ctrl-L repaints every screen; it is still a key, for the screens
    // that go on at any key.
    if (word == KeyCtrlL)
      RepaintTerminal();
    // Nothing acts on a screen the user cannot see.
    if (word == 0 || TerminalTooSmall())
      continue;
    return word;
  }
}
