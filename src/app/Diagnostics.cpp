#include "app/Diagnostics.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/DiagnosticsText.h"
#include "check/CheckRules.h"
#include "check/ErrorReport.h"
#include "ini/LineList.h"
#include "ini/ReadIniFile.h"
#include "platform/IoFailure.h"
#include "platform/Paths.h"
#include "util/CodePage437.h"
#include "util/Strings.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifndef INICHECK_VERSION
#define INICHECK_VERSION "0"
#endif

namespace {

// What is written goes out in pieces of about this size, so that the text
// of a file with millions of errors is never held at once.
constexpr std::size_t FlushSize = 64 * 1024;

struct DiagnosticsForm;

// How often each rule and line text has been found in a file so far, by
// their hash: open addressing in a power-of-two table, so that a file of a
// million different lines costs no allocation per finding.
struct OccurrenceSlot {
  std::uint64_t Hash = 0;
  std::uint32_t Count = 0;  ///< 0: the slot is free.
};
struct OccurrenceTable {
  std::vector<OccurrenceSlot> Slots = std::vector<OccurrenceSlot>(64);
  std::size_t Used = 0;
};

std::size_t SlotOf(const std::vector<OccurrenceSlot>& slots,
                   std::uint64_t hash) {
  std::size_t mask = slots.size() - 1;
  std::size_t at = (hash ^ (hash >> 32)) & mask;
  while (slots[at].Count != 0 && slots[at].Hash != hash)
    at = (at + 1) & mask;
  return at;
}

// Counts one more of `hash` and returns how many there are now.
std::uint32_t CountOccurrence(OccurrenceTable& table, std::uint64_t hash) {
  std::size_t at = SlotOf(table.Slots, hash);
  if (table.Slots[at].Count == 0) {
    // Kept at most half full, so that a search ends soon.
    if (2 * (table.Used + 1) > table.Slots.size()) {
      std::vector<OccurrenceSlot> grown(2 * table.Slots.size());
      for (const OccurrenceSlot& slot : table.Slots) {
        if (slot.Count != 0)
          grown[SlotOf(grown, slot.Hash)] = slot;
      }
      table.Slots.swap(grown);
      at = SlotOf(table.Slots, hash);
    }
    ++table.Used;
    table.Slots[at].Hash = hash;
  }
  return ++table.Slots[at].Count;
}

// One run of the writer: the form, the file whose findings are coming, and
// where the document stands.
struct DiagnosticsRun {
  const DiagnosticsForm* Form = nullptr;
  /// Written, not yet handed to the output: its first PendingSize bytes.
  /// It keeps its size, so that room in it is never blanked first.
  std::string Pending;
  std::size_t PendingSize = 0;
  std::string File;           ///< The file as tools know it.
  std::string GccName;        ///< File as the gcc form writes it.
  std::string GithubName;     ///< File as a github property value.
  std::string SarifLocation;  ///< Its SARIF location, still open.
  /// SARIF: what stands between a result's message and its line number.
  std::string SarifResultMiddle;
  bool FileOpened = false;    ///< JSON: the file's object has begun.
  bool FirstItem = true;      ///< No file object or result in the run yet.
  bool FirstFinding = true;   ///< No finding of this file yet.
  std::string Notifications;  ///< SARIF: the unreadable files, for the end.
  /// SARIF: each rule's id, index and level as a result begins with them,
  /// up to its message text, by rule.
  std::vector<std::string> SarifRuleParts;
  std::vector<std::uint64_t> SarifRuleHashes;  ///< SARIF: by rule.
  /// SARIF: the working directory (empty when it cannot be read), which
  /// the URIs of files below it are relative to.
  std::string WorkingDirectory;
  /// SARIF: how often each rule and line text has been found in the file
  /// so far, for the fingerprint of the next.
  OccurrenceTable Occurrences;
  std::int64_t Findings = 0;      ///< Findings written in the run.
  std::int64_t FileFindings = 0;  ///< Of those, the current file's.
  std::int32_t Files = 0;         ///< Files ended, read or not.
  std::int32_t Unreadable = 0;    ///< Of those, the files not read.
  /// Findings of the file beside ErrorCount (ReportExtraFinding).
  std::int32_t ExtraFindings = 0;
};
DiagnosticsRun Run;

// The rules the diagnostics carry, from --select= and --ignore=; every rule
// unless a selection is given. It outlives the runs.
struct RuleSelection {
  bool Given = false;
  std::vector<std::string> Select, Ignore;
  std::array<bool, static_cast<std::size_t>(CheckRule::Count)> Enabled{};
};
RuleSelection Selection = [] {
  RuleSelection all;
  all.Enabled.fill(true);
  return all;
}();

bool IsEnabled(CheckRule rule) {
  return Selection.Enabled[static_cast<std::size_t>(rule)];
}

// The selectors as JSON strings, comma-separated.
std::string JsonSelectors(const std::vector<std::string>& selectors) {
  std::string out;
  for (const std::string& selector : selectors)
    out += (out.empty() ? "" : ",") + JsonName(selector);
  return "[" + out + "]";
}

void FlushPending() {
  WriteDiagnosticsOutput({Run.Pending.data(), Run.PendingSize});
  Run.PendingSize = 0;
}

// What is written is put straight into Pending: room for the most it can
// take, the parts put one after another, then its end kept.
char* PendingRoom(std::size_t most) {
  if (Run.PendingSize + most > Run.Pending.size()) {
    if (Run.PendingSize > 0)
      FlushPending();
    if (most > Run.Pending.size())
      Run.Pending.resize(std::max(most, 2 * FlushSize));
  }
  return Run.Pending.data() + Run.PendingSize;
}

void PendingPut(const char* end) {
  Run.PendingSize = static_cast<std::size_t>(end - Run.Pending.data());
  if (Run.PendingSize >= FlushSize)
    FlushPending();
}

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

void Emit(std::string_view text) {
  PendingPut(Put(PendingRoom(text.size()), text));
}

// Every finding is on a line, so that each editor lists it; one about the
// file as a whole is put on the first.
std::int32_t LineOf(const ErrorFinding& finding) {
  return finding.Line == FileLevel ? 1 : finding.Line;
}

void Nothing() {}
void NothingUnreadable(std::string_view /*message*/) {}

std::string_view CodeOf(const ErrorFinding& finding) {
  return CheckRuleOf(finding.Rule).Code;
}

// Room for the short parts that go with a finding (a line number, its code,
// the words around them).
constexpr std::size_t FixedRoom = 256;

// The digits of 0 to 999, four bytes to an entry: as a number begins (no
// leading zeros, the length in the fourth byte) and as its last three
// digits go (always three). A finding's numbers (lines, columns,
// occurrences) are mostly below a million: a lookup or two, no loop.
struct ThreeDigits {
  std::array<char, 4000> Leading{}, Padded{};
  constexpr ThreeDigits() {
    for (std::size_t n = 0; n < 1000; ++n) {
      const char digits[3] = {static_cast<char>('0' + n / 100),
                              static_cast<char>('0' + n / 10 % 10),
                              static_cast<char>('0' + n % 10)};
      const std::size_t length = n >= 100 ? 3 : n >= 10 ? 2 : 1;
      for (std::size_t i = 0; i < 3; ++i) {
        Padded[4 * n + i] = digits[i];
        if (i < length)
          Leading[4 * n + i] = digits[3 - length + i];
      }
      Leading[4 * n + 3] = static_cast<char>(length);
    }
  }
};
constexpr ThreeDigits Digits;

// Writes `n` in decimal and returns the end; up to three bytes after it
// may be written too, as room for any finding has them.
char* PutNumber(char* out, std::uint32_t n) {
  if (n >= 1000000)
    return std::to_chars(out, out + 10, n).ptr;
  if (n < 1000) {
    std::memcpy(out, Digits.Leading.data() + 4 * n, 4);
    return out + Digits.Leading[4 * n + 3];
  }
  const std::uint32_t high = n / 1000;
  std::memcpy(out, Digits.Leading.data() + 4 * high, 4);
  out += Digits.Leading[4 * high + 3];
  std::memcpy(out, Digits.Padded.data() + 4 * (n - 1000 * high), 4);
  return out + 3;
}

char* PutLine(char* out, const ErrorFinding& finding) {
  return PutNumber(out, static_cast<std::uint32_t>(LineOf(finding)));
}

// Whether the finding has a place on its line, and so a column in each form.
bool HasColumns(const ErrorFinding& finding) {
  return finding.Columns.Column != 0;
}

// Puts `first`, the column, `second` and the end column, the parts of the
// forms that name both.
char* PutColumns(char* out, const ErrorFinding& finding, std::string_view first,
                 std::string_view second) {
  out = PutNumber(Put(out, first),
                  static_cast<std::uint32_t>(finding.Columns.Column));
  return PutNumber(Put(out, second),
                   static_cast<std::uint32_t>(finding.Columns.EndColumn));
}

// The code closes the line in brackets, where linters put theirs; the
// column follows the line where the finding has one.
void GccFinding(const ErrorFinding& finding) {
  char* at = PendingRoom(Run.GccName.size() +
                         GlyphTextRoom(finding.Message.size()) + FixedRoom);
  at = Put(at, Run.GccName);
  *at++ = ':';
  at = PutLine(at, finding);
  if (HasColumns(finding))
    at = PutNumber(Put(at, ":"),
                   static_cast<std::uint32_t>(finding.Columns.Column));
  at = Put(at, ": error: ");
  at = PutGlyphText(at, finding.Message);
  at = Put(at, " [");
  at = Put(at, CodeOf(finding));
  PendingPut(Put(at, "]\n"));
}

void GithubFinding(const ErrorFinding& finding) {
  char* at = PendingRoom(Run.GithubName.size() +
                         GlyphTextRoom(finding.Message.size()) + FixedRoom);
  at = Put(at, "::error file=");
  at = Put(at, Run.GithubName);
  at = Put(at, ",line=");
  at = PutLine(at, finding);
  if (HasColumns(finding))
    at = PutColumns(at, finding, ",col=", ",endColumn=");
  at = Put(at, ",title=");
  at = Put(at, CodeOf(finding));
  at = Put(at, "::");
  at = PutGithubMessage(at, finding.Message);
  PendingPut(Put(at, "\n"));
}

// After the annotations, which a runner shows only the first few of, the
// totals of the run in one notice.
void GithubEnd() {
  Emit("::notice title=inicheck totals::findings " +
       std::to_string(Run.Findings) + ", files " + std::to_string(Run.Files) +
       ", files unreadable " + std::to_string(Run.Unreadable) + "\n");
}

// JSON and JSON Lines share the file object; they differ in what stands
// between and after the objects.
struct JsonShape {
  std::string_view Begin, Between, After, End;
};
constexpr JsonShape JsonDocument = {"[\n", ",\n", "", "]\n"};
constexpr JsonShape JsonLines = {"", "", "\n", ""};

// A file's object begins with its name and, when rules were selected, the
// selection in force.
std::string JsonFileStart() {
  std::string start = "{\"file\":" + JsonName(Run.File);
  if (Selection.Given) {
    start += ",\"select\":" + JsonSelectors(Selection.Select) +
             ",\"ignore\":" + JsonSelectors(Selection.Ignore);
  }
  return start;
}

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
  Emit(JsonFileStart() + ",\"linesScanned\":" + std::to_string(LinesRead) +
       ",\"errors\":[");
}

