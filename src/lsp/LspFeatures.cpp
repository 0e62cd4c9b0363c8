#include "lsp/LspFeatures.h"

#include <string>
#include <string_view>

namespace {

constexpr int SeverityError = 1;

Json PositionJson(std::size_t line, std::uint32_t character) {
  return {{"line", line}, {"character", character}};
}

Json RangeJson(std::size_t startLine, std::uint32_t startCharacter,
               std::size_t endLine, std::uint32_t endCharacter) {
  return {{"start", PositionJson(startLine, startCharacter)},
          {"end", PositionJson(endLine, endCharacter)}};
}

std::uint32_t LineEndPosition(std::string_view line,
                              PositionEncoding encoding) {
  return PositionAfter(line, line.size(), encoding);
}

Json WholeLineRange(const DocumentRecord& document, std::size_t line,
                    PositionEncoding encoding) {
  return RangeJson(line, 0, line,
                   LineEndPosition(DocumentLine(document, line), encoding));
}

std::size_t FindingLine(const DocumentFinding& finding) {
  return finding.Line > 1 ? static_cast<std::size_t>(finding.Line - 1) : 0;
}

Json FindingRange(const DocumentRecord& document,
                  const DocumentFinding& finding, PositionEncoding encoding) {
  std::size_t line = FindingLine(finding);
  if (finding.WholeFile || finding.Column <= 0)
    return WholeLineRange(document, line, encoding);
  std::string_view text = DocumentLine(document, line);
  auto column = static_cast<std::size_t>(finding.Column - 1);
  std::size_t end = finding.EndColumn > finding.Column
                        ? static_cast<std::size_t>(finding.EndColumn - 1)
                        : column + 1;
  return RangeJson(line, PositionAfter(text, column, encoding), line,
                   PositionAfter(text, end, encoding));
}

Json DiagnosticOf(const DocumentRecord& document,
                  const DocumentFinding& finding, PositionEncoding encoding) {
  return {{"range", FindingRange(document, finding, encoding)},
          {"severity", SeverityError},
          {"code", finding.Code},
          {"source", "inicheck"},
          {"message", finding.Message}};
}

}  // namespace

Json DiagnosticsOf(const DocumentRecord& document, PositionEncoding encoding) {
  Json diagnostics = Json::array();
  for (const DocumentFinding& finding : document.Findings)
    diagnostics.push_back(DiagnosticOf(document, finding, encoding));
  return diagnostics;
}
