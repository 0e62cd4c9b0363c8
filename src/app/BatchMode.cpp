#include "app/BatchMode.h"

#include <langinfo.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/Diagnostics.h"
#include "app/RunCheck.h"
#include "check/ErrorReport.h"
#include "ini/IniFileName.h"
#include "media/MediaCheck.h"
#include "media/MediaPage.h"
#include "platform/Descriptors.h"
#include "platform/IoFailure.h"
#include "platform/PageWalk.h"
#include "platform/Printer.h"
#include "platform/SignalExits.h"
#include "summary/SummaryReport.h"
#include "util/CodePage437.h"

namespace {

struct BatchFile {
  std::string Name;  ///< As printed (cut to 40 characters when stored).
  std::string Path;  ///< What is opened.
  std::string Tool;  ///< As the diagnostics name it: whole, so tools find it.
};

std::vector<BatchFile> BatchFiles() {
  std::vector<BatchFile> files;
  for (const std::string& file : CommandLine.Files) {
    if (file == "-") {
      files.push_back({CommandLine.StdinName, std::string(StandardInputPath),
                       CommandLine.StdinName});
    } else {
      files.push_back({file, file, file});
    }
  }
  if (files.empty() && !CommandLine.DosFileName.empty()) {
    files.push_back({CommandLine.DosFileName, CommandLine.DosFilePath,
                     CommandLine.DosFilePath});
  }
  return files;
}

// Pages for a person on a terminal: the locale's characters, and never a
// byte of an INI line that the terminal would take as a control code.
PersonTextRecord PersonText;

void PutLocaleGlyph(std::string& out, char32_t glyph) {
  if (glyph < 0x80) {
    out += static_cast<char>(glyph);
    return;
  }
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  std::size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(glyph), &state);
  if (n != static_cast<std::size_t>(-1)) {
    out.append(bytes, n);
  } else {
    // The page-break rule is still a line where the locale has no box lines.
    out += glyph == U'\u2500' ? '-' : '?';
  }
}

void (*PutGlyph)(std::string& out, char32_t glyph) = AppendUtf8;

void WritePagesForPerson(std::string_view bytes) {
  std::string text;
  AppendPersonText(PersonText, bytes, text, PutGlyph);
  WriteStandardOutput(text);
}

void EndPagesForPerson() {
  std::string text;
  FinishPersonText(PersonText, text, PutGlyph);
  WriteStandardOutput(text);
}

// The pages go to standard output, and a person reads them there.
bool PagesForPerson() {
  bool onStandardOutput =
      !CommandLine.PrinterGiven || CommandLine.Printer == "-";
  return IsReportFormat(CommandLine.Format) && onStandardOutput &&
         IsTerminal(STDOUT_FILENO);
}

void PrintPagesForPerson() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
    PutGlyph = PutLocaleGlyph;
  OpenReportPrinterToProgram("-", WritePagesForPerson);
}

// With a diagnostics format, standard output carries the diagnostics; the
// pages still go to a printer the user named, and nowhere otherwise.
void OpenBatchPrinter(bool diagnostics) {
  if (PagesForPerson()) {
    PrintPagesForPerson();
    return;
  }
  // Diagnostics carry the findings; pages nobody named a target for are
  // not made at all.
  if (diagnostics && !CommandLine.PrinterGiven) {
    OpenReportPrinterNowhere();
    return;
  }
  std::string target = CommandLine.PrinterGiven ? CommandLine.Printer : "-";
  Failure failure;
  if (!OpenReportPrinter(target, failure))
    ReportIoFailure(failure);
}

}  // namespace

int RunBatch() {
  // A PDF being written beside its target goes with the run.
  InstallCleanupOnSignals(AbandonReportPrinter);
  bool forPerson = PagesForPerson();
  bool diagnostics = !IsReportFormat(CommandLine.Format);
  SetPrinterUse(diagnostics ? PrinterUse::BatchDiagnostics : PrinterUse::Batch);
  OpenBatchPrinter(diagnostics);
  std::vector<BatchFile> files = BatchFiles();
  for (const BatchFile& file : files) {
    std::string problem = PrinterTargetProblem(file.Name, file.Path);
    if (!problem.empty())
      return ReportUsageError(problem);
  }
  if (diagnostics) {
    if (CommandLine.SelectGiven || CommandLine.IgnoreGiven)
      SelectRules(CommandLine.Select, CommandLine.Ignore);
    BeginDiagnostics(CommandLine.Format);
  }
  bool anyErrors = false;
  int firstFailure = 0;
  for (const BatchFile& file : files) {
    SetIniFile(file.Name, file.Path);
    Failure failure;
    // The findings of a file begin once it has been read; one that cannot
    // be read is reported as such instead.
    CheckObserver observer;
    if (diagnostics) {
      observer.FileRead = [&file] { BeginFileDiagnostics(file.Tool); };
      observer.Finding = WriteDiagnosticsFinding;
    }
    if (!RunCheckSteps(observer, failure)) {
      // The other files are still checked; the status tells of the first.
      TellIoFailure(failure);
      if (diagnostics)
        ReportUnreadableFile(file.Tool, failure.Message);
      if (firstFailure == 0)
        firstFailure = IoFailureStatus(failure.Errnum);
      ReleaseRun();
      continue;
    }
    bool media = MediaSet.Layout != MediaLayout::None;
    if (media) {
      RunMediaCheck();
      if (diagnostics) {
        for (const MediaFinding& finding : MediaCheck.Findings)
          ReportExtraFinding({finding.Line, finding.Message, finding.Rule});
      }
    }
    // With a selection, only a finding of a selected rule counts.
    bool mediaFindings = media && !MediaCheck.Findings.empty();
    if (diagnostics ? FileFindingCount() > 0 : ErrorCount > 0 || mediaFindings)
      anyErrors = true;
    if (ErrorCount == 0 || CommandLine.Details)
      PrintSummaryReport();
    if (media)
      PrintMediaCheck();
    EndPrintJob();
    if (forPerson)
      EndPagesForPerson();
    if (diagnostics)
      EndFileDiagnostics();
    ReleaseRun();
  }
  if (diagnostics)
    EndDiagnostics();
  CloseReportPrinter();
  if (firstFailure != 0)
    return firstFailure;
  return static_cast<int>(anyErrors ? ExitStatus::ExitErrorsFound
                                    : ExitStatus::ExitSuccess);
}
