/*
 * Prints the headings page from HeadingLineTable, which must be filled first; a zero entry there
 * prints as not found.
 */
#include "ini/HeadingsReport.h"

#include <string>

#include "ini/HeadingTable.h"
#include "ini/IniFileName.h"
#include "platform/Printer.h"
#include "util/Numbers.h"
#include "util/Strings.h"

void PrintCenteringBlanks(std::size_t length) {
  // The subtraction is signed so that a long title gives a negative count, not a huge one. A
  // 58-character title gets 40 - 29 = 11 blanks.
  long blanks = 40 - static_cast<long>(length / 2);
  if (blanks > 0)
    PrintBlanks(static_cast<std::size_t>(blanks));
}

void PrintFileTitle() {
  std::string title = "Check INI - File: " + IniFileName;
  PrintCenteringBlanks(title.size());
  PrintLine(title);
}

void PrintHeadingsCheck() {
  PrintFileTitle();
  PrintLine("                                  Headings Check");
  PrintLine();
  PrintLine("            Heading           Status");
  PrintLine("          -----------         --------------------------");
  for (std::size_t index = 1; index <= HeadingCount; ++index) {
    std::string row(10, ' ');
    // Thirteen fits the longest name, "[EXITMESSAGE]", so the status starts after 10 + 13 + 7 = 30
    // columns, under its dashes.
    row += PadRight(HeadingTable[index], 13);
    row += "       ";
    std::int32_t line = HeadingLineTable[index];
    if (line == 0) {
      row += "HEADING NOT FOUND.";
    } else {
      row += "Heading found at line number " + FormatInteger(line);
    }
    PrintLine(row);
  }
  PrintFormFeed();
}
