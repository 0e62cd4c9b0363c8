#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "app/Diagnostics.h"
#include "app/RunCheck.h"
#include "check/CheckRules.h"
#include "check/ErrorReport.h"
#include "ini/ReadIniFile.h"
#include "util/CodePage437.h"

// Every field of every machine format, for each kind of finding: a reader
// (an editor, a CI annotation, code scanning) loses track of a finding when
// a field goes missing or moves by one, though the document still parses
// and validates. So each document is compared whole, field by field.

namespace {

using nlohmann::json;

std::string Written;

// The file checked: line 4 gives a finding its column, lines 6 and 7 are
// the same text, so their findings of one rule differ only by occurrence.
constexpr std::string_view CheckedText =
    "[TYPE]\r\nx\r\n[SIZE]\r\n1,200\r\n[HFILES]\r\n1,A.EXE\r\n1,A.EXE\r\n";

// One kind of finding each: on a line without a column, on a line with
// one, about the whole file, and two of the media check (beside the INI
// check's, after them).
struct PlantedFinding {
  ErrorFinding Finding;
  bool Media;
};
const PlantedFinding Findings[] = {
    {{2, "The TYPE of installation MUST be H or F. Error in line 2.",
      CheckRule::TypeNotHOrF},
     false},
    {{4, "The size can not have COMMAS.", CheckRule::SizeHasCommas, {2, 3}},
     false},
    {{FileLevel, "The heading [TITLE] is missing. It is a required heading.",
      CheckRule::MissingHeading},
     false},
    {{6, "A.EXE is not on distribution disk 1.", CheckRule::MediaFileMissing},
     true},
    {{7, "A.EXE is not on distribution disk 1.", CheckRule::MediaFileMissing},
     true},
};

enum class Scene {
  EveryKind,  ///< dir/SETUP.INI with every finding, then GONE.INI unread.
  Clean,      ///< OK.INI, read, without a finding.
};

// A run of the writer as batch mode drives it over the files of `scene`;
// returns what it wrote.
std::string Diagnose(std::string_view format, Scene scene) {
  ReportCapture pages;
  Written.clear();
  auto* output = WriteDiagnosticsOutput;
  WriteDiagnosticsOutput = [](std::string_view text) { Written += text; };
  BeginDiagnostics(format);
  ReleaseRun();
  if (scene == Scene::Clean) {
    ReadIniText("[TYPE]\r\nH\r\n");
    BeginFileDiagnostics("OK.INI");
    EndFileDiagnostics();
  } else {
    ReadIniText(CheckedText);
    BeginFileDiagnostics("dir/SETUP.INI");
    ErrorSink = WriteDiagnosticsFinding;
    for (const PlantedFinding& planted : Findings) {
      const ErrorFinding& f = planted.Finding;
      if (!planted.Media)
        ReportErrorAt(f.Rule, f.Message, f.Line, f.Columns);
    }
    ErrorSink = nullptr;
    for (const PlantedFinding& planted : Findings) {
      if (planted.Media)
        ReportExtraFinding(planted.Finding);
    }
    EndFileDiagnostics();
    ReleaseRun();
    ReportUnreadableFile("GONE.INI",
                         "INI file GONE.INI: No such file or directory");
  }
  EndDiagnostics();
  WriteDiagnosticsOutput = output;
  ReleaseRun();
  return Written;
}

// The lines of `text`, each without its newline; the text must end in one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos;
       end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_EQ(text.size(), start) << "text after the last newline";
  return lines;
}

// What a JSON string of code page 437 text reads as: the upper half as the
// characters of its glyphs.
std::string Cp437AsUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      AppendUtf8(out, CodePage437Glyph(byte));
    }
  }
  return out;
}

// The findings of dir/SETUP.INI as both JSON forms list them.
json JsonErrors() {
  return json::array({
      {{"line", 2},
       {"code", "INI205"},
       {"message",
        "The TYPE of installation MUST be H or F. Error in line 2."}},
      {{"line", 4},
       {"column", 2},
       {"endColumn", 3},
       {"code", "INI207"},
       {"message", "The size can not have COMMAS."}},
      {{"line", 1},
       {"wholeFile", true},
       {"code", "INI101"},
       {"message",
        "The heading [TITLE] is missing. It is a required heading."}},
      {{"line", 6},
       {"code", "INI1001"},
       {"message", "A.EXE is not on distribution disk 1."}},
      {{"line", 7},
       {"code", "INI1001"},
       {"message", "A.EXE is not on distribution disk 1."}},
  });
}

