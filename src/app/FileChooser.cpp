#include "app/FileChooser.h"

#include "app/ChooserDraw.h"
#include "app/MessageBoxes.h"
#include "app/RunCheck.h"
#include "ini/IniFileName.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "screen/Screen.h"

ChooserResult RunChooser(ChooserRecord& chooser) {
  SaveScreen(1);
  while (chooser.Result == ChooserResult::Running) {
    RestoreScreen(1);
    DrawChooser(chooser);
    PasteWanted = chooser.Focus == ChooserFocus::NameField;
    ChooserKey(chooser, Platform.ReadKey());
  }
  PasteWanted = false;
  RestoreScreen(1);
  return chooser.Result;
}

void ChooseIniFile() {
  std::string cwd = CurrentDirectory();
  ChooserRecord chooser;
  // A current directory that was removed cannot be listed; start at the
  // root so the user can still walk to a file.
  OpenChooser(chooser, cwd.empty() ? "/" : cwd, "*.INI");
  // After a check the file just checked is the one Enter takes again.
  if (!LastCheckedPath.empty())
    SelectListedFile(chooser, LastCheckedPath);
  for (;;) {
    if (RunChooser(chooser) != ChooserResult::Confirmed)
      FatalExit(1);
    if (!PrinterTargetIsFile(chooser.ChosenPath))
      break;
    // Printing the check would write over the very file being checked.
    ShowMessage(PrinterTargetPickedText);
    chooser.Result = ChooserResult::Running;
  }
  SetIniFile(NameBelow(chooser.ChosenPath, cwd), chooser.ChosenPath);
}
