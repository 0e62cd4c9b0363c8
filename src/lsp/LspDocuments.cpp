/*
 * Keeps the text of open documents in step with the client's edits and has that text checked. An
 * edit's line and character become byte offsets through LineStarts, so Text and LineStarts change
 * together: replacing the text, whole or in part, rebuilds the index before returning. Checking is
 * a separate step, so Findings describe the text of the last CheckDocument call until it runs
 * again.
 */
#include "lsp/LspDocuments.h"

#include <algorithm>
#include <utility>

std::map<std::string, DocumentRecord, std::less<>> Documents;

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs both its digits: "%5C" gives 5 * 16 + 12 = 92, a backslash, while "%4" at
    // the end and "%zz" are copied as they stand.
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      out +=
          static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The byte offset in Text of a position, clamped to the text.
std::size_t OffsetOf(const DocumentRecord& document, const Json& position,
                     PositionEncoding encoding) {
  const Json& line = Member(position, "line");
  const Json& character = Member(position, "character");
  std::size_t index =
      line.is_number_unsigned() ? line.get<std::size_t>() : std::size_t{0};
  // A line past the last one means the end of the text, so an insertion there appends.
  if (index >= document.LineStarts.size())
    return document.Text.size();
  std::uint32_t units = character.is_number_unsigned()
                            ? character.get<std::uint32_t>()
                            : std::uint32_t{0};
  std::string_view text = DocumentLine(document, index);
  return document.LineStarts[index] + OffsetBefore(text, units, encoding);
}

}  // namespace

std::string DocumentName(std::string_view uri) {
  std::size_t slash = uri.find_last_of('/');
  if (slash == std::string_view::npos)
    slash = uri.find(':');
  std::string_view last =
      slash == std::string_view::npos ? uri : uri.substr(slash + 1);
  // The cut comes before the decoding, so a "%23" in the name becomes "#" without ending it.
  std::size_t query = last.find_first_of("?#");
  if (query != std::string_view::npos)
    last = last.substr(0, query);
  return PercentDecoded(last);
}

std::string DocumentDirectory(std::string_view uri) {
  constexpr std::string_view FileScheme = "file://";
  if (uri.substr(0, FileScheme.size()) != FileScheme)
    return "";
  std::string_view path = uri.substr(FileScheme.size());
  path = path.substr(0, path.find_first_of("?#"));
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos || path.empty() || path[0] != '/')
    return "";
  return PercentDecoded(path.substr(0, slash + 1));
}

void SetDocumentText(DocumentRecord& document, std::string text) {
  document.Text = std::move(text);
  document.LineStarts = LineStartsOf(document.Text);
}

void CheckDocument(DocumentRecord& document) {
  std::string bytes = FileBytesOfText(document.Text);
  document.Findings =
      CheckFileBytes(document.Name, bytes, DocumentDirectory(document.Uri));
}

bool ApplyDocumentChange(DocumentRecord& document, const Json& change,
                         PositionEncoding encoding) {
  const Json& text = Member(change, "text");
  if (!text.is_string())
    return false;
  const Json& range = Member(change, "range");
  if (!range.is_object()) {
    SetDocumentText(document, text.get<std::string>());
    return true;
  }
  std::size_t begin = OffsetOf(document, Member(range, "start"), encoding);
  std::size_t end = OffsetOf(document, Member(range, "end"), encoding);
  // Reversed positions are put in order, since end - begin is unsigned and would wrap. In
  // "ab\ncd", 0:1 to 1:1 is bytes 1 to 4, and "X" makes it "aXd".
  if (end < begin)
    std::swap(begin, end);
  document.Text.replace(begin, end - begin, text.get<std::string>());
  // A later change of the same message counts its positions in this text.
  document.LineStarts = LineStartsOf(document.Text);
  return true;
}

std::string_view DocumentLine(const DocumentRecord& document,
                              std::size_t index) {
  return LineOf(document.Text, document.LineStarts, index);
}