// The JSON objects of a scene's files, in file order.
json JsonFiles(Scene scene) {
  if (scene == Scene::Clean) {
    return json::array({{{"file", "OK.INI"},
                         {"linesScanned", 2},
                         {"errors", json::array()},
                         {"errorCount", 0}}});
  }
  return json::array({
      {{"file", "dir/SETUP.INI"},
       {"linesScanned", 7},
       {"errors", JsonErrors()},
       // The media findings count beside the INI check's three.
       {"errorCount", 5}},
      {{"file", "GONE.INI"},
       {"readError", "INI file GONE.INI: No such file or directory"}},
  });
}

// The working directory as the base URI SARIF names: a directory URI, each
// byte outside the unreserved characters and "/" percent-encoded.
std::string WorkingDirectoryUri() {
  std::string cwd(4096, '\0');
  EXPECT_NE(nullptr, getcwd(cwd.data(), cwd.size()));
  cwd.resize(cwd.find('\0'));
  if (cwd.back() != '/')
    cwd += '/';
  constexpr std::string_view Kept =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~/";
  std::string uri = "file://";
  for (char c : cwd) {
    if (Kept.find(c) != std::string_view::npos) {
      uri += c;
    } else {
      constexpr char Hex[] = "0123456789ABCDEF";
      auto byte = static_cast<unsigned char>(c);
      uri += {'%', Hex[byte >> 4], Hex[byte & 0xF]};
    }
  }
  return uri;
}

json SarifLocation(std::string_view uri, const json& region) {
  json physical = {
      {"artifactLocation", {{"uri", uri}, {"uriBaseId", "%SRCROOT%"}}}};
  if (!region.is_null())
    physical["region"] = region;
  return json::array({{{"physicalLocation", physical}}});
}

// One result. The fingerprints are pinned as they stand: code scanning
// matches a result with last run's by them, so they must never change.
json SarifResult(std::string_view code, int ruleIndex, std::string_view message,
                 const json& region, std::string_view fingerprint) {
  return {{"ruleId", code},
          {"ruleIndex", ruleIndex},
          {"level", "error"},
          {"message", {{"text", message}}},
          {"locations", SarifLocation("dir/SETUP.INI", region)},
          {"partialFingerprints", {{"inicheck/v1", fingerprint}}}};
}

json SarifResults(Scene scene) {
  if (scene == Scene::Clean)
    return json::array();
  json wholeFile = SarifResult(
      "INI101", 0, "The heading [TITLE] is missing. It is a required heading.",
      {{"startLine", 1}}, "746f9892ad7c0780:1");
  wholeFile["properties"] = {{"wholeFile", true}};
  return json::array({
      SarifResult("INI205", 11,
                  "The TYPE of installation MUST be H or F. Error in line 2.",
                  {{"startLine", 2}}, "0b91bb5492adf48b:1"),
      SarifResult("INI207", 13, "The size can not have COMMAS.",
                  {{"startLine", 4}, {"startColumn", 2}, {"endColumn", 3}},
                  "5d5cd7820f6296d8:1"),
      wholeFile,
      SarifResult("INI1001", 55, "A.EXE is not on distribution disk 1.",
                  {{"startLine", 6}}, "4c93f2fd3f044b22:1"),
      SarifResult("INI1001", 55, "A.EXE is not on distribution disk 1.",
                  {{"startLine", 7}}, "4c93f2fd3f044b22:2"),
  });
}

json SarifRules() {
  json rules = json::array();
  for (const CheckRuleRecord& rule : CheckRules()) {
    rules.push_back(
        {{"id", rule.Code},
         {"name", CheckRuleName(rule.Rule)},
         {"shortDescription", {{"text", Cp437AsUtf8(rule.Message)}}},
         {"fullDescription", {{"text", Cp437AsUtf8(rule.Meaning)}}},
         {"help", {{"text", Cp437AsUtf8(rule.Fix)}}},
         {"defaultConfiguration", {{"level", "error"}}}});
  }
  // The names of the rules found, as written, so a name put on another
  // rule shows too.
  rules[0]["name"] = "MissingHeading";
  rules[11]["name"] = "TypeNotHOrF";
  rules[13]["name"] = "SizeHasCommas";
  rules[55]["name"] = "MediaFileMissing";
  return rules;
}

