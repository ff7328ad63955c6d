#include "pooler/FTQuantifierCut.h"

#include "kernel/FTCetnost.h"
#include "tests/model/QuantifierRecord.h"

#include <gtest/gtest.h>

namespace {

// The simple deviation holds when a*d > e^delta * b*c. Where b*c = 0 that is a*d > 0 at any delta, also at one
// whose e^delta is beyond a double (inf * 0 is not a number, which no comparison passes).
TEST(FTQuantifierCutTest, TheSimpleDeviationKeepsARuleWithoutCounterexamplesAtAnyDelta) {
    const struct {
        int a, b, c, d;
        double dDelta;
        bool bHolds;
    } cases[] = {
        {5, 0, 3, 2, 1000, true}, {5, 4, 0, 2, 1e308, true}, {5, 0, 3, 0, 1000, false}, {5, 1, 3, 2, 1000, false},
        {5, 2, 3, 2, 0.5, true},  {5, 2, 3, 2, 0.6, false},  {0, 0, 0, 0, 0, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(::testing::Message()
                     << test.a << " " << test.b << " " << test.c << " " << test.d << " delta " << test.dDelta);
        QuantifierRecord sid(10);
        sid.m_record.m_dParamDelta = test.dDelta;
        CSortOVFTQuantifierSettingsOrderArray list;
        const COVFTQuantifierSettings quantifier(&list, &sid.m_record);
        const CFTCetnost table(test.a, test.b, test.c, test.d);
        EXPECT_EQ(FTQuantifierHolds(quantifier, table, sid.Value(table)), test.bHolds);
    }
}

} // namespace
