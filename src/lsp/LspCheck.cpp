#include "lsp/LspCheck.h"

#include <climits>
#include <cstdint>
#include <utility>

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

std::int32_t Int32Of(std::int64_t value) {
  return value >= 0 && value <= INT32_MAX ? static_cast<std::int32_t>(value)
                                          : 0;
}

// Reads the findings out of the JSON as it is parsed, without building the
// document: a file may have a million. The JSON is [{..."errors":[{...},
// ...]...}]: a finding's members are at depth 4, inside the "errors" array
// at depth 3. The methods have the names the parser calls.
struct FindingsReader {
  std::vector<DocumentFinding>* Findings = nullptr;
  int Depth = 0;          ///< Objects and arrays open.
  bool InErrors = false;  ///< In the file object's "errors" array.
  std::string Key;        ///< The member whose value comes next.

  bool InFinding() const { return InErrors && Depth == 4; }
  void Integer(std::int64_t value) {
    if (!InFinding())
      return;
    if (Key == "line")
      Findings->back().Line = Int32Of(value);
    else if (Key == "column")
      Findings->back().Column = Int32Of(value);
    else if (Key == "endColumn")
      Findings->back().EndColumn = Int32Of(value);
  }
  // NOLINTBEGIN(readability-identifier-naming)
  bool null() { return true; }
  bool boolean(bool value) {
    if (InFinding() && Key == "wholeFile")
      Findings->back().WholeFile = value;
    return true;
  }
  bool number_integer(Json::number_integer_t value) {
    Integer(value);
    return true;
  }
  bool number_unsigned(Json::number_unsigned_t value) {
    Integer(value > INT32_MAX ? -1 : static_cast<std::int64_t>(value));
    return true;
  }
  bool number_float(Json::number_float_t /*value*/,
                    const Json::string_t& /*text*/) {
    return true;
  }
  bool string(Json::string_t& value) {
    if (InFinding() && Key == "code")
      Findings->back().Code = std::move(value);
    else if (InFinding() && Key == "message")
      Findings->back().Message = std::move(value);
    return true;
  }
  bool binary(Json::binary_t& /*value*/) { return true; }
  bool start_object(std::size_t /*size*/) {
    ++Depth;
    if (InFinding())
      Findings->emplace_back();
    return true;
  }
  bool key(Json::string_t& name) {
    Key = std::move(name);
    return true;
  }
  bool end_object() {
    --Depth;
    return true;
  }
  bool start_array(std::size_t /*size*/) {
    ++Depth;
    if (Depth == 3)
      InErrors = Key == "errors";
    return true;
  }
  bool end_array() {
    if (Depth == 3)
      InErrors = false;
    --Depth;
    return true;
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& /*error*/) {
    return false;
  }
  // NOLINTEND(readability-identifier-naming)
};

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
  FindingsReader reader;
  reader.Findings = &findings;
  Json::sax_parse(CheckJson, &reader);
  return findings;
}
