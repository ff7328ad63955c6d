/*
 * Checks the numbers that quantifiers compute from a four-fold table, using records built in
 * memory with no metabase behind them. One test reads reference values from a file, two use fixed
 * tables and histograms, and one derives the smallest a-frequency that a quantifier's condition
 * demands. The last follows the ordered list that holds such quantifiers and takes the largest of
 * their demands.
 */
#include "model/tasks/OVFTQuantifierSettings.h"

#include "base/Numbers.h"
#include "kernel/FTCetnost.h"
#include "persist/ActivityLogOption.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "tests/model/QuantifierRecord.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The quantifier kinds that measure what a value of the four-fold table measures, by the table's value index.
const std::map<int, long> kTypeOfTableValue = {
    {0, 20},  {1, 21}, {2, 22}, {3, 23}, {4, 24}, {5, 28}, {6, 1},  {7, 4},   {8, 7},   {9, 17},
    {11, 31}, {13, 2}, {14, 3}, {15, 8}, {16, 9}, {17, 5}, {18, 6}, {19, 11}, {20, 12}, {21, 40},
};

TEST(OVFTQuantifierSettingsTest, SharedMeasuresAgreeWithTheReferenceValues) {
    std::ifstream file(std::string(kTestDataDir) + "/kernel/four_fold_reference.txt");
    ASSERT_TRUE(file.is_open());
    std::string line;
    int checked = 0;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        int a, b, c, d, index;
        std::string text;
        // The value is taken as text, so that nan can be recognised before std::stod converts the
        // rest.
        ASSERT_TRUE(fields >> a >> b >> c >> d >> index >> text) << line;
        const auto found = kTypeOfTableValue.find(index);
        // An undefined confidence is the quantifier's 0: checked with the degenerate tables below.
        if (found == kTypeOfTableValue.end() || text == "nan") {
            continue;
        }
        SCOPED_TRACE(line);
        QuantifierRecord quantifier(found->second);
        quantifier.m_record.m_dParamP = 0.9;
        const double expected = std::stod(text);
        // Indices 13 to 19 are allowed a relative error of 1e-7, the others 1e-12. For an expected
        // 0 the relative part vanishes and 1e-300 is all that is left, so the result has to be
        // practically 0.
        const double bound = index >= 13 && index <= 19 ? 1e-7 : 1e-12;
        EXPECT_LE(std::fabs(quantifier.Value(CFTCetnost(a, b, c, d)) - expected), bound * std::fabs(expected) + 1e-300);
        ++checked;
    }
    // Skipped lines fail nothing, so without this count a file or map that matched almost nothing
    // would pass.
    EXPECT_GT(checked, 300);
}

