#include "app/Diagnostics.h"

#include <cstdint>

#include "check/ErrorReport.h"
#include "ini/ReadIniFile.h"
#include "util/CodePage437.h"

namespace {

// The glyphs of the control codes stand in for them, so that no message can
// break a line apart or send escape sequences to the reader's terminal.
std::string GlyphText(std::string_view text) {
  return CodePage437ToUtf8(text);
}

std::string LineSuffix(std::int32_t line, std::string_view separator) {
  if (line == FileLevel)
    return "";
  return std::string(separator) + std::to_string(line);
}

std::string FormatGcc(std::string_view name) {
  std::string out;
  for (const ReportedError& error : ErrorLog) {
    out.append(name);
    out += LineSuffix(error.Line, ":");
    out += ": error: ";
    out += GlyphText(error.Message);
    out += '\n';
  }
  return out;
}

// Workflow commands end at a line end and split on "::"; their values are
// percent-escaped, and a property value also escapes ":" and ",".
struct GithubEscapeRule {
  char Char;
  std::string_view Escape;
  bool PropertyOnly;
};
constexpr GithubEscapeRule GithubEscapes[] = {
    {'%', "%25", false}, {'\r', "%0D", false}, {'\n', "%0A", false},
    {':', "%3A", true},  {',', "%2C", true},
};

std::string GithubEscape(std::string_view text, bool property) {
  std::string out;
  for (char c : text) {
    std::string_view escape;
    for (const GithubEscapeRule& rule : GithubEscapes) {
      if (rule.Char == c && (property || !rule.PropertyOnly))
        escape = rule.Escape;
    }
    if (escape.empty()) {
      out += c;
    } else {
      out += escape;
    }
  }
  return out;
}

std::string FormatGithub(std::string_view name) {
  std::string out;
  std::string file = GithubEscape(name, true);
  for (const ReportedError& error : ErrorLog) {
    out += "::error file=" + file + LineSuffix(error.Line, ",line=") + "::";
    out += GithubEscape(GlyphText(error.Message), false);
    out += '\n';
  }
  return out;
}

void AppendJsonEscape(std::string& out, char32_t code) {
  constexpr char Hex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4)
    out += Hex[(code >> shift) & 0xF];
}

// One character as JSON wants it, ASCII only: the two that must be escaped
// by name, the controls as \u00XX, and everything else past 7Eh as \uXXXX
// (a surrogate pair above the first plane).
void AppendJsonChar(std::string& out, char32_t code) {
  if (code == '"' || code == '\\') {
    out += '\\';
    out += static_cast<char>(code);
  } else if (code >= 0x20 && code < 0x7F) {
    out += static_cast<char>(code);
  } else if (code < 0x10000) {
    AppendJsonEscape(out, code);
  } else {
    code -= 0x10000;
    AppendJsonEscape(out, 0xD800 + (code >> 10));
    AppendJsonEscape(out, 0xDC00 + (code & 0x3FF));
  }
}

// A message is code page 437 text: its control bytes are the characters the
// file held; the upper half is the code page's letters and symbols.
std::string JsonMessage(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    AppendJsonChar(out, byte < 0x80 ? char32_t{byte} : CodePage437Glyph(byte));
  }
  return out + "\"";
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text, char32_t& code) {
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = at(0);
  std::size_t length = lead >= 0xF0   ? 4
                       : lead >= 0xE0 ? 3
                       : lead >= 0xC2 ? 2
                                      : 0;
  if (length == 0 || lead > 0xF4 || text.size() < length)
    return 0;
  code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((at(i) & 0xC0) != 0x80)
      return 0;
    code = (code << 6) | (at(i) & 0x3F);
  }
  constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < Smallest[length] || code > 0x10FFFF ||
      (code >= 0xD800 && code <= 0xDFFF)) {
    return 0;
  }
  return length;
}

// A file name is this system's bytes, normally UTF-8; a byte that is not
// part of a well-formed sequence is read as code page 437, as a name copied
// from an old disk would be.
std::string JsonName(std::string_view name) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < name.size()) {
    auto byte = static_cast<unsigned char>(name[i]);
    char32_t code = byte;
    std::size_t length = 1;
    if (byte >= 0x80) {
      length = Utf8SequenceLength(name.substr(i), code);
      if (length == 0) {
        code = CodePage437Glyph(byte);
        length = 1;
      }
    }
    AppendJsonChar(out, code);
    i += length;
  }
  return out + "\"";
}

std::string FormatJson(std::string_view name) {
  std::string out = "{\"file\":" + JsonName(name) +
                    ",\"linesScanned\":" + std::to_string(LinesRead) +
                    ",\"errorCount\":" + std::to_string(ErrorCount) +
                    ",\"errors\":[";
  bool first = true;
  for (const ReportedError& error : ErrorLog) {
    if (!first)
      out += ',';
    first = false;
    out += '{';
    if (error.Line != FileLevel) {
      out += "\"line\":" + std::to_string(error.Line) + ',';
    }
    out += "\"message\":" + JsonMessage(error.Message) + '}';
  }
  return out + "]}\n";
}

struct DiagnosticsForm {
  std::string_view Name;
  std::string (*Format)(std::string_view name);
};
constexpr DiagnosticsForm DiagnosticsForms[] = {
    {"gcc", FormatGcc},
    {"json", FormatJson},
    {"github", FormatGithub},
};

}  // namespace

bool IsReportFormat(std::string_view format) {
  return format == "report";
}

std::string FormatDiagnostics(std::string_view format, std::string_view name) {
  for (const DiagnosticsForm& form : DiagnosticsForms) {
    if (form.Name == format)
      return form.Format(name);
  }
  return "";
}