void JsonFinding(const JsonShape& shape, const ErrorFinding& finding) {
  OpenJsonFile(shape);
  char* at = PendingRoom(JsonMessageRoom(finding.Message.size()) + FixedRoom);
  if (!Run.FirstFinding)
    *at++ = ',';
  Run.FirstFinding = false;
  at = Put(at, "{\"line\":");
  at = PutLine(at, finding);
  if (HasColumns(finding))
    at = PutColumns(at, finding, ",\"column\":", ",\"endColumn\":");
  if (finding.Line == FileLevel)
    at = Put(at, ",\"wholeFile\":true");
  at = Put(at, ",\"code\":\"");
  at = Put(at, CodeOf(finding));
  at = Put(at, "\",\"message\":");
  at = PutJsonMessage(at, finding.Message);
  PendingPut(Put(at, "}"));
}

void JsonEndFile(const JsonShape& shape) {
  OpenJsonFile(shape);
  // With a selection the count is that of the errors listed.
  Emit("],\"errorCount\":" +
       std::to_string(Selection.Given ? Run.FileFindings
                                      : ErrorCount + Run.ExtraFindings) +
       "}");
  Emit(shape.After);
}

void JsonUnreadable(const JsonShape& shape, std::string_view message) {
  BeginJsonItem(shape);
  Emit(JsonFileStart() + ",\"readError\":" + JsonName(message) + "}");
  Emit(shape.After);
}

