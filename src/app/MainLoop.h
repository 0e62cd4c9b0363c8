#pragma once

/// One pass of the loop: the main screen (with the chooser when IniFileName
/// is empty), Steps 1 to 3, then the summary report or the outcome dialog.
/// With the page viewer as the printer, the pages are shown after Step 3
/// (before the outcome dialog) and after the summary report.
/// After "E" and an editor run the same file is read and checked again
/// within the pass. On return the run is released; IniFileName is kept only
/// when the same file is to be checked again (editor not found).
/// REQUIRES: the printer is open. Ends the program only through FatalExit.
void RunLoopPass();

/// Checks one file after another until FatalExit ends the program.
[[noreturn]] void RunMainLoop();

/// ReleaseRun with the file kept: IniFileName (cut to 40 characters) and
/// IniFilePath are the same afterwards, everything else is released.
void ReleaseRunKeepingFile();
