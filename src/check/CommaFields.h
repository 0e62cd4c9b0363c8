#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "util/Slack.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The fields of a data line are separated by ",".

/// Where the commas of a text are: how many, and the first three.
struct CommaPlaces {
  std::size_t Count = 0;
  std::array<std::size_t, 3> At{};  ///< The first min(Count, 3) hold.
};

/// Calls `visit` with the place of each "," of `text`, in order, until it
/// returns false. REQUIRES: `text` lies in the bytes of a FileBytes block (a
/// line text or part of one), which FileSlack readable bytes follow.
template <typename Visit>
inline void VisitCommas(std::string_view text, Visit visit) {
#if defined(__SSE2__)
  // Sixteen characters at a time, the last chunk too: what it reads past the
  // text is masked off, so no field length decides how the scan ends.
  const __m128i comma = _mm_set1_epi8(',');
  for (std::size_t base = 0; base < text.size(); base += 16) {
    __m128i chunk =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + base));
    auto hits =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, comma)));
    if (text.size() - base < 16)
      hits &= (1u << (text.size() - base)) - 1;
    for (; hits != 0; hits &= hits - 1) {
      if (!visit(base + static_cast<std::size_t>(__builtin_ctz(hits))))
        return;
    }
  }
#else
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == ',' && !visit(at))
      return;
  }
#endif
}

/// Finds every "," of `text` in one pass. REQUIRES: as for VisitCommas.
inline CommaPlaces FindCommas(std::string_view text) {
  CommaPlaces places;
  VisitCommas(text, [&places](std::size_t at) {
    if (places.Count < places.At.size())
      places.At[places.Count] = at;
    ++places.Count;
    return true;
  });
  return places;
}

/// Where the third "," of `text` is; npos when it has fewer. REQUIRES: as
/// for VisitCommas.
inline std::size_t FindThirdComma(std::string_view text) {
  std::size_t found = std::string_view::npos;
  std::size_t left = 3;  // commas still to pass, this one included
  VisitCommas(text, [&found, &left](std::size_t at) {
    if (--left != 0)
      return true;
    found = at;
    return false;
  });
  return found;
}
