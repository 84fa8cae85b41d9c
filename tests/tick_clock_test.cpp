#include "app/tick_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace felohop {
namespace {

// Drives the clock through a timeline in whole milliseconds, polling every
// millisecond the way the loop does, with each tick taking the time the
// table says. Returns the start times of the ticks.
std::vector<uint64_t> TickStarts(uint64_t until, const std::vector<uint64_t>& tickCost,
                                 uint64_t inactiveFrom = ~0ull, uint64_t inactiveTo = 0) {
  TTickClock clock(33);
  std::vector<uint64_t> starts;
  uint64_t now = 0;
  while (now < until) {
    if (now >= inactiveFrom && now < inactiveTo) {
      clock.Reset();
      ++now;
      continue;
    }
    if (!clock.Due(now)) {
      now += clock.Wait(now);
      continue;
    }
    starts.push_back(now);
    uint64_t cost = starts.size() <= tickCost.size() ? tickCost[starts.size() - 1] : 5;
    clock.Ticked(now, now + cost);
    now += cost;
  }
  return starts;
}

TEST(TickClock, TicksEvery33MillisecondsWhateverEachTickCosts) {
  EXPECT_EQ(TickStarts(140, {1, 20, 32, 3, 3}), (std::vector<uint64_t>{0, 33, 66, 99, 132}));
}

TEST(TickClock, AfterAStallCarriesOnWithoutABurst) {
  // The second tick takes 200 ms: the third runs as soon as it ends, and
  // the rhythm goes on from there with no ticks to make up.
  EXPECT_EQ(TickStarts(300, {5, 200, 5, 5}), (std::vector<uint64_t>{0, 33, 233, 266, 299}));
}

TEST(TickClock, NoTickWhileInactiveAndTheFirstAtOnceAfter) {
  EXPECT_EQ(TickStarts(200, {}, 40, 150), (std::vector<uint64_t>{0, 33, 150, 183}));
}

}  // namespace
}  // namespace felohop
