/*
 * Answers an editor's requests for diagnostics, hovers, completions, symbols and quick fixes from
 * a document's text and the findings of its last check, changing neither. Findings carry 1-based
 * lines and byte columns, while the client gets 0-based lines and characters counted in its own
 * encoding, so each range is converted on the way out. Rule codes tie a finding to its explanation
 * and its fix; heading ids tie a line to its help and its allowed values. Diagnostics are written
 * directly as JSON text, and a quick fix parses that same text to carry its diagnostic along.
 */
#include "lsp/LspFeatures.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "check/CheckRules.h"
#include "ini/HeadingTable.h"
#include "util/Strings.h"

namespace {

// These four numbers are set by the Language Server Protocol and go to the client as they are.
constexpr int SeverityError = 1;
constexpr int SymbolKindNamespace = 3;
constexpr int CompletionKindKeyword = 14;
constexpr int CompletionKindValue = 12;

// What each heading holds and the codes of the rules that check its lines
// (besides the layout rules INI104 to INI106 every heading has).
struct HeadingHelpRecord {
  HeadingId Id;
  std::string_view Holds;
  // Codes are parted by single blanks, which is how HeadingHover cuts them; one that CheckRules
  // lacks is left out of the hover.
  std::string_view Codes;
};
constexpr HeadingHelpRecord HeadingHelp[] = {
    {HeadingId::TopLine,
     "The title the installation program shows on its top line: one line of "
     "at most 78 characters. Required.",
     "INI201 INI202"},
    {HeadingId::BotLine,
     "The company line the installation program shows at the bottom: one "
     "line of at most 78 characters. Required.",
     "INI203 INI204"},
    {HeadingId::Type,
     "The installation type: H (hard disk only) or F (hard disk or floppy "
     "disks), upper-case, alone on one line. Required.",
     "INI205 INI206 INI107"},
    {HeadingId::Size,
     "The disk space the installation needs, in bytes: one whole number "
     "without commas. Required.",
     "INI207 INI208 INI209"},
    {HeadingId::DisplaySub,
     "Whether the subdirectories are shown to the user: Y or N, upper-case, "
     "alone on one line.",
     "INI210 INI211"},
    {HeadingId::Subs,
     "The subdirectories the installation creates, one to a line, relative "
     "to the installation directory, each name at most 8 characters. "
     "Required.",
     "INI301 INI302 INI303 INI304"},
    {HeadingId::Auto,
     "The lines added to AUTOEXEC.BAT; a drive is written %D, the drive the "
     "user picks.",
     "INI501 INI502"},
    {HeadingId::Config,
     "The lines added to CONFIG.SYS, BUFFERS= and FILES= with a number; a "
     "drive is written %D.",
     "INI502 INI503 INI504 INI505 INI506"},
    {HeadingId::Overwrite,
     "The extraction program's overwrite parameter: one line, of which the "
     "first 12 characters are used.",
     "INI212"},
    {HeadingId::HFiles,
     "The files of a hard-disk installation, one to a line: action (E "
     "expand, C copy), source disk, destination subdirectory, file name. "
     "Required.",
     "INI401 INI402 INI403 INI404 INI406 INI407 INI301 INI302 INI303 INI304"},
    {HeadingId::Floppy360,
     "The files of an installation on 360K floppies: action (E or C), "
     "source disk, destination disk, file name.",
     "INI401 INI402 INI403 INI404 INI405 INI406 INI407"},
    {HeadingId::Floppy720,
     "The files of an installation on 720K floppies: action (E or C), "
     "source disk, destination disk, file name.",
     "INI401 INI402 INI403 INI404 INI405 INI406 INI407"},
    {HeadingId::Floppy120,
     "The files of an installation on 1.2MB floppies: action (E or C), "
     "source disk, destination disk, file name.",
     "INI401 INI402 INI403 INI404 INI405 INI406 INI407"},
    {HeadingId::Floppy144,
     "The files of an installation on 1.44MB floppies: action (E or C), "
     "source disk, destination disk, file name.",
     "INI401 INI402 INI403 INI404 INI405 INI406 INI407"},
    {HeadingId::Execute,
     "The programs the installation runs, one to a line: program (.EXE, "
     ".BAT or .COM), N or V (hidden or visible), message of at most 60 "
     "characters.",
     "INI601 INI602 INI603 INI604 INI605"},
    {HeadingId::Colors,
     "The screen colours: NAME=ATTRIBUTE lines, the attribute from 1 to "
     "255.",
     "INI701 INI702 INI703 INI704"},
    {HeadingId::Exit,
     "The directory the installation program leaves the user in: one line, "
     "%D, a colon and a path that starts with \"\\\".",
     "INI801 INI802 INI803 INI804"},
    {HeadingId::BackupExt,
     "The extension of the backups of AUTOEXEC.BAT and CONFIG.SYS: one "
     "line of at most 3 characters.",
     "INI805 INI806"},
    {HeadingId::Pause,
     "Text shown while the installation pauses: at most 5 lines of at most "
     "70 characters.",
     "INI901 INI902"},
    {HeadingId::ExitMessage,
     "The message shown when the installation ends: at most 24 lines of at "
     "most 80 characters.",
     "INI903 INI904"},
};

// The fixed values of the headings that take one of a few.
struct HeadingValueRecord {
  HeadingId Id;
  std::string_view Value;
  std::string_view Detail;
};
// A heading has one row for each value it takes; headings without a row get no value completions.
constexpr HeadingValueRecord HeadingValues[] = {
    {HeadingId::Type, "H", "hard disk installation only"},
    {HeadingId::Type, "F", "hard disk or floppy disk installation"},
    {HeadingId::DisplaySub, "Y", "show the subdirectories"},
    {HeadingId::DisplaySub, "N", "do not show the subdirectories"},
};

// Null when no rule has the code; the hovers then leave out that rule's text.
const CheckRuleRecord* RuleOfCode(std::string_view code) {
  for (const CheckRuleRecord& rule : CheckRules()) {
    if (rule.Code == code)
      return &rule;
  }
  return nullptr;
}

const HeadingHelpRecord* HelpOf(HeadingId id) {
  for (const HeadingHelpRecord& help : HeadingHelp) {
    if (help.Id == id)
      return &help;
  }
  return nullptr;
}

Json PositionJson(std::size_t line, std::uint32_t character) {
  // A braced list of pairs that each start with a string becomes a JSON object, not an array.
  return {{"line", line}, {"character", character}};
}

Json RangeJson(std::size_t startLine, std::uint32_t startCharacter,
               std::size_t endLine, std::uint32_t endCharacter) {
  return {{"start", PositionJson(startLine, startCharacter)},
          {"end", PositionJson(endLine, endCharacter)}};
}

std::uint32_t LineEndPosition(std::string_view line,
                              PositionEncoding encoding) {
  // The size in bytes is never less than the number of characters, so counting that many
  // characters reaches the end even of a line with multi-byte ones.
  return PositionAfter(line, line.size(), encoding);
}

// DocumentLine leaves the line end off, so an edit over this range keeps the line break.
Json WholeLineRange(const DocumentRecord& document, std::size_t line,
                    PositionEncoding encoding) {
  return RangeJson(line, 0, line,
                   LineEndPosition(DocumentLine(document, line), encoding));
}

// Turns the 1-based line into the client's 0-based one: 7 gives 6, and 1 or less gives 0.
std::size_t FindingLine(const DocumentFinding& finding) {
  return finding.Line > 1 ? static_cast<std::size_t>(finding.Line - 1) : 0;
}

// The finding's range: its line, and its columns when they are known.
struct FindingRangeRecord {
  std::size_t Line = 0;
  // Both count in the client's encoding from 0, and End is the position just after the span.
  std::uint32_t Start = 0, End = 0;
};

FindingRangeRecord FindingRange(const DocumentRecord& document,
                                const DocumentFinding& finding,
                                PositionEncoding encoding) {
  FindingRangeRecord range;
  range.Line = FindingLine(finding);
  std::string_view text = DocumentLine(document, range.Line);
  // Without a known column the whole line is marked, since Start stays 0.
  if (finding.WholeFile || finding.Column <= 0) {
    range.End = LineEndPosition(text, encoding);
    return range;
  }
  // The check ran on code page 437 bytes, one to a character, so a byte column less 1 is the
  // number of characters before it. PositionAfter turns that into the client's units: in "éab",
  // column 2 becomes 1 in UTF-16 but 2 in UTF-8. Columns 5 and 8 mark the three characters after
  // the fourth.
  auto column = static_cast<std::size_t>(finding.Column - 1);
  // The end column is one past the span; an empty span marks a place.
  std::size_t end = finding.EndColumn >= finding.Column
                        ? static_cast<std::size_t>(finding.EndColumn - 1)
                        : column;
  range.Start = PositionAfter(text, column, encoding);
  range.End = PositionAfter(text, end, encoding);
  return range;
}

void AppendNumber(std::string& out, std::size_t number) {
  // Twenty digits hold the largest 64-bit number, so to_chars cannot run out of room and its error
  // code needs no look.
  std::array<char, 20> digits{};
  char* end = std::to_chars(digits.begin(), digits.end(), number).ptr;
  out.append(digits.data(), end);
}

void AppendPosition(std::string& out, std::size_t line,
                    std::uint32_t character) {
  out += "{\"line\":";
  AppendNumber(out, line);
  out += ",\"character\":";
  AppendNumber(out, character);
  out += '}';
}

// Only the code and the message go through AppendJsonString; the rest is fixed text and numbers,
// which need no escaping.
void AppendDiagnostic(std::string& out, const DocumentRecord& document,
                      const DocumentFinding& finding,
                      PositionEncoding encoding) {
  FindingRangeRecord range = FindingRange(document, finding, encoding);
  out += "{\"range\":{\"start\":";
  AppendPosition(out, range.Line, range.Start);
  out += ",\"end\":";
  AppendPosition(out, range.Line, range.End);
  out += "},\"severity\":";
  AppendNumber(out, SeverityError);
  out += ",\"code\":";
  AppendJsonString(out, finding.Code);
  out += ",\"source\":\"inicheck\",\"message\":";
  AppendJsonString(out, finding.Message);
  out += '}';
}

// Parsing the text AppendDiagnostic writes keeps the diagnostic inside a quick fix the same as the
// one in the diagnostics list, so the two cannot drift apart. With exceptions off, text that
// failed to parse would give a discarded value instead of throwing.
Json DiagnosticOf(const DocumentRecord& document,
                  const DocumentFinding& finding, PositionEncoding encoding) {
  std::string text;
  AppendDiagnostic(text, document, finding, encoding);
  return Json::parse(text, nullptr, false);
}

// The heading whose section holds line `line`: the nearest heading line at
// or above it, None above the first.
HeadingId SectionOf(const DocumentRecord& document, std::size_t line) {
  for (std::size_t i = line + 1; i-- > 0;) {
    std::string_view text = Trim(DocumentLine(document, i));
    // A heading the table does not know ends the search too: the lines under it belong to None,
    // not to the known heading further up.
    if (IsHeadingText(text))
      return FindHeading(text);
  }
  return HeadingId::None;
}

// The backquotes make the message a Markdown code span, so a "*" or "[" in it is shown as written.
std::string RuleLine(const CheckRuleRecord& rule) {
  return "- " + std::string(rule.Code) + " `" + std::string(rule.Message) +
         "`\n";
}

std::string HeadingHover(HeadingId id) {
  const HeadingHelpRecord* help = HelpOf(id);
  if (help == nullptr)
    return {};
  std::string text = "**" + std::string(HeadingName(id)) +
                     "**: " + std::string(help->Holds) + "\n\nRules:\n";
  std::string_view codes = help->Codes;
  // With "INI201 INI202" the first pass takes INI201 and leaves INI202; the second finds no blank,
  // takes all that is left and empties `codes`, which ends the loop.
  while (!codes.empty()) {
    std::size_t blank = codes.find(' ');
    std::string_view code = codes.substr(0, blank);
    if (const CheckRuleRecord* rule = RuleOfCode(code))
      text += RuleLine(*rule);
    codes = blank == std::string_view::npos ? std::string_view()
                                            : codes.substr(blank + 1);
  }
  for (std::string_view code : {"INI104", "INI105", "INI106"}) {
    if (const CheckRuleRecord* rule = RuleOfCode(code))
      text += RuleLine(*rule);
  }
  return text;
}

std::string FindingHover(const DocumentFinding& finding) {
  std::string text = "**" + finding.Code + "** " + finding.Message + "\n\n";
  if (const CheckRuleRecord* rule = RuleOfCode(finding.Code)) {
    text += std::string(rule->Meaning) + "\n\nFix: " + std::string(rule->Fix) +
            "\n";
  }
  return text;
}

// Offers every heading whatever has been typed so far; narrowing the list is left to the client,
// which compares the typed text with filterText.
Json HeadingItems(std::size_t line, std::uint32_t start, std::uint32_t end) {
  Json items = Json::array();
  for (std::size_t i = 1; i <= HeadingCount; ++i) {
    HeadingId id = HeadingAt(i);
    std::string name(HeadingName(id));
    const HeadingHelpRecord* help = HelpOf(id);
    items.push_back(
        {{"label", name},
         {"kind", CompletionKindKeyword},
         {"detail", help != nullptr ? help->Holds : std::string_view()},
         {"filterText", name},
         {"textEdit",
          {{"range", RangeJson(line, start, line, end)}, {"newText", name}}}});
  }
  return items;
}

// A fix that is certain and local: the line's text (trimmed) as it should
// be, or "" when no such fix exists for it.
struct QuickFixRecord {
  std::string_view Code;
  std::string_view Title;
  std::string (*Fixed)(std::string_view value, HeadingId section);
};

// One letter of the few a heading takes, written in lower case.
std::string UpperLetterIn(std::string_view value, std::string_view letters) {
  if (value.size() != 1)
    return {};
  char upper =
      static_cast<char>(UpperCaseChar(static_cast<unsigned char>(value[0])));
  // A letter already in upper case needs no change, and one outside `letters` has no certain
  // replacement: with "HF", "h" gives "H", but "H" and "x" give nothing.
  if (upper == value[0] || letters.find(upper) == std::string_view::npos)
    return {};
  return std::string(1, upper);
}

std::string FixType(std::string_view value, HeadingId /*section*/) {
  return UpperLetterIn(value, "HF");
}

std::string FixDisplaySub(std::string_view value, HeadingId /*section*/) {
  return UpperLetterIn(value, "YN");
}

// Digits in groups between commas: the same digits without them.
std::string FixSizeCommas(std::string_view value, HeadingId /*section*/) {
  std::string digits;
  for (char c : value) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c != ',') {
      return {};
    }
  }
  // "1,234,567" becomes "1234567", while ",5", "5," and "1,,2" get no fix because a digit may be
  // missing there. The test for no digits comes first: it also catches an empty value, on which
  // front() and back() must not be called.
  if (digits.empty() || value.front() == ',' || value.back() == ',' ||
      value.find(",,") != std::string_view::npos)
    return {};
  return digits;
}

