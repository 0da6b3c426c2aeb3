// The injected calendar: a time fixed while the world runs reads so at once and goes on with unscaled time.

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

DateTime At(const std::string& text) {
  DateTime d;
  EXPECT_TRUE(Clock::ParseDateTime(text, d)) << text;
  return d;
}

TEST_F(WorldTest, AFixedNowReadsAtOnceAndRunsOnWithUnscaledTime) {
  Clock::FixStart(At("2026-03-10T12:00:00"));
  for (int i = 0; i < 90; ++i) Step(1.0f / 30);
  EXPECT_EQ(Clock::LocalNow().ToString(), "2026-03-10T12:00:03");
  Clock::FixNow(At("2026-03-11T09:00:00"));
  EXPECT_EQ(Clock::LocalNow().ToString(), "2026-03-11T09:00:00");
  EXPECT_EQ(Clock::LocalNow().dayOfYear, 70);
  Time::SetTimeScale(0);
  for (int i = 0; i < 60; ++i) Step(1.0f / 30);
  EXPECT_EQ(Clock::LocalNow().ToString(), "2026-03-11T09:00:02");
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace engine
