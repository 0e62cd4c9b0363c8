#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The printer's page rules, the one place they are stated: CR returns to
// column 1, LF moves down a line, FF ends the page, TAB moves to the next
// multiple of PageTabWidth columns, BS one column back; a 67th line starts a
// new page and an 81st column wraps to the next line. Every other byte is a
// code page 437 glyph (control codes show their symbols). The viewer, the
// PDF and the pages shown on a terminal all walk the bytes through here.

constexpr std::size_t PageColumns = 80;
constexpr std::size_t PageLines = 66;
constexpr std::size_t PageTabWidth = 8;

/// What a byte of the printer stream does.
enum class PrinterByte {
  Glyph,
  Return,
  LineFeed,
  FormFeed,
  Tab,
  Backspace,
  Count  ///< The number of meanings; no byte has it.
};
/// The meaning of `byte` to the printer.
PrinterByte PrinterByteOf(char byte);

/// Where the printer stands; starts at the top of page 1.
struct PageWalkRecord {
  std::size_t Row = 0;     ///< Line of the current page, from 0.
  std::size_t Column = 0;  ///< Where the next glyph goes, from 0.
  int Page = 1;            ///< The current page, from 1.
  bool Marked = false;     ///< A visible glyph is on the current page.
};

/// What a walk tells its reader. Each returns false to stop the walk;
/// `nextByte` is the offset of the first byte that prints after the move.
struct PageWalkActions {
  void* Context = nullptr;
  /// `byte` goes at `walk`'s Row and Column (Column below PageColumns).
  bool (*Glyph)(void* context, const PageWalkRecord& walk, char byte);
  /// The printer moved down to the next line of the page, `walk`'s Row.
  bool (*NewLine)(void* context, const PageWalkRecord& walk,
                  std::size_t nextByte);
  /// Page walk.Page - 1 ended; `walk` is at the top of the next one.
  bool (*PageEnd)(void* context, const PageWalkRecord& walk,
                  std::size_t nextByte);
};

/// Walks `bytes`, whose first byte has offset `offset` in the stream, from
/// where `walk` stands, telling each glyph and move to `actions`. Returns
/// false as soon as an action does.
bool WalkPageBytes(PageWalkRecord& walk, std::string_view bytes,
                   std::size_t offset, const PageWalkActions& actions);

/// The PageColumns code page 437 bytes of the rule that ends page `page` on
/// a screen: a single line with " End of page N " in the middle.
std::string PageRuleText(int page);

/// Turns printer bytes into text for a person on a terminal, a run at a
/// time: CR LF ends a line, a form feed is the rule line of PageRuleText,
/// every other byte is the code page 437 glyph put by `put`, so no byte
/// reaches the terminal as a control code.
struct PersonTextRecord {
  bool PendingCr = false;  ///< A CR ended the last run.
  bool LineOpen = false;   ///< Text was written since the last line end.
  int Page = 1;            ///< The page being written.
};

/// Appends the text for `bytes` to `out`, each glyph through `put`.
void AppendPersonText(PersonTextRecord& state, std::string_view bytes,
                      std::string& out,
                      void (*put)(std::string& out, char32_t glyph));
/// Appends what a CR held back at the end of the bytes stands for.
void FinishPersonText(PersonTextRecord& state, std::string& out,
                      void (*put)(std::string& out, char32_t glyph));
