#include "firmware/guarded_word.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include <gtest/gtest.h>

namespace {

using safe_state::Fault;

static_assert(sizeof(GuardedWord) == 8 && std::is_standard_layout_v<GuardedWord>,
              "a word and its complement, which the tests flip bits of");

// Flips `bit` of the pair's word `which`: 0 the value, 1 its complement.
void flip(GuardedWord& word, int which, int bit) {
  std::uint32_t words[2];
  std::memcpy(words, static_cast<void*>(&word), sizeof words);
  words[which] ^= 1U << bit;
  std::memcpy(static_cast<void*>(&word), words, sizeof words);
}

TEST(GuardedWord, KeepsItsValue) {
  GuardedWord word{0};
  for (const std::uint32_t value : {0U, 1U, 0x80000000U, 0xFFFFFFFFU, 1200U}) {
    word.set(value);
    EXPECT_TRUE(word.intact());
    EXPECT_EQ(word.get(), value);
  }
}

TEST(GuardedWord, AFlippedBitInEitherWordIsFoundAtItsNextUse) {
  for (const int which : {0, 1}) {
    for (const int bit : {0, 10, 31}) {
      SCOPED_TRACE(testing::Message() << "word " << which << ", bit " << bit);
      GuardedWord word{1200};
      flip(word, which, bit);
      EXPECT_FALSE(word.intact());
      try {
        word.get();
        ADD_FAILURE() << "no stop";
      } catch (const Fault fault) {
        EXPECT_EQ(fault, Fault::kRamCorrupted);
      }
      word.set(7);  // written anew, it is whole again
      EXPECT_EQ(word.get(), 7U);
    }
  }
}

// What RAM holds at power-on is no intact pair, unless by a chance of one in 2^32.
TEST(GuardedWord, RamOfAllZerosOrAllOnesIsNoIntactPair) {
  for (const int fill : {0x00, 0xFF}) {
    GuardedWord word{0};
    std::memset(static_cast<void*>(&word), fill, sizeof word);
    EXPECT_FALSE(word.intact());
  }
}

}  // namespace
