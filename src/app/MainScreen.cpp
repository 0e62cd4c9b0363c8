/*
 * Paints the 80 by 25 main screen and the analysis window in it. DrawMainScreen builds the
 * picture, then ShowCheckStep adds a progress line for each step. RedrawAnalysisWindow does not
 * present what it writes, so its callers call Platform.Present afterwards.
 */
#include "app/MainScreen.h"

#include "app/FileChooser.h"
#include "app/MessageBoxes.h"
#include "app/PageViewer.h"
#include "app/RunCheck.h"
#include "ini/IniFileName.h"
#include "platform/Platform.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"

void DrawMainScreen() {
  SetTextColors(0, 15);
  ClearScreen();
  ClearBox(1, 1, 80, 1, ColorScheme.BarAttr);
  ClearBox(1, 2, 80, 24, ColorScheme.BodyAttr);
  ClearBox(1, 25, 80, 25, ColorScheme.BarAttr);
  WriteAt("Check INI File - Tarnwell Labs Inc.", 23, 1, ColorScheme.BarAttr);
  WriteAt("INI File: ", 3, 25, ColorScheme.BarAttr);
  // Comes before the window is drawn, since RunChooser restores the screen it found and the window
  // needs the chosen name.
  if (IniFileName.empty())
    ChooseIniFile();
  // The window's box (5, 4 to 75, 13) moved two columns right and one row down.
  PaintShadow(7, 5, 77, 14, ShadowAttr);
  RedrawAnalysisWindow();
  Platform.Present();
  // The viewer needs no paper.
  if (FirstRun && !ViewerIsPrinter)
    ShowNotice(PrinterNotice);
}

namespace {

// The progress text of each step, in CheckStep order, around the file name.
struct StepText {
  std::string_view Before;
  std::string_view After;
  int Row;
};
constexpr StepText StepTexts[] = {
    {"Step 1: Reading ", " into memory.", 7},
    {"Step 2: Checking ", " for headings", 9},
    {"Step 3: Checking ", " for critical errors", 11},
};

}  // namespace

void ShowCheckStep(CheckStep step) {
  const StepText& text = StepTexts[static_cast<std::size_t>(step)];
  WriteAt(std::string(text.Before) + IniFileName + std::string(text.After), 8,
          text.Row, ColorScheme.WindowAttr);
  Platform.Present();
}

void RedrawAnalysisWindow() {
  ClearBox(5, 4, 75, 13, ColorScheme.WindowAttr);
  WriteAt("Analizing INI File", 31, 5, ColorScheme.WindowTitleAttr);
  // "INI File: " takes 10 columns from column 3, so the name starts at 13.
  WriteAt(IniFileName, 13, 25, ColorScheme.BarAttr);
}
