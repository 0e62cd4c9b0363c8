#pragma once

/// The interactive program: picks the printer target (the one given, else
/// "|lp" when a print spooler is ready to print, else the page viewer),
/// opens it, starts the terminal and runs the main loop. Returns only when
/// it cannot start, with the exit status, after printing one line on
/// standard error; nothing has been drawn then.
int RunInteractive();
