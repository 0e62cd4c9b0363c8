#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/LspCheck.h"
#include "lsp/LspMessages.h"
#include "lsp/LspPositions.h"

/// A document the client has opened: its text as the client holds it and
/// the findings of its last check.
struct DocumentRecord {
  std::string Uri;
  std::string Name;  ///< The file's name, as the messages quote it.
  Json Version;      ///< The client's version of the text; null if none.
  std::string Text;  ///< UTF-8, as the client sent it.
  /// Of Text (LineStartsOf), kept so by SetDocumentText and
  /// ApplyDocumentChange.
  std::vector<std::size_t> LineStarts;
  std::vector<DocumentFinding> Findings;  ///< Of Text's file bytes.
};

/// The open documents by URI.
extern std::map<std::string, DocumentRecord, std::less<>> Documents;

/// The name of the file that `uri` names: its last path segment,
/// percent-decoded ("file:///srv/disk1/SETUP.INI" is "SETUP.INI").
std::string DocumentName(std::string_view uri);

/// The directory of the file that a "file://" `uri` names, ending in "/"
/// and percent-decoded ("file:///srv/disk1/SETUP.INI" is "/srv/disk1/");
/// empty for another scheme.
std::string DocumentDirectory(std::string_view uri);

/// Makes `text` the document's Text, with its LineStarts.
void SetDocumentText(DocumentRecord& document, std::string text);

/// Checks `document`'s Text as the file that holds its bytes (code page
/// 437), filling Findings.
void CheckDocument(DocumentRecord& document);

/// Applies one entry of a change's contentChanges to Text: without a range
/// it is the whole text, with one it replaces that range. Returns false,
/// changing nothing, when `change` has no text.
bool ApplyDocumentChange(DocumentRecord& document, const Json& change,
                         PositionEncoding encoding);

/// Line `index` (0-based) of the document, without its line end.
std::string_view DocumentLine(const DocumentRecord& document,
                              std::size_t index);
