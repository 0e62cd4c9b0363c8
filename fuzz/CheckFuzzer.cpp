// Runs arbitrary bytes through a whole check as batch mode does with
// --details: reading, the Headings Check, the Critical Error Check and the
// summary report, with the printer captured in memory. Every input is checked
// twice with ReleaseRun between, and the printed pages are read back to prove
// what the user would rely on. A broken invariant aborts with its name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunCheck.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "ini/HeadingsReport.h"
#include "ini/IniFileName.h"
#include "ini/LineList.h"
#include "ini/ReadIniFile.h"
#include "platform/Printer.h"
#include "summary/SummaryReport.h"
#include "util/Strings.h"

namespace {

constexpr std::string_view FileName = "SETUP.INI";
constexpr std::size_t ErrorLinesPerPage = 50;

void Expect(bool holds, const char* invariant) {
  if (holds)
    return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

// The printed bytes as lines; every line must end in CR LF.
std::vector<std::string_view> PrintedLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find("\r\n");
    Expect(end != std::string_view::npos, "every printed line ends in CR LF");
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

std::string PageTitleLine() {
  std::string title = "Check INI - File: " + std::string(FileName);
  return std::string(40 - title.size() / 2, ' ') + title;
}

// Reads back the Critical Error Check: page headers, error lines in pages of
// at most 50, then the totals and a form feed.
void CheckErrorPages(std::string_view printed) {
  std::vector<std::string_view> lines = PrintedLines(printed);
  const std::string title = PageTitleLine();
  const std::string dashes = "  " + std::string(69, '-');
  std::size_t i = 0;
  auto expectHeader = [&] {
    Expect(i + 5 <= lines.size(), "a page header has five lines");
    Expect(lines[i] == title, "page header: title line");
    Expect(lines[i + 1] == "                              Critical Error Check",
           "page header: report name");
    Expect(lines[i + 2].empty(), "page header: empty line");
    Expect(lines[i + 3] == "  Error", "page header: column title");
    Expect(lines[i + 4] == dashes, "page header: dashes");
    i += 5;
  };
  const std::size_t totalsLines = 4;
  Expect(lines.size() >= 5 + totalsLines, "header and totals are printed");
  const std::size_t totalsAt = lines.size() - totalsLines;

  std::vector<std::string_view> errorLines;
  expectHeader();
  std::size_t onPage = 0;
  while (i < totalsAt) {
    if (lines[i] == "\f") {
      Expect(onPage == ErrorLinesPerPage, "a full page before a page break");
      ++i;
      expectHeader();
      onPage = 0;
      Expect(i < totalsAt, "a new page starts only for an error line");
      continue;
    }
    Expect(lines[i].substr(0, 2) == "  ", "an error line is indented");
    errorLines.push_back(lines[i].substr(2));
    ++onPage;
    Expect(onPage <= ErrorLinesPerPage, "at most 50 error lines on a page");
    ++i;
  }
  Expect(i == totalsAt, "the totals follow the last page");

  Expect(errorLines.size() == static_cast<std::size_t>(ErrorCount),
         "exactly ErrorCount error lines are printed");
  Expect(ErrorLog.size() == errorLines.size(),
         "the error log holds every printed error");
  for (std::size_t e = 0; e < errorLines.size(); ++e) {
    Expect(ErrorLog[e].Message == errorLines[e],
           "each error is printed as it was reported");
  }
  for (const ReportedError& error : ErrorLog) {
    if (error.Columns == ColumnSpan{})
      continue;
    // Columns lie within the text of the finding's own line.
    Expect(
        error.Line >= 1 && static_cast<std::size_t>(error.Line) <= LineCount(),
        "a finding with columns is on a line that is held");
    const std::string_view text =
        LineText(static_cast<std::size_t>(error.Line - 1));
    const std::int32_t first = ColumnOf(text.data());
    Expect(first >= 1 && first <= error.Columns.Column &&
               error.Columns.Column <= error.Columns.EndColumn &&
               error.Columns.EndColumn <=
                   first + static_cast<std::int32_t>(text.size()),
           "a finding's columns lie within its line's text");
  }
  Expect(static_cast<std::size_t>(LinesRead) == LineCount(),
         "LinesRead is the number of lines held");
  if (ErrorCount == 0) {
    Expect(lines[totalsAt].empty() && lines[totalsAt + 1].empty(),
           "two empty lines before the no-errors line");
    Expect(
        lines[totalsAt + 2] ==
            "               N O    C R I T I C A L    E R R O R S    F O U N "
            "D",
        "the no-errors line");
  } else {
    Expect(lines[totalsAt].empty(), "one empty line before the totals");
    Expect(lines[totalsAt + 1] == "  TOTAL LINES SCANNED            : " +
                                      std::to_string(LineCount()),
           "the lines total agrees with the lines read");
    Expect(lines[totalsAt + 2] == "  NUMBER OF CRITICAL ERRORS FOUND: " +
                                      std::to_string(ErrorCount),
           "the errors total agrees with the error lines");
  }
  Expect(lines.back() == "\f", "the report ends with a form feed");
}

// The line texts as read, to compare with what the walk leaves behind.
std::vector<std::string> LineTexts() {
  std::vector<std::string> texts;
  texts.reserve(LineCount());
  for (std::size_t n = 0; n < LineCount(); ++n)
    texts.emplace_back(LineText(n));
  return texts;
}

void CheckLinesAsRead() {
  const char* begin = LineList.Bytes.Data.get();
  const char* end = begin + LineList.Bytes.Size;
  for (std::size_t n = 0; n < LineCount(); ++n) {
    std::string_view text = LineText(n);
    Expect(text.size() <= MaxLineLength, "a line keeps at most 255 characters");
    Expect(text.empty() ||
               (text.data() >= begin && text.data() + text.size() <= end),
           "a line text lies inside the bytes read");
    Expect(Trim(text) == text, "a line is stored trimmed");
    Expect(text.find_first_of("\r\n\x1a") == std::string_view::npos,
           "a line holds no line end and no Ctrl-Z");
  }
  std::vector<std::uint32_t> headings;
  for (std::size_t n = 0; n < LineCount(); ++n) {
    if (IsHeadingText(LineText(n)))
      headings.push_back(static_cast<std::uint32_t>(n));
  }
  Expect(LineList.HeadingLines == headings,
         "the heading lines listed are those that begin with [");
}

// Step 1 splits the bytes as the reads deliver them: split in pieces of a
// few bytes, they must give exactly the lines of the whole split.
void CheckSplitInPieces(std::string_view bytes) {
  const auto wholeStarts = LineList.Starts;
  const auto wholeLengths = LineList.Lengths;
  const std::int32_t wholeRead = LinesRead;
  const std::vector<std::uint32_t> wholeHeadings = LineList.HeadingLines;
  LineList.Starts.clear();
  LineList.Lengths.clear();
  LineList.HeadingLines.clear();
  BeginLineSplit();
  std::size_t used = 0;
  while (used < bytes.size()) {
    used += 1 + static_cast<unsigned char>(bytes[used]) % 7;
    SplitArrivedLines(bytes.data(), std::min(used, bytes.size()), false);
  }
  SplitArrivedLines(bytes.data(), bytes.size(), true);
  Expect(LineList.Starts == wholeStarts && LineList.Lengths == wholeLengths,
         "a split in pieces gives the same lines");
  Expect(LinesRead == wholeRead, "a split in pieces counts the same lines");
  Expect(LineList.HeadingLines == wholeHeadings,
         "a split in pieces finds the same heading lines");
  EndLineSplit();
}

// Every text the validators keep is a place inside the bytes read, and
// every list entry stands on a line that has its form.
void CheckKeptPlaces() {
  const std::size_t size = LineList.Bytes.Size;
  auto inside = [size](TextPlace place) {
    return place.Length == 0 ||
           (place.Offset <= size && place.Length <= size - place.Offset);
  };
  bool all = true;
  bool entries = true;
  const InstallSettingsRecord& kept = InstallSettings;
  for (const auto* list :
       {&kept.SubdirList, &kept.AutoLines, &kept.ConfigLines})
    for (std::uint32_t line : *list)
      entries = entries && line < LineCount();
  // A file-list entry's texts are found again in its line: an entry is a
  // line of three commas that starts with its action, a hard-disk entry's
  // places stand right after the line's second and third commas.
  auto entryLine = [](std::uint32_t line) {
    if (line >= LineCount())
      return false;
    const std::string_view text = LineText(line);
    const char action = EntryAction(line);
    return std::count(text.begin(), text.end(), ',') == 3 &&
           (action == 'C' || action == 'E') && text[1] == ',';
  };
  for (const HardDiskFileEntry& entry : kept.HardDiskFiles) {
    const bool lineOk = entryLine(entry.Line);
    const std::string_view text = lineOk ? LineText(entry.Line) : "";
    entries = entries && lineOk && entry.DestinationAt > 3 &&
              entry.DestinationAt < entry.FileNameAt &&
              entry.FileNameAt <= text.size() &&
              text.find(',', 2) ==
                  static_cast<std::size_t>(entry.DestinationAt - 1) &&
              text.find(',', entry.DestinationAt) ==
                  static_cast<std::size_t>(entry.FileNameAt - 1);
  }
  for (const auto* list : {&kept.Floppy360Files, &kept.Floppy720Files,
                           &kept.Floppy120Files, &kept.Floppy144Files})
    for (const FloppyFileEntry& entry : *list)
      entries = entries && entryLine(entry.Line);
  // An [EXECUTE] entry's program ends at the line's first comma and its
  // message follows the second, the last.
  for (const ExecuteEntry& entry : kept.ExecuteList) {
    const bool lineOk = entry.Line < LineCount();
    const std::string_view text = lineOk ? LineText(entry.Line) : "";
    entries = entries && lineOk &&
              std::count(text.begin(), text.end(), ',') == 2 &&
              text.find(',') == entry.ProgramLength &&
              text.rfind(',') == static_cast<std::size_t>(entry.MessageAt - 1);
  }
  Expect(entries, "every list entry stands on a line of its own form");
  for (TextPlace place : kept.PauseLines)
    all = all && inside(place);
  for (TextPlace place : kept.ExitMessages)
    all = all && inside(place);
  Expect(all, "every kept text lies inside the bytes read");
}

// Walking may upper-case a line; it changes nothing else.
void CheckLinesAfterWalk(const std::vector<std::string>& before) {
  Expect(before.size() == LineCount(), "the walk keeps every line");
  for (std::size_t n = 0; n < before.size(); ++n) {
    std::string_view after = LineText(n);
    Expect(after == before[n] || after == UpperCase(before[n]),
           "the walk only upper-cases a line");
  }
}

// One check of `bytes`; returns everything printed.
std::string CheckOnce(std::string_view bytes) {
  ReleaseRun();
  ErrorLogEnabled = true;
  SetIniFile(FileName, FileName);
  std::string printed;
  ReadIniText(std::string(bytes));
  CheckLinesAsRead();
  CheckSplitInPieces(
      std::string_view(LineList.Bytes.Data.get(), LineList.Bytes.Size));
  std::vector<std::string> before = LineTexts();

  std::string headings;
  CaptureReportPrinter(&headings);
  PrintHeadingsCheck();
  Expect(
      headings.size() >= 3 && headings.substr(headings.size() - 3) == "\f\r\n",
      "the Headings Check ends with a form feed");

  std::string errors;
  CaptureReportPrinter(&errors);
  RunErrorCheck();
  CheckErrorPages(errors);
  Expect(LineNumber == static_cast<std::int32_t>(LineList.Current) + 1,
         "LineNumber stays in step with the cursor");
  CheckLinesAfterWalk(before);
  CheckKeptPlaces();

  std::string summary;
  CaptureReportPrinter(&summary);
  PrintSummaryReport();
  std::string again;
  CaptureReportPrinter(&again);
  PrintSummaryReport();
  CaptureReportPrinter(nullptr);
  Expect(summary == again, "the summary printed twice gives the same bytes");
  Expect(summary.size() >= 3 && summary.substr(summary.size() - 3) == "\f\r\n",
         "the summary ends with a form feed");
  return headings + errors + summary;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string original(input);
  std::string first = CheckOnce(input);
  std::string second = CheckOnce(input);
  Expect(first == second,
         "ReleaseRun leaves nothing behind for the next check");
  Expect(input == original, "the input is unchanged");
  ReleaseRun();
  return 0;
}