void JsonEnd(const JsonShape& shape) {
  if (!Run.FirstItem)
    Emit("\n");
  Emit(shape.End);
}

#if !defined(__SSE2__)
// The two hex digits of each byte, for the fingerprints.
struct HexPairs {
  std::array<char, 512> Digits{};
  constexpr HexPairs() {
    constexpr char Hex[] = "0123456789abcdef";
    for (std::size_t byte = 0; byte < 256; ++byte) {
      Digits[2 * byte] = Hex[byte >> 4];
      Digits[2 * byte + 1] = Hex[byte & 0xF];
    }
  }
};
constexpr HexPairs HexDigits;
#endif

// The sixteen lower-case hex digits of `value`, most significant first.
char* PutHex(char* out, std::uint64_t value) {
#if defined(__SSE2__)
  // Each byte's two nibbles side by side, then each nibble its digit.
  const __m128i bytes =
      _mm_set_epi64x(0, static_cast<long long>(__builtin_bswap64(value)));
  const __m128i low = _mm_set1_epi8(0x0F);
  const __m128i nibbles = _mm_unpacklo_epi8(
      _mm_and_si128(_mm_srli_epi16(bytes, 4), low), _mm_and_si128(bytes, low));
  const __m128i letters = _mm_and_si128(
      _mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8('a' - '0' - 10));
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(out),
      _mm_add_epi8(_mm_add_epi8(nibbles, _mm_set1_epi8('0')), letters));
  return out + 16;
