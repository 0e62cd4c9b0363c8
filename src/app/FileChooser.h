#pragma once
#include <string_view>

#include "app/ChooserDialog.h"

/// Runs `chooser` over the current screen, reading keys through
/// Platform.ReadKey, until it is confirmed or cancelled. The screen is saved
/// in slot 1 first and restored afterwards. Returns chooser.Result.
ChooserResult RunChooser(ChooserRecord& chooser);

/// Told when the file picked is the printer target itself.
constexpr std::string_view PrinterTargetPickedText =
    "This file is the printer target: pick another INI file";

/// Lets the user pick the INI file, starting in the current directory with
/// the mask "*.INI" (after a check with the file just checked,
/// LastCheckedPath, selected when it is listed), and stores it with
/// SetIniFile: the name relative to the current directory when the file
/// lies below it (else the full path), and the full path to open. A pick
/// that is the printer target is refused with a message box, and the
/// chooser stays. Returns only with a name; cancelling ends the program
/// through FatalExit(1). The current directory is never changed.
void ChooseIniFile();
