#pragma once
#include <cstddef>
#include <cstdint>

#include "lsp/LspDocuments.h"
#include "lsp/LspMessages.h"
#include "lsp/LspPositions.h"

// What the server tells the client about a document: its diagnostics and
// the answers to the requests about it. Positions count in `encoding`.

/// The diagnostics of the document's findings, for publishDiagnostics:
/// severity Error, the rule code, source "inicheck", the report's message,
/// the finding's columns when known and its whole line otherwise (a
/// finding about the file is on the first line).
Json DiagnosticsOf(const DocumentRecord& document, PositionEncoding encoding);
