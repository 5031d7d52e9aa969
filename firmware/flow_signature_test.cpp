/*
 * Runs sequences of checkpoints through a Flow and expects only the full ascending one to end
 * complete. The tests derive their sequences from inOrder and judge them through completeAfter,
 * which gives each a fresh Flow. Orders are tried exhaustively, omissions and repeats one position
 * at a time.
 */
#include "firmware/flow_signature.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using flow_signature::Checkpoint;
using flow_signature::Flow;

// Whether a step's flow that passed `checkpoints`, in that order, is complete.
bool completeAfter(const std::vector<Checkpoint>& checkpoints) {
  Flow flow;
  // A fresh Flow holds kComplete; this moves it to kStart, without which even the right order
  // would fail.
  flow.endAndBegin();
  for (const Checkpoint checkpoint : checkpoints) flow.pass(checkpoint);
  return flow.endAndBegin();
}

std::vector<Checkpoint> inOrder() {
  std::vector<Checkpoint> all;
  for (std::uint32_t c = flow_signature::kOnTimeLimited; c <= flow_signature::kLastCheckpoint;
       ++c) {
    all.push_back(static_cast<Checkpoint>(c));
  }
  return all;
}

TEST(FlowSignature, EveryCheckpointInOrderIsCompleteAndStartUpCountsAsOne) {
  EXPECT_TRUE(completeAfter(inOrder()));
  Flow fresh;
  EXPECT_TRUE(fresh.endAndBegin());   // the first step's wait feeds
  EXPECT_FALSE(fresh.endAndBegin());  // a step that passed nothing starves the next
}

TEST(FlowSignature, EveryOtherOrderOfTheCheckpointsIsIncomplete) {
  std::vector<Checkpoint> order = inOrder();
  int orders = 0;
  // Starts sorted and ends on wrapping back to that, so the right order is never tried: 5! - 1 =
  // 119.
  while (std::next_permutation(order.begin(), order.end())) {
    ++orders;
    ASSERT_FALSE(completeAfter(order)) << "order " << orders;
  }
  EXPECT_EQ(orders, 119);
}

TEST(FlowSignature, ASkippedARepeatedOrAnExtraCheckpointIsIncomplete) {
  const std::vector<Checkpoint> all = inOrder();
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<Checkpoint> skipped = all;
    skipped.erase(skipped.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_FALSE(completeAfter(skipped));
    std::vector<Checkpoint> repeated = all;
    repeated.insert(repeated.begin() + static_cast<std::ptrdiff_t>(i), all[i]);
    EXPECT_FALSE(completeAfter(repeated));
  }
  // The second round sets out from kComplete, not kStart, so it ends elsewhere.
  std::vector<Checkpoint> twice = all;
  twice.insert(twice.end(), all.begin(), all.end());
  EXPECT_FALSE(completeAfter(twice));
}

}  // namespace
