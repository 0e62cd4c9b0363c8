/*
 * Moves a printer position over a stream of bytes, and separately turns such bytes into text for a
 * terminal. WalkPageBytes looks up the meaning of each byte and calls the matching entry of Moves,
 * which changes the caller's PageWalkRecord and reports through PageWalkActions; a false from an
 * action goes straight back up and stops the walk. The position lives in the record, so a stream
 * may be walked in several runs. AppendPersonText shares only the lookup: it tracks no rows or
 * columns and carries its own record from run to run until FinishPersonText.
 */
#include "platform/PageWalk.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "util/CodePage437.h"
#include "util/Numbers.h"

namespace {

struct ControlByte {
  char Byte;
  PrinterByte Meaning;
};
constexpr ControlByte ControlBytes[] = {
    {'\r', PrinterByte::Return},    {'\n', PrinterByte::LineFeed},
    {'\f', PrinterByte::FormFeed},  {'\t', PrinterByte::Tab},
    {'\b', PrinterByte::Backspace},
};

// Looked up for every byte of the pages: a table by byte value.
constexpr std::array<PrinterByte, 256> PrinterByteTable = [] {
  std::array<PrinterByte, 256> table{};
  table.fill(PrinterByte::Glyph);
  for (const ControlByte& control : ControlBytes)
    table[static_cast<unsigned char>(control.Byte)] = control.Meaning;
  return table;
}();

constexpr char RuleChar = '\xC4';  // single horizontal line

// Column is left alone: a form feed clears it beforehand, while a line feed off the last line
// carries it over to the new page.
bool EndPage(PageWalkRecord& walk, const PageWalkActions& actions,
             std::size_t nextByte) {
  ++walk.Page;
  walk.Row = 0;
  walk.Marked = false;
  return actions.PageEnd(actions.Context, walk, nextByte);
}

bool LineFeed(PageWalkRecord& walk, const PageWalkActions& actions,
              std::size_t nextByte) {
  // Row 65 is the last line: a line feed there makes Row 66, which ends the page instead of
  // calling NewLine.
  if (++walk.Row < PageLines)
    return actions.NewLine(actions.Context, walk, nextByte);
  return EndPage(walk, actions, nextByte);
}

bool PutGlyph(PageWalkRecord& walk, const PageWalkActions& actions, char byte,
              std::size_t offset) {
  // The wrap waits for the 81st glyph. After exactly 80, CR and LF move down one line, not two.
  if (walk.Column == PageColumns) {
    walk.Column = 0;
    // The wrapped glyph starts the new line, so it belongs to it.
    if (!LineFeed(walk, actions, offset))
      return false;
  }
  if (!actions.Glyph(actions.Context, walk, byte))
    return false;
  ++walk.Column;
  if (CodePage437Glyph(static_cast<unsigned char>(byte)) != U' ')
    walk.Marked = true;
  return true;
}

// What each PrinterByte does, in the order of its enumerators; `at` is the
// offset of `byte`.
using MoveAction = bool (*)(PageWalkRecord& walk,
                            const PageWalkActions& actions, char byte,
                            std::size_t at);
constexpr MoveAction Moves[] = {
    PutGlyph,
    [](PageWalkRecord& walk, const PageWalkActions&, char, std::size_t) {
      walk.Column = 0;
      return true;
    },
    [](PageWalkRecord& walk, const PageWalkActions& actions, char,
       std::size_t at) { return LineFeed(walk, actions, at + 1); },
    [](PageWalkRecord& walk, const PageWalkActions& actions, char,
       std::size_t at) {
      walk.Column = 0;
      return EndPage(walk, actions, at + 1);
    },
    [](PageWalkRecord& walk, const PageWalkActions&, char, std::size_t) {
      // From column 5 this gives 8, and from 8 it gives 16. From 80 it would give 88, so it is
      // held at 80 and the next glyph wraps.
      walk.Column = std::min(PageColumns,
                             (walk.Column / PageTabWidth + 1) * PageTabWidth);
      return true;
    },
    [](PageWalkRecord& walk, const PageWalkActions&, char, std::size_t) {
      if (walk.Column > 0)
        --walk.Column;
      return true;
    },
};
// Checks the number of entries only; their order must be kept in step with PrinterByte by hand.
static_assert(std::size(Moves) == static_cast<std::size_t>(PrinterByte::Count));

}  // namespace

PrinterByte PrinterByteOf(char byte) {
  return PrinterByteTable[static_cast<unsigned char>(byte)];
}

bool WalkPageBytes(PageWalkRecord& walk, std::string_view bytes,
                   std::size_t offset, const PageWalkActions& actions) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto meaning = static_cast<std::size_t>(PrinterByteOf(bytes[i]));
    if (!Moves[meaning](walk, actions, bytes[i], offset + i))
      return false;
  }
  return true;
}

std::string PageRuleText(int page) {
  std::string label = " End of page " + FormatInteger(page) + " ";
  std::string rule(PageColumns, RuleChar);
  // For page 1 the label has 15 characters and starts at 40 - 7 = 33.
  std::size_t at =
      std::min(PageColumns / 2 - label.size() / 2, PageColumns - label.size());
  rule.replace(at, label.size(), label);
  return rule;
}

namespace {

void PutBytes(std::string_view bytes, std::string& out,
              void (*put)(std::string& out, char32_t glyph)) {
  for (char byte : bytes)
    put(out, CodePage437Glyph(static_cast<unsigned char>(byte)));
}

}  // namespace

void AppendPersonText(PersonTextRecord& state, std::string_view bytes,
                      std::string& out,
                      void (*put)(std::string& out, char32_t glyph)) {
  for (char byte : bytes) {
    PrinterByte meaning = PrinterByteOf(byte);
    // Settled before the byte's own meaning: in CR CR LF the first CR becomes a glyph and the
    // second ends the line with the LF.
    if (state.PendingCr) {
      state.PendingCr = false;
      if (meaning == PrinterByte::LineFeed) {
        out += '\n';
        state.LineOpen = false;
        continue;
      }
      // A CR that ends no line is a glyph like any other control code.
      PutBytes("\r", out, put);
      state.LineOpen = true;
    }
    if (meaning == PrinterByte::Return) {
      state.PendingCr = true;
    } else if (meaning == PrinterByte::FormFeed) {
      if (state.LineOpen)
        out += '\n';
      PutBytes(PageRuleText(state.Page++), out, put);
      out += '\n';
      state.LineOpen = false;
    } else {
      // An LF with no CR before it comes here too and is shown as its glyph.
      PutBytes(std::string_view(&byte, 1), out, put);
      state.LineOpen = true;
    }
  }
}

void FinishPersonText(PersonTextRecord& state, std::string& out,
                      void (*put)(std::string& out, char32_t glyph)) {
  if (state.PendingCr)
    PutBytes("\r", out, put);
  // Back to page 1 with nothing pending, so the record can serve another stream.
  state = {};
}
