#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/Diagnostics.h"
#include "app/RunCheck.h"
#include "check/ErrorReport.h"
#include "ini/ReadIniFile.h"
#include "platform/ScratchDir.h"
#include "util/CodePage437.h"

namespace {

std::string Written;

struct FileFindings {
  std::string Name;
  std::int32_t LinesRead;
  std::vector<ReportedError> Errors;
  const char* ReadError;  ///< Not null: the file could not be read.
};

// A run of the writer over `files` as batch mode drives it, each error
// reported through the check's own ReportErrorAt; returns what it wrote.
std::string Diagnose(std::string_view format,
                     const std::vector<FileFindings>& files) {
  ReportCapture pages;
  Written.clear();
  auto* output = WriteDiagnosticsOutput;
  WriteDiagnosticsOutput = [](std::string_view text) { Written += text; };
  BeginDiagnostics(format);
  for (const FileFindings& file : files) {
    ReleaseRun();
    if (file.ReadError != nullptr) {
      ReportUnreadableFile(file.Name, file.ReadError);
      continue;
    }
    BeginFileDiagnostics(file.Name);
    LinesRead = file.LinesRead;
    // As the check's observer gets them (RunCheckSteps).
    ErrorSink = WriteDiagnosticsFinding;
    for (const ReportedError& error : file.Errors)
      ReportErrorAt(error.Rule, error.Message, error.Line, error.Columns);
    ErrorSink = nullptr;
    EndFileDiagnostics();
  }
  EndDiagnostics();
  WriteDiagnosticsOutput = output;
  ReleaseRun();
  return Written;
}

const std::vector<ReportedError> TwoFindings = {
    {3, "The TYPE of installation MUST be H or F. Error in line 3.",
     CheckRule::TypeNotHOrF},
    {FileLevel, "The heading [SIZE] is missing. It is a required heading.",
     CheckRule::MissingHeading},
};

const std::vector<FileFindings> ThreeFiles = {
    {"dir/SETUP.INI", 12, TwoFindings, nullptr},
    {"OK.INI", 66, {}, nullptr},
    {"GONE.INI", 0, {}, "INI file GONE.INI: No such file or directory"},
};

}  // namespace

