#include "app/MessageBoxes.h"

#include <cstdlib>

#include "platform/Platform.h"
#include "platform/Printer.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"
#include "summary/SummaryReport.h"

const std::array<std::string_view, 4> FatalMessageTable = {
    "", "Check Installation Complete", "Program Aborted by User Depressing ESC",
    // The summary report prints this text for invalid or missing entries.
    InvalidEntryText};

namespace {

// The box of a notice or fatal message: centred on the text, rows 7 to 10,
// its shadow two columns right and one row down.
void DrawMessageBox(std::string_view message, std::string_view prompt) {
  int length = static_cast<int>(message.size());
  int x = 40 - length / 2;
  PaintShadow(x, 8, x + length + 4, 11, ShadowAttr);
  ClearBox(x - 2, 7, x + length + 2, 10, ColorScheme.BoxAttr);
  WriteAt(message, x, 8, ColorScheme.BoxAttr);
  WriteAt(prompt, 34, 9, ColorScheme.BoxAttr);
}

// The mouse is for the file chooser; a click is no answer to a box that
// asks for a key.
KeyWord ReadKeyNotClick() {
  KeyWord key = Platform.ReadKey();
  while (key == KeyMouse)
    key = Platform.ReadKey();
  return key;
}

}  // namespace

void ShowNotice(std::string_view message) {
  SaveScreen(1);
  DrawMessageBox(message, "Press Any Key");
  KeyWord key = ReadKeyNotClick();
  RestoreScreen(1);
  Platform.Present();
  if (key == KeyEsc)
    FatalExit(2);
}

void ShowMessage(std::string_view message) {
  SaveScreen(1);
  DrawMessageBox(message, "Press Any Key");
  ReadKeyNotClick();
  RestoreScreen(1);
  Platform.Present();
}

bool AwaitPrintCommandOnScreen(bool (*ended)()) {
  constexpr int KeyWaitMilliseconds = 100;
  ScreenImage saved = Screen;
  DrawMessageBox("Waiting for the print command to finish", "Esc stops it");
  bool stopped = false;
  while (!stopped && !ended())
    stopped = Platform.ReadKeyWithin(KeyWaitMilliseconds) == KeyEsc;
  Screen = saved;
  Platform.Present();
  return !stopped;
}

[[noreturn]] void FatalExit(int number) {
  std::string_view message;
  if (number >= 1 && number < static_cast<int>(FatalMessageTable.size()))
    message = FatalMessageTable[static_cast<std::size_t>(number)];
  DrawMessageBox(message, "Press Enter");
  Platform.Tone(800, 150);
  Platform.Tone(600, 100);
  ReadKeyNotClick();
  SetTextColors(0, 7);
  ClearScreen();
  CursorVisible = true;
  Platform.Present();
  // Whatever was printed goes out before the program ends, but never as a
  // cut-off print job; a printer failure is reported (after the terminal is
  // restored) instead of 0.
  AbandonPrintJob();
  CloseReportPrinter();
  Platform.Exit(0);
  std::abort();  // Exit never returns
}
