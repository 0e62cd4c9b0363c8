#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// One finding of a check, as batch mode's JSON diagnostics give it.
struct DocumentFinding {
  std::int32_t Line = 1;       ///< 1-based; a finding about the file is on 1.
  bool WholeFile = false;      ///< About the file as a whole.
  std::string Code;            ///< The rule code, "INI205".
  std::string Message;         ///< The report's text, in Unicode (UTF-8).
  std::int32_t Column = 0;     ///< 1-based byte column; 0 when not known.
  std::int32_t EndColumn = 0;  ///< 1-based column after it; 0 when not known.
};

/// Opens the printer the server's checks print to: nowhere, since only
/// their findings are wanted. Call once before CheckFileBytes.
void OpenServerPrinter();

/// The distribution set the client named in its initialization options
/// ("media": a directory); empty when none. Set by the initialize request.
extern std::string ServerMediaDirectory;

/// The findings of a batch check of a file named `name` holding `bytes`:
/// the check runs as batch mode runs it with --format=json, and each
/// finding is taken as that writer is handed it and put as it puts it (a
/// finding about the file on line 1, columns where known, the message's
/// characters as its JSON string holds them). The
/// media check joins it (as with --media=) against ServerMediaDirectory,
/// or else against a set of disk folders or images in `directory`, the
/// document's own (empty when it is not a file). All per-check state is
/// released again on return.
/// REQUIRES: bytes.size() at most MaxIniFileSize.
std::vector<DocumentFinding> CheckFileBytes(std::string_view name,
                                            std::string_view bytes,
                                            const std::string& directory = "");
