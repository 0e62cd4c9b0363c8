#include "ini/ReadIniFile.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ini/HeadingTable.h"
#include "ini/IniFileName.h"
#include "ini/LineList.h"
#include "platform/Files.h"
#include "platform/IoFailure.h"
#include "util/Strings.h"
#include "util/SystemError.h"

std::int32_t LinesRead = 0;

namespace {

constexpr char CtrlZ = 26;

// The lines the split below makes of [begin, end), counted first so that the
// node array is allocated once at its final size: every CR, LF and CR LF
// ends a line, and text after the last line end is one more.
std::size_t CountLines(const char* begin, const char* end) {
  std::size_t size = static_cast<std::size_t>(end - begin);
  if (size == 0)
    return 0;
  std::size_t lineEnds = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // A byte ends a line when it is LF, or CR not followed by LF. Each lane of
  // `counts` counts its hits (up to 255) before they are summed.
  const __m128i crBytes = _mm_set1_epi8('\r');
  const __m128i lfBytes = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (i + 17 <= size) {
    __m128i counts = zero;
    for (int round = 0; round < 255 && i + 17 <= size; ++round, i += 16) {
      __m128i chunk =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i));
      __m128i next =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i + 1));
      __m128i ends =
          _mm_or_si128(_mm_cmpeq_epi8(chunk, lfBytes),
                       _mm_andnot_si128(_mm_cmpeq_epi8(next, lfBytes),
                                        _mm_cmpeq_epi8(chunk, crBytes)));
      counts = _mm_sub_epi8(counts, ends);
    }
    __m128i sums = _mm_sad_epu8(counts, zero);
    lineEnds += static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
                static_cast<std::size_t>(
                    _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
  for (; i + 1 < size; ++i) {
    bool cr = begin[i] == '\r';
    bool lf = begin[i] == '\n';
    bool lfAfterCr = cr && begin[i + 1] == '\n';
    lineEnds += static_cast<std::size_t>(cr) + static_cast<std::size_t>(lf) -
                static_cast<std::size_t>(lfAfterCr);
  }
  // The last byte either ends a line or is text of the last line.
  return lineEnds + 1;
}

// The first CR or LF at or after `from`, or `end`.
const char* FindLineEnd(const char* from, const char* end) {
  const char* p = from;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits =
        _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf));
    int mask = _mm_movemask_epi8(hits);
    if (mask != 0)
      return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  for (; p < end; ++p) {
    if (*p == '\r' || *p == '\n')
      return p;
  }
  return end;
}

}  // namespace

void ReadIniText(FileBytes bytes) {
  LineList.Bytes = std::move(bytes);
  LinesRead = 0;
  LineList.Current = 0;
  if (LineList.Bytes.Size == 0)
    return;
  const char* begin = LineList.Bytes.Data.get();
  const char* end = begin + LineList.Bytes.Size;
  // Character 26 ends the input.
  if (const void* ctrlZ = std::memchr(begin, CtrlZ, LineList.Bytes.Size))
    end = static_cast<const char*>(ctrlZ);
  LineList.Nodes.reserve(CountLines(begin, end));
  const char* p = begin;
  while (p < end) {
    const char* lineEnd = FindLineEnd(p, end);
    std::size_t length = static_cast<std::size_t>(lineEnd - p);
    if (length > MaxLineLength)
      length = MaxLineLength;
    std::string_view text = Trim(std::string_view(p, length));
    ++LinesRead;
    if (IsHeadingText(text)) {
      HeadingId id = FindHeading(text);
      if (id != HeadingId::None)
        HeadingLineTable[HeadingIndex(id)] = LinesRead;
    }
    // Both fit: the bytes are at most MaxIniFileSize long.
    LineList.Nodes.push_back(
        LineNode{static_cast<std::uint32_t>(text.data() - begin),
                 static_cast<std::uint32_t>(text.size())});
    if (lineEnd == end)
      break;
    p = lineEnd + 1;
    if (*lineEnd == '\r' && p < end && *p == '\n')
      ++p;
  }
  LineList.Current = LineList.Nodes.empty() ? 0 : LineList.Nodes.size() - 1;
}

void ReadIniText(std::string_view text) {
  FileBytes bytes;
  if (!text.empty()) {
    bytes.Data.reset(AllocateBlock(text.size()));
    if (bytes.Data == nullptr)
      ReportIoFailure(SystemFailure("memory", ENOMEM));
    std::memcpy(bytes.Data.get(), text.data(), text.size());
    bytes.Size = text.size();
  }
  ReadIniText(std::move(bytes));
}

bool ReadIniFile(Failure& failure) {
  FileBytes bytes;
  bool ok = false;
  if (IniFilePath == StandardInputPath) {
    // Standard input is read from descriptor 0 itself: reopening it by a
    // name such as /dev/stdin fails for a socket and, when descriptor 0 was
    // closed, would open whatever file has taken that number since.
    ok = ReadDescriptor(STDIN_FILENO, IniFileName, bytes, MaxIniFileSize,
                        failure);
  } else {
    ok = ReadWholeFile(IniFilePath.empty() ? IniFileName : IniFilePath, bytes,
                       MaxIniFileSize, failure);
  }
  if (!ok) {
    failure.Message = "INI file " + failure.Message;
    return false;
  }
  ReadIniText(std::move(bytes));
  return true;
}
