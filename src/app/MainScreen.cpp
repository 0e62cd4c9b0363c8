#include "app/MainScreen.h"

#include "app/FileChooser.h"
#include "app/MessageBoxes.h"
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
  if (IniFileName.empty())
    ChooseIniFile();
  PaintShadow(7, 5, 77, 14, ShadowAttr);
  RedrawAnalysisWindow();
  Platform.Present();
  if (FirstRun)
    ShowNotice(PrinterNotice);
}

void RedrawAnalysisWindow() {
  ClearBox(5, 4, 75, 13, ColorScheme.WindowAttr);
  WriteAt("Analizing INI File", 31, 5, ColorScheme.WindowTitleAttr);
  WriteAt(IniFileName, 13, 25, ColorScheme.BarAttr);
}
