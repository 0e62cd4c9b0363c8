#include "app/Diagnostics.h"

#include <cstddef>
#include <cstdint>

#include "app/DiagnosticsText.h"
#include "check/CheckRules.h"
#include "check/ErrorReport.h"
#include "ini/ReadIniFile.h"
#include "platform/IoFailure.h"

#ifndef INICHECK_VERSION
#define INICHECK_VERSION "0"
#endif

namespace {

// What is written goes out in pieces of about this size, so that the text
// of a file with millions of errors is never held at once.
constexpr std::size_t FlushSize = 64 * 1024;

struct DiagnosticsForm;

// One run of the writer: the form, the file whose findings are coming, and
// where the document stands.
struct DiagnosticsRun {
  const DiagnosticsForm* Form = nullptr;
  std::string Pending;        ///< Written, not yet handed to the output.
  std::string File;           ///< The file as tools know it.
  std::string SarifLocation;  ///< Its SARIF location, still open.
  bool FileOpened = false;    ///< JSON: the file's object has begun.
  bool FirstItem = true;      ///< No file object or result in the run yet.
  bool FirstFinding = true;   ///< No finding of this file yet.
  std::string Notifications;  ///< SARIF: the unreadable files, for the end.
};
DiagnosticsRun Run;

void FlushPending() {
  WriteDiagnosticsOutput(Run.Pending);
  Run.Pending.clear();
}

void Emit(std::string_view text) {
  Run.Pending += text;
  if (Run.Pending.size() >= FlushSize)
    FlushPending();
}

// Every finding is on a line, so that each editor lists it; one about the
// file as a whole is put on the first.
std::int32_t LineOf(const ErrorFinding& finding) {
  return finding.Line == FileLevel ? 1 : finding.Line;
}

void Nothing() {}
void NothingUnreadable(std::string_view /*message*/) {}

void AppendLine(const ErrorFinding& finding) {
  Run.Pending += std::to_string(LineOf(finding));
}

std::string_view CodeOf(const ErrorFinding& finding) {
  return CheckRuleOf(finding.Rule).Code;
}

// The code closes the line in brackets, where linters put theirs.
void GccFinding(const ErrorFinding& finding) {
  AppendGlyphName(Run.Pending, Run.File);
  Run.Pending += ':';
  AppendLine(finding);
  Run.Pending += ": error: ";
  AppendGlyphText(Run.Pending, finding.Message);
  Run.Pending += " [";
  Run.Pending += CodeOf(finding);
  Emit("]\n");
}

void GithubFinding(const ErrorFinding& finding) {
  Run.Pending += "::error file=";
  AppendGithubEscape(Run.Pending, Run.File, true, false);
  Run.Pending += ",line=";
  AppendLine(finding);
  Run.Pending += ",title=";
  Run.Pending += CodeOf(finding);
  Run.Pending += "::";
  AppendGithubEscape(Run.Pending, finding.Message, false, true);
  Emit("\n");
}

// JSON and JSON Lines share the file object; they differ in what stands
// between and after the objects.
struct JsonShape {
  std::string_view Begin, Between, After, End;
};
constexpr JsonShape JsonDocument = {"[\n", ",\n", "", "]\n"};
constexpr JsonShape JsonLines = {"", "", "\n", ""};

void BeginJsonItem(const JsonShape& shape) {
  if (!Run.FirstItem)
    Emit(shape.Between);
  Run.FirstItem = false;
}

// The counts that come first are known once the file is read, before its
// first finding; the error count follows the errors.
void OpenJsonFile(const JsonShape& shape) {
  if (Run.FileOpened)
    return;
  Run.FileOpened = true;
  BeginJsonItem(shape);
  Emit("{\"file\":" + JsonName(Run.File) +
       ",\"linesScanned\":" + std::to_string(LinesRead) + ",\"errors\":[");
}

void JsonFinding(const JsonShape& shape, const ErrorFinding& finding) {
  OpenJsonFile(shape);
  if (!Run.FirstFinding)
    Run.Pending += ',';
  Run.FirstFinding = false;
  Run.Pending += "{\"line\":";
  AppendLine(finding);
  if (finding.Line == FileLevel)
    Run.Pending += ",\"wholeFile\":true";
  Run.Pending += ",\"code\":\"";
  Run.Pending += CodeOf(finding);
  Run.Pending += "\",\"message\":";
  AppendJsonMessage(Run.Pending, finding.Message);
  Emit("}");
}

void JsonEndFile(const JsonShape& shape) {
  OpenJsonFile(shape);
  Emit("],\"errorCount\":" + std::to_string(ErrorCount) + "}");
  Emit(shape.After);
}

void JsonUnreadable(const JsonShape& shape, std::string_view message) {
  BeginJsonItem(shape);
  Emit("{\"file\":" + JsonName(Run.File) +
       ",\"readError\":" + JsonName(message) + "}");
  Emit(shape.After);
}

void JsonEnd(const JsonShape& shape) {
  if (!Run.FirstItem)
    Emit("\n");
  Emit(shape.End);
}

// The driver lists every rule, so that a result needs only its index.
void SarifBegin() {
  Emit(
      "{\"$schema\":\"https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/"
      "os/schemas/sarif-schema-2.1.0.json\",\"version\":\"2.1.0\","
      "\"runs\":[{\"tool\":{\"driver\":{\"name\":\"inicheck\","
      "\"version\":\"" INICHECK_VERSION "\",\"rules\":[\n");
  bool first = true;
  for (const CheckRuleRecord& rule : CheckRules()) {
    Run.Pending += first ? "" : ",\n";
    first = false;
    Run.Pending += "{\"id\":\"";
    Run.Pending += rule.Code;
    Run.Pending += "\",\"shortDescription\":{\"text\":";
    AppendJsonMessage(Run.Pending, rule.Message);
    Run.Pending += "},\"fullDescription\":{\"text\":";
    AppendJsonMessage(Run.Pending, rule.Meaning);
    Run.Pending += "},\"help\":{\"text\":";
    AppendJsonMessage(Run.Pending, rule.Fix);
    Run.Pending += "},\"defaultConfiguration\":{\"level\":\"error\"}}";
  }
  Emit("\n]}},\"results\":[\n");
}

void SarifFinding(const ErrorFinding& finding) {
  if (!Run.FirstItem)
    Emit(",\n");
  Run.FirstItem = false;
  Run.Pending += "{\"ruleId\":\"";
  Run.Pending += CodeOf(finding);
  Run.Pending += "\",\"ruleIndex\":";
  Run.Pending += std::to_string(static_cast<int>(finding.Rule));
  Run.Pending += ",\"level\":\"error\",\"message\":{\"text\":";
  AppendJsonMessage(Run.Pending, finding.Message);
  Run.Pending += "},\"locations\":[";
  Run.Pending += Run.SarifLocation;
  Run.Pending += ",\"region\":{\"startLine\":";
  AppendLine(finding);
  Run.Pending += "}}}]";
  if (finding.Line == FileLevel)
    Run.Pending += ",\"properties\":{\"wholeFile\":true}";
  Emit("}");
}

void SarifUnreadable(std::string_view message) {
  if (!Run.Notifications.empty())
    Run.Notifications += ",";
  Run.Notifications +=
      "{\"level\":\"error\",\"message\":{\"text\":" + JsonName(message) +
      "},\"locations\":[" + Run.SarifLocation + "}}]}";
}

void SarifEnd() {
  if (!Run.FirstItem)
    Emit("\n");
  Emit("],\"invocations\":[{\"executionSuccessful\":");
  Emit(Run.Notifications.empty() ? "true" : "false");
  if (!Run.Notifications.empty())
    Emit(",\"toolExecutionNotifications\":[" + Run.Notifications + "]");
  Emit("}]}]}\n");
}

// The forms --format= names besides "report": this table is the one list
// of them, for the command line and the writer alike.
struct DiagnosticsForm {
  std::string_view Name;
  void (*BeginRun)();
  void (*Finding)(const ErrorFinding& finding);
  void (*EndFile)();
  void (*Unreadable)(std::string_view message);
  void (*EndRun)();
};
constexpr DiagnosticsForm DiagnosticsForms[] = {
    {"gcc", Nothing, GccFinding, Nothing, NothingUnreadable, Nothing},
    {"github", Nothing, GithubFinding, Nothing, NothingUnreadable, Nothing},
    {"json", [] { Emit(JsonDocument.Begin); },
     [](const ErrorFinding& f) { JsonFinding(JsonDocument, f); },
     [] { JsonEndFile(JsonDocument); },
     [](std::string_view m) { JsonUnreadable(JsonDocument, m); },
     [] { JsonEnd(JsonDocument); }},
    {"jsonl", Nothing, [](const ErrorFinding& f) { JsonFinding(JsonLines, f); },
     [] { JsonEndFile(JsonLines); },
     [](std::string_view m) { JsonUnreadable(JsonLines, m); }, Nothing},
    {"sarif", SarifBegin, SarifFinding, Nothing, SarifUnreadable, SarifEnd},
};

const DiagnosticsForm* FindForm(std::string_view format) {
  for (const DiagnosticsForm& form : DiagnosticsForms) {
    if (form.Name == format)
      return &form;
  }
  return nullptr;
}

void StartFile(std::string_view name) {
  Run.File = name;
  Run.SarifLocation =
      "{\"physicalLocation\":{\"artifactLocation\":{\"uri\":\"" +
      UriReference(name) + "\"}";
  Run.FileOpened = false;
  Run.FirstFinding = true;
}

}  // namespace

void (*WriteDiagnosticsOutput)(std::string_view text) = WriteStandardOutput;

bool IsKnownFormat(std::string_view format) {
  return IsReportFormat(format) || FindForm(format) != nullptr;
}

bool IsReportFormat(std::string_view format) {
  return format == ReportFormat;
}

std::vector<std::string_view> DiagnosticsFormatNames() {
  std::vector<std::string_view> names;
  for (const DiagnosticsForm& form : DiagnosticsForms)
    names.push_back(form.Name);
  return names;
}

void BeginDiagnostics(std::string_view format) {
  Run = DiagnosticsRun();
  Run.Form = FindForm(format);
  Run.Form->BeginRun();
}

void BeginFileDiagnostics(std::string_view name) {
  StartFile(name);
}

void WriteDiagnosticsFinding(const ErrorFinding& finding) {
  Run.Form->Finding(finding);
}

void EndFileDiagnostics() {
  Run.Form->EndFile();
  FlushPending();
}

void ReportUnreadableFile(std::string_view name, std::string_view message) {
  StartFile(name);
  Run.Form->Unreadable(message);
  FlushPending();
}

void EndDiagnostics() {
  Run.Form->EndRun();
  FlushPending();
  Run = DiagnosticsRun();
}
