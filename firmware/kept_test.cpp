#include "firmware/kept.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

namespace {

using kept::State;
using kept::Store;

// The store's words as the RAM holds them: each copy's words, then its check, each word
// beside its complement.
constexpr std::size_t kCopyWords = 2 * (Store::kWords + 1);
static_assert(sizeof(Store) == 2 * kCopyWords * sizeof(std::uint32_t), "two copies of words");

struct Raw {
  std::uint32_t words[2 * kCopyWords];
};

Raw rawOf(const Store& store) {
  Raw raw;
  std::memcpy(&raw, static_cast<const void*>(&store), sizeof raw);
  return raw;
}

void setRaw(Store& store, const Raw& raw) {
  std::memcpy(static_cast<void*>(&store), &raw, sizeof raw);
}

State stateWith(std::uint32_t stretch, std::uint32_t boots) {
  State state{};
  state.onTime.stretch = stretch;
  state.onTime.inSlot = 7;
  state.onTime.slots[0] = 7;
  state.boots.boots = boots;
  state.boots.seconds = 120;
  return state;
}

bool sameState(const State& a, const State& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The store after `before` was kept, with the first `words` RAM words of the write of
// `after` done: a reset in the middle of keeping it.
Store torn(const State& before, const State& after, std::size_t words) {
  Store store;
  store.keep(before);
  const Raw old = rawOf(store);
  store.keep(after);
  Raw raw = rawOf(store);
  for (std::size_t i = words; i < 2 * kCopyWords; ++i) raw.words[i] = old.words[i];
  setRaw(store, raw);
  return store;
}

TEST(Kept, WhatIsKeptComesBack) {
  Store store;
  const State state = stateWith(900, 2);
  store.keep(state);
  State loaded{};
  ASSERT_TRUE(store.load(loaded));
  EXPECT_TRUE(sameState(loaded, state));
}

TEST(Kept, RamAsAPowerOnLeavesItIsACold) {
  for (const int fill : {0x00, 0xFF, 0x5A}) {
    Store store;
    std::memset(static_cast<void*>(&store), fill, sizeof store);
    State loaded{};
    EXPECT_FALSE(store.load(loaded)) << fill;
  }
}

// A reset after each store of a write, a word or its complement: the next boot takes the
// state before the write or the one after it, whole, never a mix and never a cold boot.
TEST(Kept, AResetAtAnyStoreOfAWriteLeavesTheOldStateOrTheNew) {
  const State before = stateWith(900, 2);
  const State after = stateWith(960, 3);
  for (std::size_t words = 0; words <= 2 * kCopyWords; ++words) {
    SCOPED_TRACE(words);
    const Store store = torn(before, after, words);
    State loaded{};
    ASSERT_TRUE(store.load(loaded));
    EXPECT_TRUE(sameState(loaded, before) || sameState(loaded, after));
  }
}

// Between the two writes, with the second copy still the old one: each part from the copy
// where it is the safer, here the new on-time and the new boot count.
TEST(Kept, OfTwoWholeCopiesThatDifferEachPartIsTheSafer) {
  State loaded{};
  ASSERT_TRUE(torn(stateWith(900, 2), stateWith(960, 3), kCopyWords).load(loaded));
  EXPECT_EQ(loaded.onTime.stretch, 960U);
  EXPECT_EQ(loaded.boots.boots, 3U);
  // A break's stretch of 0 and a new window's count of 1: the older of each, which trip sooner.
  ASSERT_TRUE(torn(stateWith(900, 3), stateWith(0, 1), kCopyWords).load(loaded));
  EXPECT_EQ(loaded.onTime.stretch, 900U);
  EXPECT_EQ(loaded.boots.boots, 3U);
}

}  // namespace
