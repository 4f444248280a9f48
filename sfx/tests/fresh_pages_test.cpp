// A helper touching a buffer's pages from the end while its owner fills it
// from the front must never overwrite what the owner wrote, and the owner
// must be able to let the buffer go whatever the helper is doing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <thread>

#include "sfx/fresh_pages.h"

namespace sfx::test {
namespace {

constexpr size_t kSize = (size_t(6) << 20) + 123;  // not a whole number of pages

// Fills `data` front to back in claimed pieces of random sizes, up to
// `stopAt`, each byte with a value no touch writes.
void fillLikeADecoder(FreshPages& pages, uint8_t* data, size_t stopAt, uint32_t seed) {
  std::mt19937 random(seed);
  for (size_t at = 0; at < stopAt;) {
    const size_t end = std::min(stopAt, at + 1 + random() % (300 << 10));
    pages.claim(end);
    for (; at < end; ++at) data[at] = uint8_t(1 + at % 251);
  }
}

size_t damagedBytes(const uint8_t* data, size_t end) {
  size_t damaged = 0;
  for (size_t at = 0; at < end; ++at) damaged += data[at] != uint8_t(1 + at % 251);
  return damaged;
}

// A buffer whose helper is about to start.
struct Covered {
  Covered() : data(new uint8_t[kSize]), pages(std::make_unique<FreshPages>()) {
    pages->cover(data.get(), kSize);
    starting = pages->helperStarting();
  }
  std::unique_ptr<uint8_t[]> data;
  std::unique_ptr<FreshPages> pages;
  bool starting = false;
};

TEST(FreshPages, OwnerAndHelperMeetWithoutLosingAByte) {
  // Different meeting points: the helper starts before, with or after the owner.
  for (uint32_t round = 0; round < 12; ++round) {
    auto [data, pages, starting] = Covered();
    ASSERT_TRUE(starting);
    std::thread helper;
    if (round % 3 == 0) helper = std::thread(FreshPages::touch, pages.get());
    std::thread owner(fillLikeADecoder, std::ref(*pages), data.get(), kSize, round);
    if (round % 3 == 1) helper = std::thread(FreshPages::touch, pages.get());
    owner.join();
    if (round % 3 == 2) helper = std::thread(FreshPages::touch, pages.get());
    EXPECT_EQ(damagedBytes(data.get(), kSize), 0u) << "round " << round;
    pages.reset();  // waits for the helper, however far it got
    helper.join();
  }
}

TEST(FreshPages, OwnerStoppingEarlyWaitsForTheHelperBeforeTheBufferGoes) {
  for (uint32_t round = 0; round < 6; ++round) {
    auto [data, pages, starting] = Covered();
    ASSERT_TRUE(starting);
    std::thread helper(FreshPages::touch, pages.get());
    fillLikeADecoder(*pages, data.get(), kSize / (round + 2), round);
    EXPECT_EQ(damagedBytes(data.get(), kSize / (round + 2)), 0u);
    pages.reset();
    data.reset();  // the sanitizer would see a touch after this
    helper.join();
  }
}

TEST(FreshPages, TouchesNoFurtherThanTheLargestDefaultDictionary) {
  const size_t size = FreshPages::kMostTouched + (size_t(3) << 20);
  std::unique_ptr<uint8_t[]> data(new uint8_t[size]);
  std::fill_n(data.get(), size, uint8_t(0xFF));
  FreshPages pages;
  pages.cover(data.get(), size);
  ASSERT_TRUE(pages.helperStarting());
  FreshPages::touch(&pages);  // alone: the owner claims nothing
  size_t touchedBelow = 0, touchedAbove = 0;
  for (size_t at = 0; at < size; at += FreshPages::kPage)
    (at < FreshPages::kMostTouched ? touchedBelow : touchedAbove) += data[at] == 0;
  EXPECT_EQ(touchedBelow, FreshPages::kMostTouched / FreshPages::kPage);
  EXPECT_EQ(touchedAbove, 0u);
}

TEST(FreshPages, NoHelperForSmallOrFilledBuffersOrWhenNoneCanStart) {
  std::unique_ptr<uint8_t[]> data(new uint8_t[kSize]);
  FreshPages small;
  small.cover(data.get(), FreshPages::kWorthAHelper - 1);
  EXPECT_FALSE(small.helperStarting());

  FreshPages filled;
  filled.cover(data.get(), kSize);
  filled.claim(kSize);
  EXPECT_FALSE(filled.helperStarting());

  FreshPages refused;
  refused.cover(data.get(), kSize);
  ASSERT_TRUE(refused.helperStarting());
  EXPECT_FALSE(refused.helperStarting()) << "one helper at a time";
  refused.helperRefused();
  fillLikeADecoder(refused, data.get(), kSize, 7);  // claims must not wait for a helper that never runs
  EXPECT_EQ(damagedBytes(data.get(), kSize), 0u);
}

}  // namespace
}  // namespace sfx::test
