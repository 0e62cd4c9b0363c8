/*
 * Checks PDF printing from the outside: text goes through the printer stream or the whole program,
 * and the resulting file is read back with pdftotext and pdfinfo. Pages() brings both PDF text and
 * plain report bytes to one form, a list of pages without trailing blanks, so that the two can be
 * compared directly. The layout tests are skipped where pdftotext is not installed; the test of
 * write failures needs no such tool.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Printer.h"
#include "platform/ScratchDir.h"

namespace {

bool HavePdfToText() {
  // The shell's own lookup ends with 0 only when it finds the command; its output is thrown away.
  return std::system("command -v pdftotext >/dev/null 2>&1") == 0;
}

// The PDF as text on the same 10-pitch grid it was laid out on. pdftotext
// counts columns from the paper's edge, so the left margin shows as one
// more blank column, which Pages() takes off again.
std::string PdfText(const std::string& pdf) {
  std::string txt = pdf + ".txt";
  // At 10 characters to the inch, one is 72 / 10 = 7.2 points wide.
  std::string command = "pdftotext -fixed 7.2 '" + pdf + "' '" + txt + "'";
  // An EXPECT, since ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(0, std::system(command.c_str())) << command;
  return ReadFileBytes(txt);
}

// Pages of printed text, each as its lines without trailing blanks and
// without the empty lines above and below the text (a PDF keeps no
// trace of those), cut at form feeds; a last page with nothing on it is
// dropped. `margin` leading blank columns are taken off every line.
std::vector<std::string> Pages(const std::string& text, std::size_t margin) {
  std::vector<std::string> pages;
  std::size_t start = 0;
  // The "<=" lets text that ends in a form feed reach one more, empty page, which is then dropped
  // as the last. "a\f\fb" gives "a", an empty page and "b".
  while (start <= text.size()) {
    std::size_t ff = text.find('\f', start);
    std::string page = text.substr(
        start, ff == std::string::npos ? std::string::npos : ff - start);
    std::vector<std::string> lines;
    std::istringstream in(page);
    std::string line;
    while (std::getline(in, line)) {
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
      // A line with text inside the margin is left whole, so a wrong left edge shows up as a
      // difference instead of losing characters.
      if (line.size() >= margin && line.find_first_not_of(' ') >= margin) {
        line.erase(0, margin);
      }
      lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty())
      lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && lines[first].empty())
      ++first;
    std::string joined;
    for (std::size_t i = first; i < lines.size(); ++i)
      joined += lines[i] + "\n";
    bool last = ff == std::string::npos;
    // An empty page closed by a form feed is a real blank page and is kept.
    if (!last || !joined.empty())
      pages.push_back(joined);
    if (last)
      break;
    start = ff + 1;
  }
  return pages;
}

int PdfPageCount(const std::string& pdf) {
  std::string command =
      "pdfinfo '" + pdf + "' | sed -n 's/^Pages: *//p' >'" + pdf + ".n'";
  // The status is that of sed, the last command in the pipe, so a failing pdfinfo can still pass
  // here with an empty result.
  if (std::system(command.c_str()) != 0)
    return -1;
  std::string text = ReadFileBytes(pdf + ".n");
  // from_chars leaves this at -1 when it finds no digits, so an empty result also reads as a
  // failure. It skips no blanks, which is why sed strips them after "Pages:".
  int count = -1;
  std::from_chars(text.data(), text.data() + text.size(), count);
  return count;
}

// Prints `bytes` through the printer stream into a PDF file.
void PrintToPdf(const std::string& pdf, const std::string& bytes) {
  // The open printer is state shared by these calls. Closing comes before the caller reads the
  // file, and the last open points the printer away from the PDF. A failed ASSERT leaves only this
  // function; the caller goes on.
  Failure failure;
  ASSERT_TRUE(OpenReportPrinter(pdf, failure)) << failure.Message;
  PrintText(bytes);
  CloseReportPrinter();
  ASSERT_TRUE(OpenReportPrinter("-", failure)) << failure.Message;
}

// Lines end in CR LF as the printer stream has them; NumberedPage() gives the same labels with the
// bare LF that Pages() produces.
std::string Numbered(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "L" + std::to_string(i) + "\r\n";
  return text;
}

std::string NumberedPage(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i)
    text += "L" + std::to_string(i) + "\n";
  return text;
}

}  // namespace

