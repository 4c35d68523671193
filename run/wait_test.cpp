#include "run/wait.h"

#include <gtest/gtest.h>

#include <vector>

#include "fakes.h"

namespace kinlist {
namespace {

using testing::FakeWaitHost;

struct WaitCase {
  const char* label;
  std::uint16_t ticks;
  std::uint32_t start;
  std::vector<std::uint32_t> breaks;
  std::uint32_t sleep_step;
  WaitEnd end;
  std::uint32_t end_clock;
};

TEST(WaitTest, EndsAtTheDeadlineOrAtOnceOnCtrlBreak) {
  constexpr std::uint32_t any_step = 1000000;
  const std::vector<WaitCase> cases = {
      {"runs out after ticks times 55 ms", 90, 1000, {}, any_step, WaitEnd::deadline, 1000 + 4950},
      {"zero ticks still look once", 0, 0, {}, any_step, WaitEnd::deadline, 0},
      {"zero ticks: the break is looked at first", 0, 0, {0}, any_step, WaitEnd::break_key, 0},
      {"the deadline wraps around with 32 bits",
       182,
       0xFFFFFF00u,
       {},
       100,
       WaitEnd::deadline,
       0xFFFFFF00u + 10010u},
      {"Ctrl+Break ends the wait at once", 182, 0, {2000}, any_step, WaitEnd::break_key, 2000},
      {"a press before the wait ends it at once",
       90,
       500,
       {100},
       any_step,
       WaitEnd::break_key,
       500},
  };
  for (const WaitCase& c : cases) {
    FakeWaitHost host;
    host.clock = c.start;
    host.breaks = c.breaks;
    host.sleep_step = c.sleep_step;
    EXPECT_EQ(wait_ticks(c.ticks, host), c.end) << c.label;
    EXPECT_EQ(host.clock, c.end_clock) << c.label;
  }
}

TEST(WaitTest, LooksOnceAndSleepsOnceWithoutSpinning) {
  FakeWaitHost at_once;
  EXPECT_EQ(wait_ticks(0, at_once), WaitEnd::deadline);
  EXPECT_EQ(at_once.passes, 1);
  EXPECT_EQ(at_once.sleeps, std::vector<std::uint32_t>{});
  FakeWaitHost host;
  EXPECT_EQ(wait_ticks(90, host), WaitEnd::deadline);
  EXPECT_EQ(host.sleeps, std::vector<std::uint32_t>{4950});
}

TEST(WaitTest, EndsWhenTheConditionHolds) {
  FakeWaitHost host;
  host.sleep_step = 10;
  EXPECT_EQ(wait_ticks_until(90, host, [&] { return host.clock >= 30; }), WaitEnd::condition);
  EXPECT_EQ(host.clock, 30u);
  EXPECT_EQ(wait_ticks_until(1, host, [] { return false; }), WaitEnd::deadline);
}

}  // namespace
}  // namespace kinlist
