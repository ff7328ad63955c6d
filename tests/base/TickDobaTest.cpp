/*
 * Checks a millisecond stopwatch, mostly against a fake clock that moves only when a test advances
 * or sets it. The clock is created before the stopwatch, since a default stopwatch starts in its
 * constructor. One last test uses the system clock instead.
 */
#include "base/TickDoba.h"

#include "tests/base/FakeClock.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(TickDobaTest, MeasuresTheRunningAndTheLastInterval) {
    FakeClock clock;
    CTickDoba stopwatch;
    clock.Advance(250);
    EXPECT_EQ(stopwatch.GetElapsed(), 250u);
    clock.Advance(50);
    stopwatch.Stop();
    clock.Advance(1000);
    EXPECT_FALSE(stopwatch.IsRunning());
    // 250 + 50 = 300; the 1000 ms after Stop do not count.
    EXPECT_EQ(stopwatch.GetElapsed(), 300u);
    EXPECT_EQ(stopwatch.GetLastInterval(), 300u);

    stopwatch.Start();
    EXPECT_EQ(stopwatch.GetElapsed(), 0u);
    clock.Advance(7);
    EXPECT_EQ(stopwatch.GetElapsed(), 7u);
}

TEST(TickDobaTest, StaysAtZeroUntilStarted) {
    FakeClock clock;
    CTickDoba stopwatch(false);
    clock.Advance(500);
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.GetElapsed(), 0u);
}

TEST(TickDobaTest, RestartAccumulatesAndKeepsTheRunningState) {
    FakeClock clock;
    CTickDoba stopwatch;
    clock.Advance(100);
    stopwatch.Restart();
    EXPECT_TRUE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.GetAccumulated(), 100u);
    // Restart moves the 100 ms into the accumulated time and leaves the last interval at zero.
    EXPECT_EQ(stopwatch.GetLastInterval(), 0u);
    clock.Advance(40);
    EXPECT_EQ(stopwatch.GetElapsed(), 40u);

    stopwatch.Stop();
    clock.Advance(1000);
    stopwatch.Restart();
    EXPECT_FALSE(stopwatch.IsRunning());
    // 100 + 40 = 140: the time spent stopped is not accumulated.
    EXPECT_EQ(stopwatch.GetAccumulated(), 140u);
    EXPECT_EQ(stopwatch.GetElapsed(), 0u);
}

TEST(TickDobaTest, MeasuresAcrossAWrapOfTheTick) {
    FakeClock clock;
    clock.SetTick(0xFFFFFF00u);
    CTickDoba stopwatch;
    clock.SetTick(0x100u);
    // The unsigned difference is taken modulo 2^32: 0x100 - 0xFFFFFF00 = 0x200, or 512 ms.
    EXPECT_EQ(stopwatch.GetElapsed(), 0x200u);
}

TEST(TickDobaTest, CountsMillisecondsOfTheSystemClock) {
    CTickDoba stopwatch;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::uint32_t elapsed = stopwatch.GetElapsed();
    EXPECT_GE(elapsed, 20u);
    // The upper bound is loose because a sleeping thread may wake late.
    EXPECT_LT(elapsed, 10000u);
}

} // namespace