#else
  for (int shift = 56; shift >= 0; shift -= 8) {
    std::memcpy(out, HexDigits.Digits.data() + 2 * ((value >> shift) & 0xFF),
                2);
    out += 2;
  }
  return out;
#endif
}

// FNV-1a, 64 bits: a hash that stays the same from release to release.
constexpr std::uint64_t FnvOffset = 0xcbf29ce484222325;
std::uint64_t HashBytes(std::uint64_t hash, std::string_view bytes) {
  for (char c : bytes) {
    hash ^= UpperCaseChar(static_cast<unsigned char>(c));
    hash *= 0x100000001b3;
  }
  return hash;
}

// The driver lists every rule, so that a result needs only its index.
void SarifBegin() {
  Emit(
      "{\"$schema\":\"https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/"
      "os/schemas/sarif-schema-2.1.0.json\",\"version\":\"2.1.0\","
      "\"runs\":[{\"tool\":{\"driver\":{\"name\":\"inicheck\","
      "\"version\":\"" INICHECK_VERSION "\",\"rules\":[\n");
  std::string rules;
  bool first = true;
  for (const CheckRuleRecord& rule : CheckRules()) {
    // The hash of the code, which each of its fingerprints starts from.
    Run.SarifRuleHashes.push_back(HashBytes(FnvOffset, rule.Code) ^ 0xFF);
    Run.SarifRuleParts.push_back(
        "{\"ruleId\":\"" + std::string(rule.Code) +
        "\",\"ruleIndex\":" + std::to_string(Run.SarifRuleParts.size()) +
        ",\"level\":\"error\",\"message\":{\"text\":");
    rules += first ? "" : ",\n";
    first = false;
    rules += "{\"id\":\"";
    rules += rule.Code;
    rules += "\",\"name\":\"";
    rules += CheckRuleName(rule.Rule);
    rules += "\",\"shortDescription\":{\"text\":";
    AppendJsonMessage(rules, rule.Message);
    rules += "},\"fullDescription\":{\"text\":";
    AppendJsonMessage(rules, rule.Meaning);
    rules += "},\"help\":{\"text\":";
    AppendJsonMessage(rules, rule.Fix);
    rules += "},\"defaultConfiguration\":{\"level\":\"error\"}}";
  }
  Emit(rules);
  Emit("\n]}},\"results\":[\n");
}

