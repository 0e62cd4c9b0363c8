#include <gtest/gtest.h>

#include <string>

#include "check/CommaFields.h"
#include "util/Slack.h"

// This file is compiled in the build without __SSE2__ too; that build must
// really test the plain twins.
#if defined(INICHECK_PLAIN_SCANS) && defined(__SSE2__)
#error "a build for the plain scans still has __SSE2__"
#endif

namespace {

// The places a character at a time, as the scan must find them.
CommaPlaces CommasOneByOne(std::string_view text) {
  CommaPlaces places;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != ',')
      continue;
    if (places.Count < places.At.size())
      places.At[places.Count] = at;
    ++places.Count;
  }
  return places;
}

}  // namespace

// Commas on both sides of every sixteen-byte boundary, at the text's ends,
// and commas in the slack past the text, which must not count.
TEST(FindCommas, FindsEveryCommaOfTheTextAndNoneAfterIt) {
  const std::string patterns[] = {
      ",",    "a,",           ",,,,", "a,b,c,d",
      "abc,", ",abcdefghijk", "a,,b", "no commas at all in this text",
  };
  for (const std::string& pattern : patterns) {
    for (std::size_t size = 0; size <= 40; ++size) {
      for (std::size_t shift = 0; shift < 3; ++shift) {
        std::string block(shift, 'x');
        while (block.size() < shift + size)
          block += pattern;
        block.resize(shift + size);
        // What follows the text: commas, which a scan must mask off.
        block += std::string(FileSlack, ',');
        const std::string_view text(block.data() + shift, size);
        const CommaPlaces want = CommasOneByOne(text);
        const CommaPlaces got = FindCommas(text);
        EXPECT_EQ(want.Count, got.Count) << pattern << " " << size;
        for (std::size_t i = 0; i < std::min(want.Count, want.At.size()); ++i)
          EXPECT_EQ(want.At[i], got.At[i]) << pattern << " " << size;
      }
    }
  }
}
