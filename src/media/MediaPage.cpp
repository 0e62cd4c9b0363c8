/*
 * Prints the outcome of the last media check as a paged report. PrintMediaCheck prints the title
 * and then the disks, the totals and the findings, reading the globals MediaSet, MediaCheck and
 * InstallSettings without changing them. The body lines go through PageLine, which shares the
 * counter PageLines with PrintTitle and starts a new page when the current one is full.
 */
#include "media/MediaPage.h"

#include <string>
#include <string_view>

#include "check/InstallSettings.h"
#include "ini/HeadingsReport.h"
#include "media/MediaCheck.h"
#include "platform/Printer.h"
#include "util/Numbers.h"
#include "util/Strings.h"

namespace {

// As the Critical Error Check: the title lines, a new page after line 55.
constexpr int HeaderLines = 3;
constexpr int LastLine = 55;
// Lines counted on the current page. PrintTitle sets it, so a title has to come before the first
// PageLine.
int PageLines = 0;

void PrintTitle(bool formFeed) {
  if (formFeed)
    PrintFormFeed();
  PrintFileTitle();
  PrintLine("                                   Media Check");
  PrintLine();
  PageLines = HeaderLines;
}

void PageLine(std::string_view text = {}) {
  // The test comes before the print: the count runs from 3 after the title to 56, so 53 body lines
  // fit before the next title.
  if (PageLines > LastLine)
    PrintTitle(true);
  PrintLine(text);
  ++PageLines;
}

std::string Right(std::string_view text, std::size_t width) {
  std::string line;
  // The test keeps the unsigned subtraction from wrapping. Text wider than the column is not cut;
  // it pushes the rest of the row to the right.
  if (text.size() < width)
    line.assign(width - text.size(), ' ');
  line += text;
  return line;
}

std::string Total(const MediaTotal& total) {
  return DescribeTotal(total);
}

void PrintDisks() {
  PageLine("  Set: " + MediaSet.Directory + ", " + DescribeMediaSet(MediaSet));
  PageLine();
  PageLine("  Disk  Found as                Files            Bytes");
  PageLine("  ----  ------------------  ---------  ---------------");
  for (std::size_t i = 0; i < MediaSet.Disks.size(); ++i) {
    const MediaDisk& disk = MediaSet.Disks[i];
    // Paired by index, so MediaSet must still be the set that RunMediaCheck read.
    const DiskContents& contents = MediaCheck.Contents.Disks[i];
    std::string row =
        Right(FormatInteger(disk.Number), 6) + "  " + PadRight(disk.Name, 18);
    if (contents.Read) {
      std::uint64_t bytes = 0;
      for (const MediaFile& file : contents.Files)
        bytes += file.Size;
      // Each width is the column's dashes plus the two spaces before it: 9 + 2 for the files, 15 +
      // 2 for the bytes.
      row +=
          Right(FormatInteger(static_cast<std::int64_t>(contents.Files.size())),
                11) +
          Right(FormatInteger(static_cast<std::int64_t>(bytes)), 17);
    } else {
      row += "  cannot be read";
    }
    PageLine(row);
  }
}

void PrintTotals() {
  PageLine();
  if (MediaCheck.HardDiskFiles) {
    PageLine("  Hard disk files: " + Total(MediaCheck.HardDiskBytes) +
             " bytes; [SIZE]: " + FormatInteger(InstallSettings.RequiredSize) +
             " bytes");
  } else {
    PageLine("  Hard disk files: none");
  }
  if (MediaCheck.Destinations.empty())
    return;
  PageLine();
  PageLine(
      "  List   Disk   Format         Clusters        Room"
      "         Files   Room");
  PageLine(
      "  -----  ----   ------  ---------------  ----------"
      "  ------------  -----");
  for (const DestinationDiskUse& use : MediaCheck.Destinations) {
    // CheckFloppyList sets Format for every use it stores, so the pointer is not null here.
    const FloppyFormat& format = *use.Format;
    // The widths follow the dashes of the heading above and must change with them. The room is
    // shown as clusters times bytes, such as "354 x 1024".
    PageLine("  [" + std::string(format.List) + "]" +
             Right(FormatInteger(use.Disk), 6) + "   " +
             PadRight(format.Name, 6) + Right(Total(use.Clusters), 17) +
             Right(FormatInteger(format.Clusters) + " x " +
                       FormatInteger(format.ClusterSize),
                   12) +
             Right(Total(use.Files), 14) +
             Right(FormatInteger(format.RootEntries), 7));
  }
}

void PrintFindings() {
  PageLine();
  PageLine("  Finding");
  PageLine("  " + std::string(69, '-'));
  for (const MediaFinding& finding : MediaCheck.Findings)
    PageLine("  " + finding.Message);
  PageLine();
  if (MediaCheck.Findings.empty()) {
    PageLine("                  N O    M E D I A    F I N D I N G S");
  } else {
    PageLine(
        "  NUMBER OF MEDIA FINDINGS: " +
        FormatInteger(static_cast<std::int64_t>(MediaCheck.Findings.size())));
  }
}

}  // namespace

void PrintMediaCheck() {
  PrintTitle(false);
  PrintDisks();
  PrintTotals();
  PrintFindings();
  // Ejects the last page, so the next report starts on a fresh one.
  PrintFormFeed();
}
