/*
 * Checks the guards that change a flag or a counter for one scope: at a normal end, when nested,
 * when an exception leaves the scope, and over a null pointer. ExpectFlagGuard runs one guard type
 * over both starting values, and its caller supplies the values expected inside and after.
 */
#include "base/AutoGuards.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Each guard type over a flag: its value inside the scope and after it, for both starting values.
template <class TGuard> void ExpectFlagGuard(bool bInside, bool bAfterFromClear, bool bAfterFromSet) {
    for (const bool bStart : {false, true}) {
        SCOPED_TRACE(bStart ? "flag set before" : "flag clear before");
        bool bFlag = bStart;
        {
            TGuard guard(&bFlag);
            EXPECT_EQ(bFlag, bInside);
        }
        EXPECT_EQ(bFlag, bStart ? bAfterFromSet : bAfterFromClear);
    }
}

TEST(AutoGuardsTest, FlagGuardsRestoreOnlyWhatTheyChanged) {
    {
        SCOPED_TRACE("CAutoOnOff");
        ExpectFlagGuard<CAutoOnOff>(true, false, true);
    }
    {
        SCOPED_TRACE("CAutoOffOn");
        // A flag that was already clear stays clear: a guard that simply set it at the end would
        // fail here.
        ExpectFlagGuard<CAutoOffOn>(false, false, true);
    }
}

TEST(AutoGuardsTest, NestedOnOffGuardsKeepTheFlagUntilTheOutermostEnds) {
    bool bBusy = false;
    {
        CAutoOnOff outer(&bBusy);
        { CAutoOnOff inner(&bBusy); }
        // The inner guard found the flag set, so its end must not clear it.
        EXPECT_TRUE(bBusy);
    }
    EXPECT_FALSE(bBusy);
}

TEST(AutoGuardsTest, GuardsRestoreWhenAnExceptionLeavesTheScope) {
    bool bOn = false;
    bool bOff = true;
    int nDepth = 0;
    try {
        CAutoOnOff on(&bOn);
        CAutoOffOn off(&bOff);
        CAutoIncDec depth(&nDepth);
        throw std::runtime_error("cancelled");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(bOn);
    EXPECT_TRUE(bOff);
    EXPECT_EQ(nDepth, 0);
}

TEST(AutoGuardsTest, IncDecNeverLowersACounterBelowZero) {
    int nCounter = 0;
    {
        CAutoIncDec guard(&nCounter);
        EXPECT_EQ(nCounter, 1);
        // The scope resets the counter itself, so a plain decrement at its end would leave -1.
        nCounter = 0;
    }
    EXPECT_EQ(nCounter, 0);
}

TEST(AutoGuardsTest, NullPointersAreIgnored) {
    CAutoOnOff on(nullptr);
    CAutoOffOn off(nullptr);
    CAutoIncDec counter(nullptr);
}

} // namespace
