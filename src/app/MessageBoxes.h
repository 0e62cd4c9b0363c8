#pragma once
#include <array>
#include <string_view>

/// The fatal messages by number 1..3 (entry 0 unused).
extern const std::array<std::string_view, 4> FatalMessageTable;

/// Shows `message` in a box with "Press Any Key" and waits for a key; Esc
/// ends the program through FatalExit(2).
void ShowNotice(std::string_view message);

/// Shows `message` in a box with "Press Any Key", waits for any key and
/// restores the screen.
void ShowMessage(std::string_view message);

/// Shows message `number` of FatalMessageTable, beeps, waits for a key,
/// clears the screen and ends the program with exit status 0.
[[noreturn]] void FatalExit(int number);

/// For AwaitPrintCommand: shows "Waiting for the print command to finish"
/// with "Esc stops it" until `ended` returns true (true) or Esc is pressed
/// (false); the screen is then as it was.
bool AwaitPrintCommandOnScreen(bool (*ended)());