TEST(PdfPrinter, LaysOutTheStreamAsALinePrinter) {
  if (!HavePdfToText())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  struct Case {
    std::string Name;
    std::string Bytes;
    std::vector<std::string> WantPages;
    int WantPageCount;
  };
  const Case cases[] = {
      {"code page 437 glyphs",
       "A\x82 \xC9\xCD\xBB \x01\x7F\xFE\r\n",
       {"A\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 "
        "\xE2\x98\xBA\xE2\x8C\x82\xE2\x96\xA0\n"},
       1},
      {"indent and empty lines kept",
       "  Error\r\n\r\n\r\n    x\r\n",
       {"  Error\n\n\n    x\n"},
       1},
      {"81st column wraps",
       std::string(85, 'x') + "\r\n",
       {std::string(80, 'x') + "\n" + "xxxxx\n"},
       1},
      {"tab to the next multiple of 8",
       "a\tb\r\n12345678\tc\r\n",
       {"a       b\n12345678        c\n"},
       1},
      {"CR alone returns to column 1", "abc\rX\r\n", {"Xbc\n"}, 1},
      {"form feed starts a page", "a\r\n\f\r\nb\r\n\f\r\n", {"a\n", "b\n"}, 2},
      {"two form feeds leave a blank page",
       "a\r\n\f\f\r\nb\r\n",
       {"a\n", "", "b\n"},
       3},
      {"67th line starts a page",
       Numbered(67),
       {NumberedPage(1, 66), NumberedPage(67, 67)},
       2},
      {"a form feed alone makes one blank page", "\f\r\n", {""}, 1},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    std::string pdf = dir.Path + "/out.pdf";
    PrintToPdf(pdf, c.Bytes);
    // The margin of 1 takes off the blank column left of the text.
    EXPECT_EQ(c.WantPages, Pages(PdfText(pdf), 1)) << c.Name;
    EXPECT_EQ(c.WantPageCount, PdfPageCount(pdf)) << c.Name;
  }
}

TEST(PdfPrinter, ShowsTheSamePagesAsTheReportBytes) {
  if (!HavePdfToText())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  ScratchDir dir;
  std::string files =
      Quote(Examples + "SETUP.INI") + " " + Quote(Examples + "BROKEN.INI");
  std::string out, err;
  // Status 1 is expected in both runs because BROKEN.INI has errors. The runs differ only in the
  // printer's name, and ".PDF" in capitals must select a PDF too.
  EXPECT_EQ(1, RunProgram("--batch --details --printer=" + dir.Path +
                              "/report.txt " + files,
                          out, err))
      << err;
  EXPECT_EQ(1, RunProgram("--batch --details --printer=" + dir.Path +
                              "/report.PDF " + files,
                          out, err))
      << err;
  std::vector<std::string> want =
      Pages(ReadFileBytes(dir.Path + "/report.txt"), 0);
  // Must hold before back() is used, and gives the comparison several page breaks to cover.
  ASSERT_GE(want.size(), 5u);
  // BROKEN.INI comes last and has errors: --details ends with its summary.
  EXPECT_NE(std::string::npos, want.back().find("INI Summary Report"))
      << want.back();
  EXPECT_EQ(want, Pages(PdfText(dir.Path + "/report.PDF"), 1));
  EXPECT_EQ(static_cast<int>(want.size()),
            PdfPageCount(dir.Path + "/report.PDF"));
}

TEST(PdfPrinter, WriteFailuresEndWithTheSystemErrorNumber) {
  ScratchDir dir;
  // Opening /dev/full works, but writes to it fail with ENOSPC. The link gives it a name ending in
  // .pdf, so the failure strikes while a PDF is written; the second case already fails for want of
  // the directory.
  ASSERT_EQ(0, symlink("/dev/full", (dir.Path + "/full.pdf").c_str()));
  std::string setup = Quote(Examples + "SETUP.INI");
  struct Case {
    std::string Printer;
    int WantStatus;
    std::string WantErr;
  };
  const Case cases[] = {
      {dir.Path + "/full.pdf", ENOSPC,
       "inicheck: printer " + dir.Path +
           "/full.pdf: No space left on device\n"},
      {dir.Path + "/missing/out.pdf", ENOENT,
       "inicheck: printer " + dir.Path +
           "/missing/out.pdf: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    // The exit status is the errno value itself, and the message names the printer as it was
    // given.
    EXPECT_EQ(
        c.WantStatus,
        RunProgram("--batch --printer=" + c.Printer + " " + setup, out, err))
        << c.Printer;
    EXPECT_EQ(c.WantErr, err) << c.Printer;
  }
}
