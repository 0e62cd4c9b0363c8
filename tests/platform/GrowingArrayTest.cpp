/*
 * Checks that the array keeps its contents through growth, shortening and moves, with a struct as
 * the element in one test and plain characters in the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/GrowingArray.h"

namespace {

struct Spot {
  std::uint64_t Offset;
  std::uint32_t Page;
};

}  // namespace

TEST(GrowingArray, KeepsEveryRecordAsItGrowsPastManyBlocks) {
  GrowingArray<Spot> spots;
  constexpr std::uint32_t Count = 300000;
  for (std::uint32_t i = 0; i < Count; ++i)
    spots.push_back({std::uint64_t{i} * 3, i});
  ASSERT_EQ(Count, spots.size());
  for (std::uint32_t i = 0; i < Count; ++i) {
    ASSERT_EQ(std::uint64_t{i} * 3, spots[i].Offset) << i;
    ASSERT_EQ(i, spots[i].Page) << i;
  }
  spots.pop_back();
  // 299999 records are left after pop_back; shortening keeps the first 10, so the last one is
  // index 9 with Page 9.
  spots.Shorten(10);
  EXPECT_EQ(10u, spots.size());
  EXPECT_EQ(9u, spots.back().Page);
}

TEST(GrowingArray, MovingKeepsTheBytesWhereViewsSeeThem) {
  GrowingArray<char> bytes;
  std::string text(10000, 'x');
  bytes.append(text.data(), 3);
  bytes.append(text.data(), text.size());
  // The view holds a bare pointer into the buffer. It stays valid only if the move hands over the
  // buffer itself rather than copying the 3 + 10000 bytes.
  std::string_view view(bytes.data(), bytes.size());
  GrowingArray<char> moved = std::move(bytes);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(view.data(), moved.data());
  EXPECT_EQ(std::string(10003, 'x'), std::string(view));
  // A moved-from array grows again from nothing.
  bytes.append("ab", 2);
  EXPECT_EQ("ab", std::string(bytes.begin(), bytes.end()));
  moved = std::move(bytes);
  EXPECT_EQ("ab", std::string(moved.begin(), moved.end()));
}