json SarifDocument(Scene scene) {
  const std::string base = WorkingDirectoryUri();
  json invocation = {{"workingDirectory", {{"uri", base}}},
                     {"executionSuccessful", scene == Scene::Clean}};
  if (scene == Scene::EveryKind) {
    invocation["toolExecutionNotifications"] = json::array(
        {{{"level", "error"},
          {"message",
           {{"text", "INI file GONE.INI: No such file or directory"}}},
          {"locations", SarifLocation("GONE.INI", json())}}});
  }
  return {{"$schema",
           "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/"
           "schemas/sarif-schema-2.1.0.json"},
          {"version", "2.1.0"},
          {"runs", json::array({{
                       {"tool",
                        {{"driver",
                          {{"name", "inicheck"},
                           {"version", INICHECK_VERSION},
                           {"rules", SarifRules()}}}}},
                       {"results", SarifResults(scene)},
                       {"originalUriBaseIds", {{"%SRCROOT%", {{"uri", base}}}}},
                       {"invocations", json::array({invocation})},
                   }})}};
}

// The line forms, whole lines: each field in its place.
std::vector<std::string> GccLines(Scene scene) {
  if (scene == Scene::Clean)
    return {};
  return {
      "dir/SETUP.INI:2: error: The TYPE of installation MUST be H or F. Error "
      "in line 2. [INI205]",
      "dir/SETUP.INI:4:2: error: The size can not have COMMAS. [INI207]",
      "dir/SETUP.INI:1: error: The heading [TITLE] is missing. It is a "
      "required heading. [INI101]",
      "dir/SETUP.INI:6: error: A.EXE is not on distribution disk 1. [INI1001]",
      "dir/SETUP.INI:7: error: A.EXE is not on distribution disk 1. [INI1001]",
  };
}

std::vector<std::string> GithubLines(Scene scene) {
  if (scene == Scene::Clean) {
    return {
        "::notice title=inicheck totals::findings 0, files 1, files "
        "unreadable 0"};
  }
  return {
      "::error file=dir/SETUP.INI,line=2,title=INI205::The TYPE of "
      "installation MUST be H or F. Error in line 2.",
      "::error file=dir/SETUP.INI,line=4,col=2,endColumn=3,title=INI207::The "
      "size can not have COMMAS.",
      "::error file=dir/SETUP.INI,line=1,title=INI101::The heading [TITLE] is "
      "missing. It is a required heading.",
      "::error file=dir/SETUP.INI,line=6,title=INI1001::A.EXE is not on "
      "distribution disk 1.",
      "::error file=dir/SETUP.INI,line=7,title=INI1001::A.EXE is not on "
      "distribution disk 1.",
      "::notice title=inicheck totals::findings 5, files 2, files unreadable "
      "1",
  };
}

// Parses each line of `text` as one JSON value.
json ParseLines(const std::string& text) {
  json values = json::array();
  for (const std::string& line : Lines(text))
    values.push_back(json::parse(line, nullptr, false));
  return values;
}

}  // namespace

TEST(DiagnosticsFields, EveryFormatGivesEachFieldOfEachKindOfFinding) {
  struct Case {
    const char* Format;
    Scene Files;
  };
  const Case cases[] = {
      {"gcc", Scene::EveryKind},    {"gcc", Scene::Clean},
      {"github", Scene::EveryKind}, {"github", Scene::Clean},
      {"json", Scene::EveryKind},   {"json", Scene::Clean},
      {"jsonl", Scene::EveryKind},  {"jsonl", Scene::Clean},
      {"sarif", Scene::EveryKind},  {"sarif", Scene::Clean},
  };
  for (const Case& c : cases) {
    const std::string format = c.Format;
    const std::string out = Diagnose(format, c.Files);
    const std::string where =
        format + (c.Files == Scene::Clean ? ", clean file" : ", every kind");
    if (format == "gcc") {
      EXPECT_EQ(GccLines(c.Files), Lines(out)) << where;
    } else if (format == "github") {
      EXPECT_EQ(GithubLines(c.Files), Lines(out)) << where;
    } else if (format == "jsonl") {
      // One object a line, nothing else on it.
      EXPECT_EQ(JsonFiles(c.Files), ParseLines(out)) << where << "\n" << out;
    } else {
      const json want =
          format == "json" ? JsonFiles(c.Files) : SarifDocument(c.Files);
      const json got = json::parse(out, nullptr, false);
      ASSERT_FALSE(got.is_discarded()) << where << "\n" << out;
      // The difference, when there is one, names the fields that differ.
      EXPECT_EQ(json::array(), json::diff(want, got)) << where;
    }
  }
}