// A [SUBS] line is a subdirectory name alone; in a file list the name is a
// field, which this fix leaves to the person.
std::string FixLeadingBackslash(std::string_view value, HeadingId section) {
  if (section != HeadingId::Subs)
    return {};
  // "\BIN" has its first other character at 1 and becomes "BIN". A line of backslashes alone gets
  // no fix, as no name would be left.
  std::size_t start = value.find_first_not_of('\\');
  if (start == 0 || start == std::string_view::npos)
    return {};
  return std::string(value.substr(start));
}

std::string FixTrailingBackslash(std::string_view value, HeadingId section) {
  if (section != HeadingId::Subs)
    return {};
  // In "BIN\" the last other character is at 2, so the first 3 characters are kept.
  std::size_t end = value.find_last_not_of('\\');
  if (end == std::string_view::npos || end + 1 == value.size())
    return {};
  return std::string(value.substr(0, end + 1));
}

// Each entry mends one rule's fault only: a [SUBS] line "\BIN\" with findings for both INI302 and
// INI303 gets two actions, one for each end.
constexpr QuickFixRecord QuickFixes[] = {
    {"INI205", "Write the installation type in upper case", FixType},
    {"INI207", "Write the size without commas", FixSizeCommas},
    {"INI210", "Write the DISPLAYSUB value in upper case", FixDisplaySub},
    {"INI302", "Remove the leading \"\\\"", FixLeadingBackslash},
    {"INI303", "Remove the trailing \"\\\"", FixTrailingBackslash},
};

