#include "lsp/LspCheck.h"

#include "app/Diagnostics.h"
#include "app/RunCheck.h"
#include "ini/IniFileName.h"
#include "lsp/LspMessages.h"
#include "media/MediaCheck.h"
#include "media/MediaSet.h"
#include "platform/Printer.h"

std::string ServerMediaDirectory;

namespace {

// The JSON the diagnostics writer hands on during one check.
std::string CheckJson;
std::string CheckName;

void TakeCheckJson(std::string_view text) {
  CheckJson += text;
}

void DiscardPages(std::string_view /*bytes*/) {}

std::int32_t IntegerOf(const Json& value) {
  return value.is_number_integer() ? value.get<std::int32_t>() : 0;
}

DocumentFinding FindingOf(const Json& error) {
  DocumentFinding finding;
  finding.Line = IntegerOf(Member(error, "line"));
  finding.WholeFile = Member(error, "wholeFile") == true;
  finding.Code = StringOf(Member(error, "code"));
  finding.Message = StringOf(Member(error, "message"));
  finding.Column = IntegerOf(Member(error, "column"));
  finding.EndColumn = IntegerOf(Member(error, "endColumn"));
  return finding;
}

// The set the document is checked against: the client's, or disk folders
// or images beside the document (a folder of plain files beside it is
// only the document's own folder, not a set).
bool ChooseMediaSet(const std::string& directory) {
  if (!ServerMediaDirectory.empty())
    return OpenMediaSet(ServerMediaDirectory).empty();
  if (directory.empty() || !OpenMediaSet(directory).empty())
    return false;
  return MediaSet.Layout == MediaLayout::DiskFolders ||
         MediaSet.Layout == MediaLayout::DiskImages;
}

void CheckAgainstMedia(const std::string& directory) {
  if (ChooseMediaSet(directory)) {
    RunMediaCheck();
    for (const MediaFinding& finding : MediaCheck.Findings)
      ReportExtraFinding({finding.Line, finding.Message, finding.Rule});
  }
  ResetMediaSet();
}

}  // namespace

void OpenServerPrinter() {
  OpenReportPrinterToProgram("-", DiscardPages);
}

std::vector<DocumentFinding> CheckFileBytes(std::string_view name,
                                            std::string_view bytes,
                                            const std::string& directory) {
  CheckJson.clear();
  CheckName = name;
  void (*output)(std::string_view) = WriteDiagnosticsOutput;
  WriteDiagnosticsOutput = TakeCheckJson;
  SetIniFile(name, name);
  BeginDiagnostics("json");
  // As batch mode does: the file's findings begin once it has been read.
  CheckObserver observer;
  observer.FileRead = [] { BeginFileDiagnostics(CheckName); };
  observer.Finding = WriteDiagnosticsFinding;
  RunCheckStepsOnText(bytes, observer);
  CheckAgainstMedia(directory);
  EndFileDiagnostics();
  EndDiagnostics();
  EndPrintJob();
  ReleaseRun();
  WriteDiagnosticsOutput = output;

  std::vector<DocumentFinding> findings;
  Json document = Json::parse(CheckJson, nullptr, false);
  if (!document.is_array() || document.empty())
    return findings;
  const Json& errors = Member(document[0], "errors");
  if (!errors.is_array())
    return findings;
  findings.reserve(errors.size());
  for (const Json& error : errors)
    findings.push_back(FindingOf(error));
  return findings;
}
