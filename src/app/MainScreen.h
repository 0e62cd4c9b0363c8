#pragma once
#include <string_view>

#include "app/RunCheck.h"

/// The notice shown before the first check.
constexpr std::string_view PrinterNotice =
    "Align paper in printer and make sure it is online.";

/// Draws the main screen: title bar, body, status line, and the "Analizing
/// INI File" window with the file name. When IniFileName is empty, lets the
/// user choose a file first (ChooseIniFile returns only with one). While
/// FirstRun is set, shows the printer notice (Esc there ends the program),
/// unless the printer target is the page viewer.
void DrawMainScreen();

/// Writes the progress text of `step` in the analysis window and shows the
/// screen at once: a step may take long (a big file, a slow device).
void ShowCheckStep(CheckStep step);

/// Blanks the analysis window and writes its title and the file name on the
/// status line again, leaving the rest of the screen as it is.
void RedrawAnalysisWindow();
