#pragma once

/// Prints the Media Check page of the last RunMediaCheck on the printer, in
/// the printer's layout: the title lines of the other reports, the disks of
/// the set, the totals of the hard-disk files and of each destination disk
/// against its room, then every finding, ending with a form feed. A long
/// page goes on to further pages, each with the title lines.
/// REQUIRES: MediaCheck.Ran.
void PrintMediaCheck();