// A file-level finding is put on line 1, so that every editor lists it; the
// JSON forms also mark it as being about the whole file.
TEST(Diagnostics, EachFormatPutsEveryFindingOnALine) {
  struct Case {
    const char* Format;
    std::string Want;
  };
  const std::string jsonObjects[] = {
      "{\"file\":\"dir/SETUP.INI\",\"linesScanned\":12,\"errors\":["
      "{\"line\":3,\"code\":\"INI205\",\"message\":\"The TYPE of "
      "installation MUST be H or F. Error in line 3.\"},{\"line\":1,"
      "\"wholeFile\":true,\"code\":\"INI101\",\"message\":\"The heading "
      "[SIZE] is missing. It is a required heading.\"}],"
      "\"errorCount\":2}",
      "{\"file\":\"OK.INI\",\"linesScanned\":66,\"errors\":[],"
      "\"errorCount\":0}",
      "{\"file\":\"GONE.INI\",\"readError\":\"INI file GONE.INI: No such "
      "file or directory\"}",
  };
  const Case cases[] = {
      {"gcc",
       "dir/SETUP.INI:3: error: The TYPE of installation MUST be H or F. "
       "Error in line 3. [INI205]\n"
       "dir/SETUP.INI:1: error: The heading [SIZE] is missing. It is a "
       "required heading. [INI101]\n"},
      {"github",
       "::error file=dir/SETUP.INI,line=3,title=INI205::The TYPE of "
       "installation MUST be H or F. Error in line 3.\n"
       "::error file=dir/SETUP.INI,line=1,title=INI101::The heading [SIZE] is "
       "missing. It is a required heading.\n"
       "::notice title=inicheck totals::findings 2, files 3, files "
       "unreadable 1\n"},
      {"json", "[\n" + jsonObjects[0] + ",\n" + jsonObjects[1] + ",\n" +
                   jsonObjects[2] + "\n]\n"},
      {"jsonl",
       jsonObjects[0] + "\n" + jsonObjects[1] + "\n" + jsonObjects[2] + "\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.Want, Diagnose(c.Format, ThreeFiles)) << c.Format;
}

// Line and column numbers are written whole at every length, across the
// steps where the writer changes how it forms them.
TEST(Diagnostics, NumbersAreWrittenWholeAtEveryLength) {
  const std::int32_t numbers[] = {
      1,    9,     10,    99,     100,    999,    1000,    1001,    1010,
      9999, 10000, 99999, 100000, 100100, 999999, 1000000, 1234567, 2147483647};
  std::vector<ReportedError> errors;
  std::string want;
  for (std::int32_t n : numbers) {
    errors.push_back({n, "M", CheckRule::TypeNotHOrF, {n, n / 2 + 1}});
    want += "F:" + std::to_string(n) + ":" + std::to_string(n) +
            ": error: M [INI205]\n";
  }
  EXPECT_EQ(want, Diagnose("gcc", {{"F", 1, errors, nullptr}}));
  std::string json = Diagnose("json", {{"F", 1, errors, nullptr}});
  for (std::int32_t n : numbers) {
    std::string fields = "{\"line\":" + std::to_string(n) +
                         ",\"column\":" + std::to_string(n) +
                         ",\"endColumn\":" + std::to_string(n / 2 + 1) + ",";
    EXPECT_NE(std::string::npos, json.find(fields)) << fields;
  }
}

// Each rule and line text is counted apart in the fingerprints, however
// many pairs a file has and however often each is found.
TEST(Diagnostics, SarifCountsEachOccurrenceOfEachRule) {
  constexpr int Repeats = 1001;
  std::vector<ReportedError> errors;
  for (int i = 0; i < Repeats; ++i) {
    for (const CheckRuleRecord& rule : CheckRules())
      errors.push_back({FileLevel, "M", rule.Rule});
  }
  std::string sarif = Diagnose("sarif", {{"F", 1, errors, nullptr}});
  // Every rule's fingerprint hash, with the count of each occurrence.
  std::map<std::string, std::vector<std::string>> counts;
  const std::string key = "\"inicheck/v1\":\"";
  for (std::size_t at = sarif.find(key); at != std::string::npos;
       at = sarif.find(key, at + 1)) {
    std::size_t begin = at + key.size();
    std::size_t colon = sarif.find(':', begin);
    std::size_t end = sarif.find('"', colon);
    counts[sarif.substr(begin, colon - begin)].push_back(
        sarif.substr(colon + 1, end - colon - 1));
  }
  ASSERT_EQ(CheckRules().size(), counts.size());
  for (const auto& [hash, occurrences] : counts) {
    ASSERT_EQ(static_cast<std::size_t>(Repeats), occurrences.size()) << hash;
    EXPECT_EQ(16u, hash.size());
    for (int i = 0; i < Repeats; ++i)
      ASSERT_EQ(std::to_string(i + 1), occurrences[i]) << hash;
  }
}

// A finding with a place on its line carries its columns in every form;
// one without has none of the column fields.
TEST(Diagnostics, EachFormatGivesTheColumnsWhereTheyAreKnown) {
  struct Case {
    const char* Format;
    std::vector<std::string> Parts;  ///< In this order.
  };
  const std::vector<FileFindings> file = {
      {"A.INI",
       9,
       {{4,
         "The size can not have COMMAS.",
         CheckRule::SizeHasCommas,
         {12, 13}},
        {FileLevel, "Floppy Installation allowed.",
         CheckRule::NoFloppyHeadings}},
       nullptr}};
  const Case cases[] = {
      {"gcc",
       {"A.INI:4:12: error: The size can not have COMMAS. [INI207]\n",
        "A.INI:1: error: Floppy"}},
      {"github",
       {"::error file=A.INI,line=4,col=12,endColumn=13,title=INI207::",
        "::error file=A.INI,line=1,title=INI107::"}},
      {"json",
       {"{\"line\":4,\"column\":12,\"endColumn\":13,\"code\":\"INI207\"",
        "{\"line\":1,\"wholeFile\":true,\"code\":\"INI107\""}},
      {"jsonl",
       {"{\"line\":4,\"column\":12,\"endColumn\":13,\"code\":\"INI207\"",
        "{\"line\":1,\"wholeFile\":true,\"code\":\"INI107\""}},
      {"sarif",
       {"\"region\":{\"startLine\":4,\"startColumn\":12,\"endColumn\":13}}",
        "\"region\":{\"startLine\":1}}"}},
  };
  for (const Case& c : cases) {
    const std::string out = Diagnose(c.Format, file);
    std::size_t at = 0;
    for (const std::string& part : c.Parts) {
      at = out.find(part, at);
      EXPECT_NE(std::string::npos, at) << c.Format << ": no " << part << " in\n"
                                       << out;
    }
  }
}

TEST(Diagnostics, ARunWithoutFindingsIsStillOneDocument) {
  struct Case {
    const char* Format;
    std::vector<FileFindings> Files;
    std::string Want;
  };
  const Case cases[] = {
      {"gcc", {{"A.INI", 66, {}, nullptr}}, ""},
      {"github",
       {{"A.INI", 66, {}, nullptr}},
       "::notice title=inicheck totals::findings 0, files 1, files "
       "unreadable 0\n"},
      {"json", {}, "[\n]\n"},
      {"jsonl", {}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.Want, Diagnose(c.Format, c.Files)) << c.Format;
}

// Messages quote the INI file's own code page 437 text: accented letters,
// box drawing and control bytes such as Esc must neither be garbled nor
// reach the reader's terminal as themselves.
TEST(Diagnostics, MessageTextIsEscapedForEachReader) {
  const std::string message = "A \"q\" \\ 50% \x82\xC9\x1B[2J\x01\x7F end";
  struct Case {
    const char* Format;
    std::string Want;
  };
  const Case cases[] = {
      {"gcc",
       "a.ini:7: error: A \"q\" \\ 50% \xC3\xA9\xE2\x95\x94\xE2\x86\x90[2J"
       "\xE2\x98\xBA\xE2\x8C\x82 end [INI101]\n"},
      {"github",
       "::error file=a.ini,line=7,title=INI101::A \"q\" \\ 50%25 "
       "\xC3\xA9\xE2\x95\x94\xE2\x86\x90[2J\xE2\x98\xBA\xE2\x8C\x82 end\n"
       "::notice title=inicheck totals::findings 1, files 1, files unreadable "
       "0\n"},
      {"jsonl",
       "{\"file\":\"a.ini\",\"linesScanned\":9,\"errors\":["
       "{\"line\":7,\"code\":\"INI101\",\"message\":\"A \\\"q\\\" \\\\ 50% "
       "\\u00e9\\u2554"
       "\\u001b[2J\\u0001\\u007f end\"}],\"errorCount\":1}\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Want, Diagnose(c.Format, {{"a.ini", 9, {{7, message}}, {}}}))
        << c.Format;
  }
}

// Messages go out eight plain bytes at a time: a byte that needs its escape
// must be found wherever it stands against those words, the last few bytes
// included. Each form is compared with its escapes made one byte at a time.
TEST(Diagnostics, AnEscapedByteIsFoundAtEveryPlaceInAMessage) {
  auto glyphs = [](const std::string& text) {
    std::string out;
    for (char c : text) {
      auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte < 0x7F) {
        out += c;
      } else {
        AppendUtf8(out, CodePage437Glyph(byte));
      }
    }
    return out;
  };
  auto github = [&glyphs](const std::string& text) {
    std::string out;
    for (char c : text)
      out += c == '%' ? std::string("%25") : glyphs(std::string(1, c));
    return out;
  };
  auto json = [](const std::string& text) {
    std::string out;
    for (char c : text) {
      auto byte = static_cast<unsigned char>(c);
      char32_t code = byte < 0x80 ? char32_t{byte} : CodePage437Glyph(byte);
      char escape[8];
      if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
      } else if (byte >= 0x20 && byte < 0x7F) {
        out += c;
      } else {
        std::snprintf(escape, sizeof escape, "\\u%04x",
                      static_cast<unsigned>(code));
        out += escape;
      }
    }
    return out;
  };
  for (char special : {'"', '\\', '%', '\x1B', '\x7F', '\x82', '\xDB'}) {
    for (std::size_t size = 1; size <= 40; ++size) {
      for (std::size_t at = 0; at < size; ++at) {
        std::string message(size, 'a');
        message[at] = special;
        const std::vector<FileFindings> file = {
            {"a.ini", 1, {{1, message}}, nullptr}};
        std::string where =
            std::to_string(size) + " bytes, byte " +
            std::to_string(static_cast<unsigned char>(special)) + " at " +
            std::to_string(at);
        EXPECT_EQ("a.ini:1: error: " + glyphs(message) + " [INI101]\n",
                  Diagnose("gcc", file))
            << where;
        EXPECT_EQ("::error file=a.ini,line=1,title=INI101::" + github(message) +
                      "\n"
                      "::notice title=inicheck totals::findings 1, files 1, "
                      "files unreadable 0\n",
                  Diagnose("github", file))
            << where;
        EXPECT_NE(std::string::npos,
                  Diagnose("jsonl", file)
                      .find("\"message\":\"" + json(message) + "\"}"))
            << where;
      }
    }
  }
}

// A file name is this system's path: kept as it stands where a tool must
// open it, escaped where the format needs it.
TEST(Diagnostics, FileNamesAreEscapedOnlyWhereTheFormatNeedsIt) {
  struct Case {
    const char* Format;
    std::string Name;
    std::string Want;
  };
  const Case cases[] = {
      {"gcc", "caf\xC3\xA9 1,2.ini",
       "caf\xC3\xA9 1,2.ini:1: error: M [INI101]\n"},
      {"github", "a,b:c%d.ini",
       "::error file=a%2Cb%3Ac%25d.ini,line=1,title=INI101::M\n"},
      {"jsonl", "caf\xC3\xA9\xF0\x9F\x93\x81\"\\.ini",
       "{\"file\":\"caf\\u00e9\\ud83d\\udcc1\\\"\\\\.ini\""},
      // Not UTF-8: the byte is read as code page 437, as a DOS name.
      {"jsonl", "\x82T.INI", "{\"file\":\"\\u00e9T.INI\""},
      {"jsonl", "\xE2\x82.INI", "{\"file\":\"\\u0393\\u00e9.INI\""},
      {"sarif", "d 1/caf\xC3\xA9#?%.ini",
       "\"uri\":\"d%201/caf%C3%A9%23%3F%25.ini\""},
      {"sarif", "/abs/x:y.ini", "\"uri\":\"file:///abs/x%3Ay.ini\"}"},
      // Below the working directory: relative to it, "." and ".." resolved.
      {"sarif", "./d/../A.INI",
       "\"uri\":\"A.INI\",\"uriBaseId\":\"%SRCROOT%\""},
      {"sarif", "d//e/./f.ini", "\"uri\":\"d/e/f.ini\",\"uriBaseId\""},
      {"sarif", "../x.ini", "\"uri\":\"file:///"},
  };
  for (const Case& c : cases) {
    std::string out = Diagnose(c.Format, {{c.Name, 1, {{FileLevel, "M"}}, {}}});
    if (std::string_view(c.Format) == "sarif") {
      EXPECT_NE(std::string::npos, out.find(c.Want)) << c.Name << "\n" << out;
    } else {
      EXPECT_EQ(c.Want, out.substr(0, c.Want.size()))
          << c.Format << " " << c.Name;
    }
  }
}

TEST(Diagnostics, BatchModeWritesThemForEveryFileWithItsExitStatus) {
  std::string setup = Examples + "SETUP.INI";
  std::string broken = Examples + "BROKEN.INI";
  std::string out, err;
  EXPECT_EQ(1,
            RunProgram("--batch --format=gcc '" + broken + "' '" + setup + "'",
                       out, err));
  EXPECT_EQ("", err);
  // The message names the file as printed: cut to 40 characters.
  EXPECT_EQ(broken + ":1:1: error: First line of " + broken.substr(0, 40) +
                " is NOT a heading. [INI102]\n",
            out.substr(0, out.find('\n') + 1));
  EXPECT_EQ(std::string::npos, out.find("Critical Error Check"))
      << "no pages on standard output unless a printer is named";

  EXPECT_EQ(0, RunProgram("--batch --format=json '" + setup + "'", out, err));
  EXPECT_EQ("[\n{\"file\":\"" + setup +
                "\",\"linesScanned\":66,\"errors\":[],\"errorCount\":0}\n]\n",
            out);

  EXPECT_EQ(0, RunProgram("--batch --format=github '" + setup + "'", out, err));
  EXPECT_EQ(
      "::notice title=inicheck totals::findings 0, files 1, files unreadable "
      "0\n",
      out);
}

// --select= and --ignore= choose the findings written and so the status:
// 1 only when a chosen finding is left. Codes are listed in file order.
TEST(RuleSelection, ChoosesTheFindingsAndTheExitStatus) {
  const std::string broken = "'" + Examples + "BROKEN.INI'";
  struct Case {
    std::string Options;
    int WantStatus;
    std::string WantCodes;
  };
  const Case cases[] = {
      {"", 1,
       "INI102 INI204 INI205 INI207 INI302 INI304 INI501 INI504 INI502 "
       "INI406 INI407 INI401 INI603 INI704 INI805"},
      {"--select=INI2", 1, "INI204 INI205 INI207"},
      {"--select=INI205,INI7", 1, "INI205 INI704"},
      {"--select=ini5 --select=INI102", 1, "INI102 INI501 INI504 INI502"},
      {"--select=INI2 --ignore=INI205", 1, "INI204 INI207"},
      // --ignore= wins over --select=.
      {"--select=INI205 --ignore=INI2", 0, ""},
      {"--ignore=INI1,INI2,INI3,INI4,INI5,INI6,INI7", 1, "INI805"},
      {"--ignore=INI1,INI2,INI3,INI4,INI5,INI6,INI7,INI8", 0, ""},
      // Group 1 is INI101 to INI199 only.
      {"--select=INI1", 1, "INI102"},
      {"--select=INI9", 0, ""},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(c.WantStatus,
              RunProgram("--batch --format=gcc " + c.Options + " " + broken,
                         out, err))
        << c.Options << ": " << err;
    std::string codes;
    for (std::size_t at = out.find(" [INI"); at != std::string::npos;
         at = out.find(" [INI", at + 1)) {
      std::size_t end = out.find(']', at);
      codes += (codes.empty() ? "" : " ") + out.substr(at + 2, end - at - 2);
    }
    EXPECT_EQ(c.WantCodes, codes) << c.Options;
  }
}

// A selection is told in the machine formats: JSON names the lists in each
// file's object and counts only the findings listed; SARIF turns the other
// rules off in its invocation; github's totals count only the findings
// written.
TEST(RuleSelection, IsVisibleInTheMachineFormats) {
  const std::string broken = "'" + Examples + "BROKEN.INI'";
  struct Case {
    std::string Format;
    std::vector<std::string> Want;
    std::vector<std::string> WantNot;
  };
  const Case cases[] = {
      {"json",
       {"\"select\":[\"INI2\"],\"ignore\":[\"INI205\"],\"linesScanned\"",
        "\"errorCount\":2}"},
       {"\"code\":\"INI205\""}},
      {"jsonl", {"\"select\":[\"INI2\"],\"ignore\":[\"INI205\"]"}, {}},
      {"sarif",
       {"\"ruleConfigurationOverrides\":[{\"descriptor\":{\"id\":\"INI101\","
        "\"index\":0},\"configuration\":{\"enabled\":false}}",
        "{\"descriptor\":{\"id\":\"INI205\",\"index\":11},"
        "\"configuration\":{\"enabled\":false}}"},
       {"{\"id\":\"INI204\",\"index\"", "\"ruleId\":\"INI205\""}},
      {"github",
       {"::notice title=inicheck totals::findings 2, files 1, files "
        "unreadable 0\n"},
       {}},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(1, RunProgram("--batch --format=" + c.Format +
                                " --select=INI2 --ignore=INI205 " + broken,
                            out, err))
        << c.Format << ": " << err;
    for (const std::string& want : c.Want)
      EXPECT_NE(std::string::npos, out.find(want)) << c.Format << ": " << want;
    for (const std::string& unwanted : c.WantNot) {
      EXPECT_EQ(std::string::npos, out.find(unwanted))
          << c.Format << ": " << unwanted;
    }
  }
  // Without a selection the documents stay as they were.
  std::string out, err;
  RunProgram("--batch --format=sarif " + broken, out, err);
  EXPECT_EQ(std::string::npos, out.find("ruleConfigurationOverrides"));
  RunProgram("--batch --format=json " + broken, out, err);
  EXPECT_EQ(std::string::npos, out.find("\"select\""));
}

// A file that cannot be read is told on standard error and, in the JSON
// forms, in its place in the document; the next file is still checked.
TEST(Diagnostics, AnUnreadableFileIsReportedInBand) {
  std::string setup = Examples + "SETUP.INI";
  const std::string unreadable =
      "{\"file\":\"missing.ini\",\"readError\":\"INI file missing.ini: No "
      "such file or directory\"}";
  const std::string clean = "{\"file\":\"" + setup +
                            "\",\"linesScanned\":66,\"errors\":[],"
                            "\"errorCount\":0}";
  struct Case {
    const char* Format;
    std::string Want;
  };
  const Case cases[] = {
      {"gcc", ""},
      {"github",
       "::notice title=inicheck totals::findings 0, files 2, files "
       "unreadable 1\n"},
      {"json", "[\n" + unreadable + ",\n" + clean + "\n]\n"},
      {"jsonl", unreadable + "\n" + clean + "\n"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(ENOENT, RunProgram(std::string("--batch --format=") + c.Format +
                                     " missing.ini '" + setup + "'",
                                 out, err))
        << c.Format;
    EXPECT_EQ(c.Want, out) << c.Format;
    EXPECT_EQ("inicheck: INI file missing.ini: No such file or directory\n",
              err)
        << c.Format;
  }
}

TEST(Diagnostics, PagesGoToANamedPrinterBesideThem) {
  std::string setup = Examples + "SETUP.INI";
  std::string out, err, pages;
  EXPECT_EQ(0, RunProgram("--batch '" + setup + "'", pages, err));
  ScratchDir dir;
  std::string printer = dir.File("pages.txt");
  EXPECT_EQ(0, RunProgram("--batch --format=jsonl '--printer=" + printer +
                              "' '" + setup + "'",
                          out, err));
  std::string json = "{\"file\":\"" + setup +
                     "\",\"linesScanned\":66,\"errors\":[],\"errorCount\":0}\n";
  EXPECT_EQ(json, out) << "only the findings on standard output";
  EXPECT_EQ(pages, ReadFileBytes(printer));
  // Standard output cannot carry both.
  EXPECT_EQ(64, RunProgram("--batch --format=jsonl --printer=- '" + setup + "'",
                           out, err));
  EXPECT_EQ(
      "inicheck: --printer=- would mix the pages into the diagnostics; name "
      "a file\nTry 'inicheck --help' for more information.\n",
      err);
}

TEST(BatchStandardInput, IsCheckedUnderItsName) {
  const std::string ini = "[TOPLINE]\r\nMy App\r\n[BOTLINE]\r\n";
  struct Case {
    std::string Args;
    std::string WantPrefix;
  };
  const Case cases[] = {
      {"--batch --format=gcc -",
       "STDIN:1: error: The heading [TYPE] is missing."},
      {"--batch --format=gcc --stdin-name=disk1/SETUP.INI -",
       "disk1/SETUP.INI:1: error: The heading [TYPE] is missing."},
      {"--batch --stdin-name=disk1/SETUP.INI -",
       std::string(24, ' ') + "Check INI - File: disk1/SETUP.INI\r\n"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(1, RunProgram(c.Args, out, err, ini)) << c.Args;
    EXPECT_EQ(c.WantPrefix, out.substr(0, c.WantPrefix.size())) << c.Args;
    EXPECT_EQ("", err) << c.Args;
  }
}

TEST(Diagnostics, AFailedWriteToStandardOutputEndsWithItsErrorNumber) {
  std::string command = std::string(INICHECK_BINARY) +
                        " --batch --format=gcc '" + Examples +
                        "BROKEN.INI' >/dev/full 2>/dev/null";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(ENOSPC, WEXITSTATUS(status));
}

namespace {

// Runs the program through the shell with `redirections`; returns its exit
// status and puts standard error in `err`.
int RunWithRedirections(const std::string& args,
                        const std::string& redirections, std::string& err) {
  char dir[] = "/tmp/inicheck-stdin-XXXXXX";
  if (mkdtemp(dir) == nullptr)
    return -1;
  std::string errPath = std::string(dir) + "/err";
  std::string command = std::string(INICHECK_BINARY) + " " + args + " " +
                        redirections + " 2>" + errPath;
  int status = std::system(command.c_str());
  std::ifstream in(errPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  err = text.str();
  if (std::system(("rm -rf " + std::string(dir)).c_str()) != 0)
    ADD_FAILURE() << "cannot remove " << dir;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A run with its redirections, and the status and standard error it gives.
struct RedirectedRun {
  std::string Args;
  std::string Redirections;
  int WantStatus;
  std::string WantErr;
};

void ExpectRedirectedRuns(std::span<const RedirectedRun> runs) {
  for (const RedirectedRun& run : runs) {
    std::string err;
    EXPECT_EQ(run.WantStatus,
              RunWithRedirections(run.Args, run.Redirections, err))
        << run.Args << " " << run.Redirections;
    EXPECT_EQ(run.WantErr, err) << run.Args << " " << run.Redirections;
  }
}

}  // namespace

// A closed standard input must not be taken for whatever file gets
// descriptor 0 next (here the discarded pages' /dev/null).
TEST(BatchStandardInput, UnreadableInputEndsWithItsErrorNumber) {
  const RedirectedRun cases[] = {
      {"--batch --format=gcc -", "<&- >/dev/null", EBADF,
       "inicheck: INI file STDIN: Bad file descriptor\n"},
      {"--batch --stdin-name=A.INI -", "<&- >/dev/null", EBADF,
       "inicheck: INI file A.INI: Bad file descriptor\n"},
      {"--batch -", "</ >/dev/null", EISDIR,
       "inicheck: INI file STDIN: Is a directory\n"},
  };
  ExpectRedirectedRuns(cases);
}

TEST(VersionOption, PrintsTheProjectVersion) {
  std::string out, err;
  EXPECT_EQ(0, RunProgram("--version", out, err));
  EXPECT_EQ("inicheck " INICHECK_VERSION "\n", out);
  EXPECT_EQ("", err);
}

TEST(HelpAndVersion, ShortFormsGiveTheSameText) {
  std::string help, version, out, err;
  ASSERT_EQ(0, RunProgram("--help", help, err));
  ASSERT_EQ(0, RunProgram("--version", version, err));
  EXPECT_EQ(0, RunProgram("-h", out, err));
  EXPECT_EQ(help, out);
  EXPECT_EQ(0, RunProgram("-V", out, err));
  EXPECT_EQ(version, out);
}

// The text that cannot be written is a failure like any other output's.
TEST(HelpAndVersion, AFailedWriteIsReportedWithItsErrorNumber) {
  const RedirectedRun cases[] = {
      {"--help", ">/dev/full", ENOSPC,
       "inicheck: standard output: No space left on device\n"},
      {"-V", ">/dev/full", ENOSPC,
       "inicheck: standard output: No space left on device\n"},
      {"--version", "<&- >&-", EBADF,
       "inicheck: standard output: Bad file descriptor\n"},
  };
  ExpectRedirectedRuns(cases);
}