// What code scanning follows a result by from one commit to the next: the
// rule, the text of its line (ignoring case, which a check may change in
// place) and which occurrence of that pair in the file it is, so a finding
// keeps its fingerprint when other lines are added, removed or changed.
char* PutFingerprint(char* out, const ErrorFinding& finding) {
  std::string_view text;
  if (finding.Line != FileLevel &&
      static_cast<std::size_t>(finding.Line) <= LineCount())
    text = LineText(static_cast<std::size_t>(finding.Line) - 1);
  std::uint64_t hash = HashBytes(
      Run.SarifRuleHashes[static_cast<std::size_t>(finding.Rule)], text);
  std::uint32_t occurrence = CountOccurrence(Run.Occurrences, hash);
  out = PutHex(out, hash);
  *out++ = ':';
  return PutNumber(out, occurrence);
}

void SarifFinding(const ErrorFinding& finding) {
  char* at = PendingRoom(Run.SarifResultMiddle.size() +
                         JsonMessageRoom(finding.Message.size()) + FixedRoom);
  if (!Run.FirstItem)
    at = Put(at, ",\n");
  Run.FirstItem = false;
  at = Put(at, Run.SarifRuleParts[static_cast<std::size_t>(finding.Rule)]);
  at = PutJsonMessage(at, finding.Message);
  at = Put(at, Run.SarifResultMiddle);
  at = PutLine(at, finding);
  if (HasColumns(finding))
    at = PutColumns(at, finding, ",\"startColumn\":", ",\"endColumn\":");
  at = Put(at, "}}}],\"partialFingerprints\":{\"inicheck/v1\":\"");
  at = PutFingerprint(at, finding);
  at = Put(at, "\"}");
  if (finding.Line == FileLevel)
    at = Put(at, ",\"properties\":{\"wholeFile\":true}");
  PendingPut(Put(at, "}"));
}

void SarifUnreadable(std::string_view message) {
  if (!Run.Notifications.empty())
    Run.Notifications += ",";
  Run.Notifications +=
      "{\"level\":\"error\",\"message\":{\"text\":" + JsonName(message) +
      "},\"locations\":[" + Run.SarifLocation + "}}]}";
}

// The rules left out by --select= and --ignore=, as this run's overrides of
// their configuration.
void SarifRuleOverrides() {
  std::string overrides;
  for (const CheckRuleRecord& rule : CheckRules()) {
    if (IsEnabled(rule.Rule))
      continue;
    overrides += overrides.empty() ? "" : ",";
    overrides += "{\"descriptor\":{\"id\":\"" + std::string(rule.Code) +
                 "\",\"index\":" + std::to_string(static_cast<int>(rule.Rule)) +
                 "},\"configuration\":{\"enabled\":false}}";
  }
  Emit(",\"ruleConfigurationOverrides\":[" + overrides + "]");
}

// The working directory as the base of the relative URIs, a directory URI.
std::string WorkingDirectoryUri() {
  const std::string& cwd = Run.WorkingDirectory;
  return UriReference(cwd.back() == '/' ? cwd : cwd + "/");
}