const QuickFixRecord* QuickFixOf(std::string_view code) {
  for (const QuickFixRecord& fix : QuickFixes) {
    if (fix.Code == code)
      return &fix;
  }
  return nullptr;
}

}  // namespace

void AppendDiagnostics(std::string& out, const DocumentRecord& document,
                       PositionEncoding encoding) {
  // A document without findings still gives "[]", the form in which the protocol clears the
  // diagnostics shown before.
  out += '[';
  bool first = true;
  for (const DocumentFinding& finding : document.Findings) {
    if (!first)
      out += ',';
    first = false;
    AppendDiagnostic(out, document, finding, encoding);
  }
  out += ']';
}

Json HoverAt(const DocumentRecord& document, std::size_t line,
             std::uint32_t /*character*/, PositionEncoding encoding) {
  // The client may ask about a line the text does not have; null is the protocol's answer for no
  // hover.
  if (line >= document.LineStarts.size())
    return nullptr;
  std::string text;
  std::string_view lineText = Trim(DocumentLine(document, line));
  if (IsHeadingText(lineText))
    text = HeadingHover(FindHeading(lineText));
  for (const DocumentFinding& finding : document.Findings) {
    if (FindingLine(finding) == line)
      text += (text.empty() ? "" : "\n---\n\n") + FindingHover(finding);
  }
  if (text.empty())
    return nullptr;
  return {{"contents", {{"kind", "markdown"}, {"value", text}}},
          {"range", WholeLineRange(document, line, encoding)}};
}

