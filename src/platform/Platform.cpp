/*
 * Gives the program a working set of terminal hooks that touch no terminal, held in one global
 * table whose entries can be replaced at run time.
 */
#include "platform/Platform.h"

#include <cstdlib>

MouseEventRecord LastMouse;
char32_t LastCharacter = 0;
bool PasteWanted = false;
bool ResizeWanted = false;

namespace {

// Without a terminal there is no key to wait for; Esc leaves every dialog.
KeyWord NoTerminalReadKey() {
  return KeyEsc;
}
void NoTerminalPresent() {}
int NoTerminalRows() {
  return 25;
}
void NoTerminalTone(int, int) {}
void NoTerminalSwitch() {}
bool NoChildHasTerminal() {
  return false;
}
[[noreturn]] void PlainExit(int status) {
  std::exit(status);
}

// Answers at once and never with 0, so a timed wait ends as a key press, not a timeout.
KeyWord NoTerminalReadKeyWithin(int) {
  return KeyEsc;
}

}  // namespace

// Filled by position, so the order must follow the record's fields; the four NoTerminalSwitch
// entries are Suspend, Resume, Restore and RestoreFromSignal.
PlatformHooksRecord Platform = {
    NoTerminalReadKey, NoTerminalPresent,      NoTerminalRows,
    NoTerminalTone,    NoTerminalSwitch,       NoTerminalSwitch,
    NoTerminalSwitch,  NoTerminalSwitch,       NoChildHasTerminal,
    PlainExit,         NoTerminalReadKeyWithin};
