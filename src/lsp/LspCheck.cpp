#include "lsp/LspCheck.h"

#include <algorithm>

#include "app/RunCheck.h"
#include "check/CheckRules.h"
#include "check/ErrorReport.h"
#include "ini/IniFileName.h"
#include "media/MediaCheck.h"
#include "media/MediaSet.h"
#include "platform/Printer.h"
#include "util/CodePage437.h"

std::string ServerMediaDirectory;

namespace {

// The findings of the check that runs.
std::vector<DocumentFinding>* Collected = nullptr;

// A message as the JSON diagnostics carry it, in UTF-8: ASCII as it stands
// (control codes too), the upper half as its code page 437 glyph.
std::string MessageText(std::string_view message) {
  bool ascii = std::none_of(message.begin(), message.end(),
                            [](char c) { return (c & 0x80) != 0; });
  if (ascii)
    return std::string(message);
  std::string text;
  for (char c : message) {
    auto byte = static_cast<unsigned char>(c);
    text += byte < 0x80 ? std::string_view(&c, 1) : CodePage437GlyphUtf8(byte);
  }
  return text;
}

// Takes each finding as the JSON diagnostics writer is given it and puts it
// as that writer does: a finding about the file on line 1, its columns
// only where it has a place on its line.
void TakeFinding(const ErrorFinding& finding) {
  DocumentFinding& taken = Collected->emplace_back();
  taken.WholeFile = finding.Line == FileLevel;
  taken.Line = taken.WholeFile ? 1 : finding.Line;
  taken.Code = CheckRuleOf(finding.Rule).Code;
  taken.Message = MessageText(finding.Message);
  if (finding.Columns.Column != 0) {
    taken.Column = finding.Columns.Column;
    taken.EndColumn = finding.Columns.EndColumn;
  }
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
      TakeFinding({finding.Line, finding.Message, finding.Rule});
  }
  ResetMediaSet();
}

}  // namespace

void OpenServerPrinter() {
  OpenReportPrinterNowhere();
}

std::vector<DocumentFinding> CheckFileBytes(std::string_view name,
                                            std::string_view bytes,
                                            const std::string& directory) {
  std::vector<DocumentFinding> findings;
  Collected = &findings;
  SetIniFile(name, name);
  CheckObserver observer;
  observer.Finding = TakeFinding;
  RunCheckStepsOnText(bytes, observer);
  CheckAgainstMedia(directory);
  EndPrintJob();
  ReleaseRun();
  Collected = nullptr;
  return findings;
}