Json CompletionAt(const DocumentRecord& document, std::size_t line,
                  std::uint32_t character, PositionEncoding encoding) {
  Json items = Json::array();
  if (line >= document.LineStarts.size())
    return items;
  std::string_view lineText = DocumentLine(document, line);
  // Only the text before the cursor decides what is offered; a "]" after it does not make the
  // heading finished.
  std::string_view before =
      lineText.substr(0, OffsetBefore(lineText, character, encoding));
  std::size_t start = before.find_first_not_of(" \t");
  if (start != std::string_view::npos && before[start] == '[' &&
      before.find(']') == std::string_view::npos) {
    // `start` is a byte offset used as a character count, which holds because only blanks and
    // tabs, one byte each, come before the bracket.
    std::uint32_t from = PositionAfter(lineText, start, encoding);
    // The range runs from the bracket to the cursor, so the chosen name replaces the "[" too and
    // what follows the cursor stays.
    std::uint32_t to = PositionAfter(
        lineText, CharactersBefore(lineText, character, encoding), encoding);
    return HeadingItems(line, from, to);
  }
  HeadingId section = SectionOf(document, line);
  // The bracket is already closed here: a finished heading line takes no values.
  if (start != std::string_view::npos && before[start] == '[')
    return items;
  // The value replaces the whole line, blanks included, because it must stand alone there.
  for (const HeadingValueRecord& value : HeadingValues) {
    if (value.Id != section)
      continue;
    items.push_back({{"label", value.Value},
                     {"kind", CompletionKindValue},
                     {"detail", value.Detail},
                     {"textEdit",
                      {{"range", WholeLineRange(document, line, encoding)},
                       {"newText", value.Value}}}});
  }
  return items;
}

