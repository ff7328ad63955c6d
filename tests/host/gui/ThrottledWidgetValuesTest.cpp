// The bars and labels of a window fed from tight loops: a change after a quiet interval shows at once, the changes
// that follow within the interval wait and show together, by the next change that finds the interval over or by the
// timer when no change comes, and the window can show everything at once.
#include "host/gui/ThrottledWidgetValues.h"
#include "tests/base/FakeClock.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kIntervalMs = 40;

TEST(ThrottledWidgetValuesTest, ChangesWithinTheIntervalShowTogetherWhenItIsOver) {
    FakeClock clock;
    QProgressBar bar;
    QLabel label;
    int othersShown = 0;
    CThrottledWidgetValues values(kIntervalMs, [&] {
        ++othersShown;
        return true;
    });

    values.SetBar(&bar, 100, 10);
    values.ShowWhenDue();
    EXPECT_EQ(bar.value(), 10) << "the first change shows at once";

    values.SetBar(&bar, 100, 20);
    values.SetText(&label, "step");
    values.MarkOthers();
    values.ShowWhenDue();
    EXPECT_EQ(bar.value(), 10);
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(othersShown, 0);

    clock.Advance(kIntervalMs);
    values.SetBar(&bar, 100, 30);
    values.ShowWhenDue();
    EXPECT_EQ(bar.value(), 30) << "the last value, not each one";
    EXPECT_EQ(label.text(), "step");
    EXPECT_EQ(othersShown, 1);

    // A change that no other follows is shown by the timer once the interval is over.
    values.SetText(&label, "last");
    values.ShowWhenDue();
    EXPECT_EQ(label.text(), "step");
    EXPECT_TRUE(QTest::qWaitFor([&] { return label.text() == "last"; }, 1000));

    values.SetBar(&bar, 50, 80);
    values.ShowNow();
    EXPECT_EQ(bar.maximum(), 50);
    EXPECT_EQ(bar.value(), 50) << "a value beyond the range reads full";
}

// The window's own part (the step list) may decline until its own rule allows: it is tried again an interval later.
TEST(ThrottledWidgetValuesTest, WhatTheWindowShowsItselfIsTriedAgainUntilShown) {
    int tries = 0;
    CThrottledWidgetValues values(kIntervalMs, [&] { return ++tries >= 3; });
    values.MarkOthers();
    values.ShowNow();
    EXPECT_EQ(tries, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tries == 3; }, 2000));
    QTest::qWait(3 * kIntervalMs);
    EXPECT_EQ(tries, 3) << "once shown, not tried again";
}

} // namespace