TEST(OVFTQuantifierSettingsTest, ValuesOfEveryKindOnFixedTables) {
    struct Case {
        long type;
        long valueType;
        bool relative;
        int a, b, c, d;
        long rows;
        double expected;
    };
    // On the table (5, 20, 75, 100), where n = 200, type 20 shows what the value type does: 1
    // gives 100·5/200 = 2.5, 2 gives 100·5/1000 = 0.5 by the rows of the data table, and 3 gives
    // the count 5. Type 31 gives 5·200/(25·80) - 1 = -0.5.
    const Case cases[] = {
        {1, 4, false, 0, 0, 3, 4, 0, 0.0},          // no antecedent rows: no confidence
        {7, 4, false, 5, 20, 75, 100, 0, 0.525},    // (a+d)/n
        {10, 4, false, 5, 20, 75, 100, 0, 1.0 / 3}, // a·d/(b·c)
        {10, 4, false, 3, 0, 2, 4, 0, 0.0},         // no b·c: no ratio
        {10, 4, false, 0, 0, 2, 4, 0, 0.0},         // nothing on either diagonal
        {13, 4, false, 5, 20, 75, 100, 0, 0.0},
        {14, 4, false, 5, 20, 75, 100, 0, 0.8},
        {14, 4, false, 0, 0, 3, 4, 0, 0.0},
        {18, 1, false, 5, 20, 75, 100, 0, 5.0}, // the count, whatever the value type
        {18, 2, true, 5, 20, 75, 100, 0, 0.025},
        {19, 2, true, 0, 0, 0, 0, 0, 0.0},
        {20, 1, false, 5, 20, 75, 100, 0, 2.5},
        {20, 2, false, 5, 20, 75, 100, 1000, 0.5},
        {20, 3, false, 5, 20, 75, 100, 0, 5.0},
        {20, 2, false, 5, 20, 75, 100, 0, 0.0}, // no rows in the data table
        {21, 4, false, 5, 20, 75, 100, 0, 20.0},
        {22, 4, false, 5, 20, 75, 100, 0, 75.0},
        {23, 4, false, 5, 20, 75, 100, 0, 100.0},
        {24, 4, false, 5, 20, 75, 100, 0, 25.0},
        {25, 4, false, 5, 20, 75, 100, 0, 175.0},
        {26, 4, false, 5, 20, 75, 100, 0, 80.0},
        {27, 4, false, 5, 20, 75, 100, 0, 120.0},
        {28, 1, false, 5, 20, 75, 100, 0, 100.0},
        {29, 4, false, 5, 20, 75, 100, 0, 5.0},
        {30, 3, false, 5, 20, 75, 100, 0, 100.0},
        {31, 4, false, 5, 20, 75, 100, 0, -0.5},
        {40, 4, false, 5, 20, 75, 100, 0, 18.0},
        {40, 4, false, 0, 3, 4, 10, 0, 17.0},
        {41, 4, false, 5, 20, 75, 100, 0, 105.0},
        {42, 4, false, 5, 20, 75, 100, 0, 95.0},
        {43, 4, false, 5, 20, 75, 100, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        QuantifierRecord quantifier(c.type, c.valueType, 5, c.rows);
        quantifier.m_record.m_bParamRelativ = c.relative;
        EXPECT_DOUBLE_EQ(quantifier.Value(CFTCetnost(c.a, c.b, c.c, c.d)), c.expected);
    }
    // The bounds on a table: defined for any data table, also an empty one.
    QuantifierRecord bound(2, 4, 5, 0);
    bound.m_record.m_dParamP = 0.9;
    EXPECT_FALSE(IsNaNDouble(bound.Value(CFTCetnost(9, 1, 0, 0))));
}

TEST(OVFTQuantifierSettingsTest, HistogramKindsCompareTheRuleWithTheCategory) {
    // The first list holds the category frequencies, 100 in total, the second the category cards.
    // The rule has a = 5 out of a + b = 25, a share of 0.2. Type 33 at category 0 gives 10 - 5 =
    // 5, type 34 at category 1 gives 30/100 - 0.2 = 0.1, and type 36 at category 2 gives 0.6/0.2 =
    // 3.
    const FTComparisonHistogram histogram{{10, 30, 60}, {40, 0, 100}};
    const CFTCetnost table(5, 20, 75, 100);
    struct Case {
        long type;
        int index;
        double expected;
    };
    const Case cases[] = {
        {33, 0, 5.0},   {34, 1, 0.1},   {35, 0, 0.1},  {36, 2, 3.0},
        {37, 0, 0.125}, {38, 0, 0.125}, {39, 2, 12.0}, {37, 1, 0.0}, // a category whose card counts no rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_NEAR(QuantifierRecord(c.type).Value(table, c.index, &histogram), c.expected, 1e-12);
    }
    // An index outside the histogram has no value, never a neighbouring frequency.
    for (long nType = 33; nType <= 39; ++nType) {
        SCOPED_TRACE(nType);
        // The histogram has categories 0 to 2, so 3 is the first index past its end; without a
        // histogram, 10 is.
        EXPECT_TRUE(IsNaNDouble(QuantifierRecord(nType).Value(table, 3, &histogram)));
        EXPECT_TRUE(IsNaNDouble(QuantifierRecord(nType).Value(table, -1, &histogram)));
        EXPECT_TRUE(IsNaNDouble(QuantifierRecord(nType).Value(table, 10)));
    }
    // Without a histogram the comparison is with an empty one of 10 categories.
    EXPECT_DOUBLE_EQ(QuantifierRecord(33).Value(table, 9), -5.0);
    // A normalised histogram is not divided by its total again; no antecedent rows give 0.
    const FTComparisonHistogram normalized{{0.1, 0.3, 0.6}, {}};
    QuantifierRecord normalizing(34);
    // With the flag set, 0.3 is used as it stands: 0.3 - 5/25 = 0.1.
    normalizing.m_record.m_bPatternNormalizeFlag = true;
    EXPECT_NEAR(normalizing.Value(table, 1, &normalized), 0.1, 1e-12);
    // Here a + b is 0, so the rule's share would be 0/0.
    EXPECT_EQ(QuantifierRecord(34).Value(CFTCetnost(0, 0, 4, 4), 1, &histogram), 0.0);
    EXPECT_EQ(QuantifierRecord(37).Value(table, 0, &normalized), 0.0) << "no category cards";
}

TEST(OVFTQuantifierSettingsTest, RequiredAFrequency) {
    struct Case {
        long type;
        long compare;
        long valueType;
        long rows;
        double valuePar, p, alfa, beta;
        bool relative;
        long expected;
    };
    // Compare type 4 excludes the threshold and 5 includes it, so 10 demands 11 or 10 rows; type 2
    // sets no lower limit. A share is taken of the data table's rows and rounded up: 5 percent of
    // 1001 is 50.05, hence 51. Without the relative flag the same quantifier demands its count,
    // 30. Type 12 demands nothing of a.
    const Case cases[] = {
        {20, 4, 4, 0, 10, 0, 0, 0, false, 11},       {20, 5, 4, 0, 10, 0, 0, 0, false, 10},
        {20, 2, 4, 0, 10, 0, 0, 0, false, 0},        {29, 5, 2, 1000, 5, 0, 0, 0, false, 50},
        {29, 4, 1, 1000, 5, 0, 0, 0, false, 1},      {17, 5, 4, 1000, 0, 0.05, 0, 0, false, 50},
        {18, 5, 4, 1001, 0, 0, 30, 5, true, 51},     {18, 5, 4, 1001, 0, 0, 30, 5, false, 30},
        {12, 5, 4, 1000, 0, 0.9, 0.05, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The constructor takes the value type before the compare type, the reverse of their order
        // in Case. Both are long, so a swap would still compile.
        QuantifierRecord quantifier(c.type, c.valueType, c.compare, c.rows);
        quantifier.m_record.m_dValuePar = c.valuePar;
        quantifier.m_record.m_dParamP = c.p;
        quantifier.m_record.m_dParamAlfa = c.alfa;
        quantifier.m_record.m_dParamBeta = c.beta;
        quantifier.m_record.m_bParamRelativ = c.relative;
        EXPECT_EQ(FTQuantifierRequiredA(quantifier.m_record), c.expected);
    }
}

TEST(OVFTQuantifierSettingsTest, OrderListSortsByOrderThenIdentifierAndPlacesNewOnesLast) {
    // The records outlive the list, which frees its objects.
    QuantifierRecord first(20), second(21), third(29);
    CSortOVSettingsOrderArray list;
    EXPECT_EQ(list.NewOrder(-1), 1);
    EXPECT_EQ(list.NewOrder(0), 0);
    // Two rows share order 2, so the identifiers 4 and 9 decide between them.
    const struct {
        QuantifierRecord* quantifier;
        long id;
        int order;
    } rows[] = {{&first, 9, 2}, {&second, 4, 2}, {&third, 1, 7}};
    for (const auto& row : rows) {
        // Identifier and order are the sort keys, so they are set before Attach puts the object
        // into the list.
        row.quantifier->m_record.SetID(row.id);
        row.quantifier->m_record.m_nOrd = row.order;
        (new COVFTQuantifierSettings(&list, &row.quantifier->m_record))->Attach();
    }
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(JoinObjectIDs(list, ' '), "4 9 1");
    // One more than the largest order, 7; the list's size of 3 plays no part.
    EXPECT_EQ(list.NewOrder(-1), 8);
    // A keyed setter moves the object to its new place.
    static_cast<COVFTQuantifierSettings*>(list.GetAt(2))->SetSettingsOrder(0);
    EXPECT_EQ(JoinObjectIDs(list, ' '), "1 4 9");
    // The largest a-frequency any of them requires.
    first.m_record.m_dValuePar = 12;
    third.m_record.m_dValuePar = 30;
    // The first quantifier demands 12 and the third 30, and a table has to satisfy both, so the
    // larger counts. An empty list demands 0.
    EXPECT_EQ(GetRequiredBase(list), 30);
    EXPECT_EQ(GetRequiredBase(CSortOVSettingsOrderArray()), 0);
}

} // namespace
