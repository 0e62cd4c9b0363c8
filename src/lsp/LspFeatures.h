#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "lsp/LspDocuments.h"
#include "lsp/LspMessages.h"
#include "lsp/LspPositions.h"

// What the server tells the client about a document: its diagnostics and
// the answers to the requests about it. Positions count in `encoding`.

/// Appends the diagnostics of the document's findings to `out`, for
/// publishDiagnostics, as the text of a JSON array: severity Error, the
/// rule code, source "inicheck", the report's message, the finding's
/// columns when known and its whole line otherwise (a finding about the
/// file is on the first line). Written as text: a file may have a finding
/// on every line.
void AppendDiagnostics(std::string& out, const DocumentRecord& document,
                       PositionEncoding encoding);

/// The hover at line `line`, character `character`: on a heading, what it
/// holds and its rules; on a line with findings, each rule's meaning and
/// fix. Null when there is nothing to tell.
Json HoverAt(const DocumentRecord& document, std::size_t line,
             std::uint32_t character, PositionEncoding encoding);

/// The completion items at the position: the twenty headings after "[" at
/// the start of a line, the values of a heading that takes one of a few.
Json CompletionAt(const DocumentRecord& document, std::size_t line,
                  std::uint32_t character, PositionEncoding encoding);

/// Each heading with the lines of its section, as DocumentSymbol items.
Json SymbolsOf(const DocumentRecord& document, PositionEncoding encoding);

/// The quick fixes for the findings on lines `first` to `last`: one for
/// each finding whose fix is certain and local, none where a person must
/// decide.
Json CodeActionsFor(const DocumentRecord& document, std::size_t first,
                    std::size_t last, PositionEncoding encoding);
