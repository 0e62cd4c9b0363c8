#include "ini/ReadIniFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ini/HeadingTable.h"
#include "ini/IniFileName.h"
#include "ini/LineList.h"
#include "platform/FileBytes.h"
#include "platform/IoFailure.h"
#include "util/Strings.h"

std::int32_t LinesRead = 0;

namespace {

constexpr char CtrlZ = 26;

// How far the split of the bytes read so far has come; offsets, because the
// block may move while it grows.
struct LineSplitRecord {
  std::size_t LineStart = 0;   ///< Where the line not yet ended begins.
  std::size_t Scanned = 0;     ///< Bytes looked at for a line end.
  std::size_t End = SIZE_MAX;  ///< Where character 26 ends the input.
  bool SkipLineFeed = false;   ///< A CR ended the last line: LF goes with it.
  bool TooManyLines = false;   ///< A line past LinesRead's range was met.
};
LineSplitRecord LineSplit;

void AddLine(const char* bytes, std::size_t start, std::size_t end) {
  // The line numbers are 32-bit; a file with more lines is too large.
  if (LinesRead == INT32_MAX) {
    LineSplit.TooManyLines = true;
    return;
  }
  std::string_view text = Trim(
      std::string_view(bytes + start, std::min(end - start, MaxLineLength)));
  ++LinesRead;
  if (IsHeadingText(text)) {
    HeadingId id = FindHeading(text);
    if (id != HeadingId::None)
      HeadingLineTable[HeadingIndex(id)] = LinesRead;
    LineList.HeadingLines.push_back(static_cast<std::uint32_t>(LineCount()));
  }
  // Both fit: the bytes are at most MaxIniFileSize long, a line at most
  // MaxLineLength.
  LineList.Starts.push_back(static_cast<std::uint32_t>(text.data() - bytes));
  LineList.Lengths.push_back(static_cast<std::uint8_t>(text.size()));
}

// The first CR, LF or character 26 in [from, end), or `end`: one pass
// finds both the line ends and the end of the text.
const char* FindLineEnd(const char* from, const char* end) {
  const char* p = from;
#if defined(__SSE2__)
  // Sixteen bytes at a time: lines are short, but a file has millions.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i ctrlZ = _mm_set1_epi8(CtrlZ);
  for (; end - p >= 16; p += 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    int mask = _mm_movemask_epi8(_mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)),
        _mm_cmpeq_epi8(chunk, ctrlZ)));
    if (mask != 0)
      return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  while (p < end && *p != '\r' && *p != '\n' && *p != CtrlZ)
    ++p;
  return p;
}

}  // namespace

void BeginLineSplit() {
  LineSplit = {};
  LinesRead = 0;
}

void SplitArrivedLines(const char* bytes, std::size_t used, bool atEnd) {
  LineSplitRecord& split = LineSplit;
  std::size_t end = std::min(used, split.End);
  std::size_t at = split.Scanned;
  if (split.SkipLineFeed && at < end) {
    split.SkipLineFeed = false;
    if (bytes[at] == '\n')
      split.LineStart = ++at;
  }
  while (at < end) {
    at = static_cast<std::size_t>(FindLineEnd(bytes + at, bytes + end) - bytes);
    if (at == end)
      break;
    if (bytes[at] == CtrlZ) {
      split.End = end = at;
      break;
    }
    AddLine(bytes, split.LineStart, at);
    if (bytes[at++] == '\r') {
      if (at == end)
        split.SkipLineFeed = true;
      else if (bytes[at] == '\n')
        ++at;
    }
    split.LineStart = at;
  }
  split.Scanned = at;
  // Text after the last line end is one more line.
  if ((atEnd || split.End != SIZE_MAX) && split.LineStart < end) {
    AddLine(bytes, split.LineStart, end);
    split.LineStart = end;
  }
}

bool LineSplitOverflowed() {
  return LineSplit.TooManyLines;
}

void EndLineSplit() {
  LineList.Current = LineCount() == 0 ? 0 : LineCount() - 1;
}

void ReadIniText(std::string_view text) {
  FileBytes& bytes = LineList.Bytes;
  if (!text.empty()) {
    bytes.Data.reset(AllocateBlock(text.size() + FileSlack));
    if (bytes.Data == nullptr)
      ReportIoFailure(SystemFailure("memory", ENOMEM));
    std::memcpy(bytes.Data.get(), text.data(), text.size());
    std::memset(bytes.Data.get() + text.size(), 0, FileSlack);
    bytes.Size = text.size();
  }
  LineList.Current = 0;
  BeginLineSplit();
  SplitArrivedLines(bytes.Data.get(), bytes.Size, true);
  EndLineSplit();
}

namespace {

// Lines are split as the bytes arrive, while they are still in the cache.
void SplitWhileReading(const char* data, std::size_t used,
                       std::size_t expected) {
  // Room for lines of 4 bytes on average from the start: the array then
  // rarely grows and copies, and room never written costs no memory.
  if (LineCount() == 0) {
    LineList.Starts.reserve(expected / 4 + 1);
    LineList.Lengths.reserve(expected / 4 + 1);
  }
  SplitArrivedLines(data, used, false);
}

}  // namespace

bool ReadIniFile(Failure& failure) {
  FileBytes bytes;
  bool ok = false;
  BeginLineSplit();
  if (IniFilePath == StandardInputPath) {
    // Standard input is read from descriptor 0 itself: reopening it by a
    // name such as /dev/stdin fails for a socket and, when descriptor 0 was
    // closed, would open whatever file has taken that number since.
    ok = ReadDescriptor(STDIN_FILENO, IniFileName, bytes, MaxIniFileSize,
                        failure, SplitWhileReading);
  } else {
    ok = ReadWholeFile(IniFilePath.empty() ? IniFileName : IniFilePath, bytes,
                       MaxIniFileSize, failure, SplitWhileReading);
  }
  if (!ok) {
    // The lines split before the failure go too: nothing of the file is kept.
    ClearLineList();
    ResetHeadingLineTable();
    LinesRead = 0;
    failure.Message = "INI file " + failure.Message;
    return false;
  }
  LineList.Bytes = std::move(bytes);
  SplitArrivedLines(LineList.Bytes.Data.get(), LineList.Bytes.Size, true);
  if (LineSplitOverflowed()) {
    ClearLineList();
    ResetHeadingLineTable();
    LinesRead = 0;
    failure = SystemFailure(
        "INI file " + (IniFilePath == StandardInputPath || IniFilePath.empty()
                           ? IniFileName
                           : IniFilePath),
        EFBIG);
    return false;
  }
  EndLineSplit();
  return true;
}