void SarifEnd() {
  if (!Run.FirstItem)
    Emit("\n");
  Emit("]");
  if (!Run.WorkingDirectory.empty()) {
    Emit(",\"originalUriBaseIds\":{\"%SRCROOT%\":{\"uri\":\"" +
         WorkingDirectoryUri() + "\"}}");
  }
  Emit(",\"invocations\":[{");
  if (!Run.WorkingDirectory.empty())
    Emit("\"workingDirectory\":{\"uri\":\"" + WorkingDirectoryUri() + "\"},");
  Emit("\"executionSuccessful\":");
  Emit(Run.Notifications.empty() ? "true" : "false");
  if (!Run.Notifications.empty())
    Emit(",\"toolExecutionNotifications\":[" + Run.Notifications + "]");
  if (Selection.Given)
    SarifRuleOverrides();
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
    {"github", Nothing, GithubFinding, Nothing, NothingUnreadable, GithubEnd},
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

// A file below the working directory by its path from there, ".", ".." and
// repeated "/" resolved by name, so that every way of naming it gives one
// URI; any other as an absolute "file:" URI.
std::string SarifArtifact(std::string_view name) {
  const std::string& cwd = Run.WorkingDirectory;
  if (cwd.empty())
    return "{\"uri\":\"" + UriReference(name) + "\"}";
  std::string full = JoinPath(cwd, name);
  std::string below = NameBelow(full, cwd);
  if (below == full)
    return "{\"uri\":\"" + UriReference(full) + "\"}";
  return "{\"uri\":\"" + UriReference(below) +
         "\",\"uriBaseId\":\"%SRCROOT%\"}";
}

void StartFile(std::string_view name) {
  Run.File = name;
  // Escaped once, not for each of the file's findings.
  Run.GccName.clear();
  AppendGlyphName(Run.GccName, name);
  // A name's control codes would reach the runner's log as they are.
  Run.GithubName.clear();
  AppendGithubEscape(Run.GithubName, Run.GccName, true, false);
  Run.SarifLocation =
      "{\"physicalLocation\":{\"artifactLocation\":" + SarifArtifact(name);
  Run.SarifResultMiddle =
      "},\"locations\":[" + Run.SarifLocation + ",\"region\":{\"startLine\":";
  Run.Occurrences = OccurrenceTable();
  Run.FileOpened = false;
  Run.FirstFinding = true;
  Run.FileFindings = 0;
  Run.ExtraFindings = 0;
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
  if (Run.Form->Name == "sarif")
    Run.WorkingDirectory = CurrentDirectory();
  Run.Form->BeginRun();
}

void BeginFileDiagnostics(std::string_view name) {
  StartFile(name);
}

void SelectRules(const std::vector<std::string>& select,
                 const std::vector<std::string>& ignore) {
  Selection.Given = true;
  Selection.Select = select;
  Selection.Ignore = ignore;
  auto matches = [](std::string_view code,
                    const std::vector<std::string>& selectors) {
    return std::any_of(selectors.begin(), selectors.end(),
                       [code](const std::string& selector) {
                         return CodeMatchesSelector(code, selector);
                       });
  };
  for (const CheckRuleRecord& rule : CheckRules()) {
    // --ignore= wins over --select=.
    Selection.Enabled[static_cast<std::size_t>(rule.Rule)] =
        (select.empty() || matches(rule.Code, select)) &&
        !matches(rule.Code, ignore);
  }
}

void SelectAllRules() {
  Selection = RuleSelection();
  Selection.Enabled.fill(true);
}

std::int64_t FileFindingCount() {
  return Run.FileFindings;
}

void WriteDiagnosticsFinding(const ErrorFinding& finding) {
  if (!IsEnabled(finding.Rule))
    return;
  ++Run.Findings;
  ++Run.FileFindings;
  Run.Form->Finding(finding);
}

void ReportExtraFinding(const ErrorFinding& finding) {
  ++Run.ExtraFindings;
  WriteDiagnosticsFinding(finding);
}

void EndFileDiagnostics() {
  ++Run.Files;
  Run.Form->EndFile();
  FlushPending();
}

void ReportUnreadableFile(std::string_view name, std::string_view message) {
  ++Run.Files;
  ++Run.Unreadable;
  StartFile(name);
  Run.Form->Unreadable(message);
  FlushPending();
}

void EndDiagnostics() {
  Run.Form->EndRun();
  FlushPending();
  Run = DiagnosticsRun();
}
