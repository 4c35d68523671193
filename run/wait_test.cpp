#include "run/wait.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace kinlist {
namespace {

using testing::FakeWaitHost;

TEST(WaitTest, RunsOutAfterTicksTimes55Ms) {
  FakeWaitHost host;
  host.clock = 1000;
  EXPECT_EQ(wait_ticks(90, host), WaitEnd::deadline);
  EXPECT_EQ(host.clock, 1000u + 4950u);
  EXPECT_EQ(host.sleeps, std::vector<std::uint32_t>{4950}) << "one sleep, no spinning";
}

TEST(WaitTest, ZeroTicksStillLooksOnce) {
  FakeWaitHost host;
  EXPECT_EQ(wait_ticks(0, host), WaitEnd::deadline);
  EXPECT_EQ(host.passes, 1);
  host.breaks = {0};
  EXPECT_EQ(wait_ticks(0, host), WaitEnd::break_key) << "the break is looked at first";
}

TEST(WaitTest, TheDeadlineWrapsAroundWith32Bits) {
  FakeWaitHost host;
  host.clock = 0xFFFFFF00u;
  host.sleep_step = 100;
  EXPECT_EQ(wait_ticks(182, host), WaitEnd::deadline);
  EXPECT_EQ(host.clock, 0xFFFFFF00u + 10010u);
}

TEST(WaitTest, CtrlBreakEndsTheWaitAtOnce) {
  FakeWaitHost host;
  host.breaks = {2000};
  EXPECT_EQ(wait_ticks(182, host), WaitEnd::break_key);
  EXPECT_EQ(host.clock, 2000u);
}

TEST(WaitTest, APressBeforeTheWaitEndsItAtOnce) {
  FakeWaitHost host;
  host.clock = 500;
  host.breaks = {100};
  EXPECT_EQ(wait_ticks(90, host), WaitEnd::break_key);
  EXPECT_EQ(host.clock, 500u);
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