Json SymbolsOf(const DocumentRecord& document, PositionEncoding encoding) {
  Json symbols = Json::array();
  std::size_t lines = document.LineStarts.size();
  // `lines` is no valid index and so stands for "no heading met yet".
  std::size_t heading = lines;
  auto close = [&](std::size_t next) {
    if (heading == lines)
      return;
    std::size_t last = next - 1;
    // The name comes from the text, not from the heading table, so headings the table does not
    // know are listed as well.
    std::string_view name = Trim(DocumentLine(document, heading));
    symbols.push_back(
        {{"name", name},
         {"kind", SymbolKindNamespace},
         {"detail", std::to_string(last - heading + 1) + " lines"},
         {"range",
          RangeJson(heading, 0, last,
                    LineEndPosition(DocumentLine(document, last), encoding))},
         {"selectionRange", WholeLineRange(document, heading, encoding)}});
  };
  for (std::size_t i = 0; i < lines; ++i) {
    if (IsHeadingText(Trim(DocumentLine(document, i)))) {
      close(i);
      heading = i;
    }
  }
  // No heading follows the last section, so it has to be closed here or it would be missing.
  close(lines);
  return symbols;
}

Json CodeActionsFor(const DocumentRecord& document, std::size_t first,
                    std::size_t last, PositionEncoding encoding) {
  Json actions = Json::array();
  for (const DocumentFinding& finding : document.Findings) {
    std::size_t line = FindingLine(finding);
    const QuickFixRecord* fix = QuickFixOf(finding.Code);
    if (finding.WholeFile || line < first || line > last || fix == nullptr)
      continue;
    std::string_view lineText = DocumentLine(document, line);
    std::string_view value = Trim(lineText);
    // The fix works on the text as it is now, which may have changed since the check; each fix
    // function tests the value again and returns "" when it does not fit.
    std::string fixed = fix->Fixed(value, SectionOf(document, line));
    if (fixed.empty())
      continue;
    // The line's blanks around the value stay as they are.
    auto begin = static_cast<std::size_t>(value.data() - lineText.data());
    auto end = static_cast<std::uint32_t>(begin + value.size());
    // `begin` and `end` are byte offsets, the same as UTF-8 positions; they become character
    // counts here and the client's units below. In "  1,234 " they are 2 and 7, so "1234" replaces
    // only the number and the blanks on both sides remain.
    std::size_t startCharacters = CharactersBefore(
        lineText, static_cast<std::uint32_t>(begin), PositionEncoding::Utf8);
    std::size_t endCharacters =
        CharactersBefore(lineText, end, PositionEncoding::Utf8);
    Json edit = {
        {"range",
         RangeJson(line, PositionAfter(lineText, startCharacters, encoding),
                   line, PositionAfter(lineText, endCharacters, encoding))},
        {"newText", fixed}};
    Json changes = Json::object();
    // The protocol maps each URI to a list of edits, so even a single edit is wrapped in an array.
    changes[document.Uri] = Json::array({edit});
    actions.push_back({{"title", fix->Title},
                       {"kind", "quickfix"},
                       {"isPreferred", true},
                       {"diagnostics", Json::array({DiagnosticOf(
                                           document, finding, encoding)})},
                       {"edit", {{"changes", changes}}}});
  }
  return actions;
}
