/*
 * Checks quantifier settings against a stored metabase: what inserts, updates and renumbering
 * leave in tdFTQuantifier, and what the setters leave in the record behind the model object. A
 * test stores a task, creates quantifiers in the fixture's list and, in most cases, inserts them
 * before changing them. Results are read from the object, from its record or, where storage
 * matters, by a separate query. The last test compares lists, selecting by type and merging value
 * ranges.
 */
#include "model/tasks/OVFTQuantifierSettings.h"

#include "persist/ActivityLogOption.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "tests/model/TaskModel.h"

#include <string>

namespace {

class OVFTQuantifierSettingsStoreTest : public TaskModelTest {
protected:
    // The switch is a global that some tests turn on; left on, it would carry over into the tests
    // that follow.
    void TearDown() override {
        g_bActivityLog = false;
        TaskModelTest::TearDown();
    }

    // The caller still has to insert the quantifier. An order of -1 asks for the place after the
    // last one, while 0 is kept as given.
    COVFTQuantifierSettings* NewQuantifier(CDBTask* pTask, long nType, long nOrder) {
        return new COVFTQuantifierSettings(&m_list, pTask, FindDBFTQuantifierTypeInMainMetabase(nType),
                                           FindDBCompareType(5), FindDBFTQuantifierValueType(4), 0, nOrder);
    }
    // Asks the table itself, so an order that reached the model object but was not written shows
    // up as a difference.
    long StoredOrder(const COVFTQuantifierSettings* pQuantifier) {
        return StoredLong("Ord", "tdFTQuantifier", "FTQuantifierID=" + std::to_string(pQuantifier->GetID()));
    }

    CSortOVFTQuantifierSettingsOrderArray m_list;
};

TEST_P(OVFTQuantifierSettingsStoreTest, NewQuantifiersGoLastAndRenumberingStoresTheirPositions) {
    CDBTask* pTask = StoreTask("Rules", 1);
    // An empty list gives the first newcomer 1. The second gets 2 because the first is already
    // inserted by then.
    COVFTQuantifierSettings* pFirst = NewQuantifier(pTask, 20, -1);
    EXPECT_EQ(pFirst->GetOrder(), 1);
    ASSERT_TRUE(pFirst->Insert()) << m_reports.Log();
    EXPECT_TRUE(pFirst->IsValid());
    COVFTQuantifierSettings* pSecond = NewQuantifier(pTask, 1, -1);
    EXPECT_EQ(pSecond->GetOrder(), 2);
    ASSERT_TRUE(pSecond->Insert()) << m_reports.Log();

    // Switched on after the inserts, so the empty change text speaks for the renumbering alone.
    // Orders 1 and 2 become 0 and 1.
    g_bActivityLog = true;
    ASSERT_TRUE(RenumberSettingsList(m_list)) << m_reports.Log();
    EXPECT_EQ(pFirst->GetOrder(), 0);
    EXPECT_EQ(pSecond->GetOrder(), 1);
    EXPECT_EQ(StoredOrder(pFirst), 0);
    EXPECT_EQ(StoredOrder(pSecond), 1);
    EXPECT_EQ(pFirst->GetChangeText(), "") << "renumbering is not logged";
}

TEST_P(OVFTQuantifierSettingsStoreTest, SettersRecordOnlyRealChanges) {
    CDBTask* pTask = StoreTask("Rules", 1);
    COVFTQuantifierSettings* pQuantifier = NewQuantifier(pTask, 1, 0);
    ASSERT_TRUE(pQuantifier->Insert()) << m_reports.Log();
    g_bActivityLog = true;

    pQuantifier->SetParamP(0.9);
    // 0.000004 away from 0.9 is too little to count as a change, so the text below has a single
    // ParamP entry.
    pQuantifier->SetParamP(0.900004);
    pQuantifier->SetQuantifierType(FindDBFTQuantifierTypeInMainMetabase(19));
    pQuantifier->SetCompareType(FindDBCompareType(3));
    EXPECT_EQ(pQuantifier->GetChangeText(), "ParamP=0.900;Type=CEIL;CompareType=<=");
    EXPECT_EQ(pQuantifier->GetRecord()->m_pCompareType, FindDBCompareType(3));
    EXPECT_TRUE(pQuantifier->IsValid());

    // BASE's threshold is a count; the relative form keeps the percentage.
    pQuantifier->SetQuantifierType(FindDBFTQuantifierTypeInMainMetabase(18));
    // Without the relative flag, type 18 keeps its threshold in m_dParamAlfa as the count 40, and
    // the value type stays 4.
    pQuantifier->SetThreshold(40);
    EXPECT_EQ(pQuantifier->GetRecord()->m_dParamAlfa, 40);
    EXPECT_EQ(pQuantifier->GetRecord()->m_pValueType, FindDBFTQuantifierValueType(4));
    pQuantifier->SetRelativeFlag(true);
    // Once relative, the threshold comes from m_dParamBeta: 5 percent is reported as 5/100 =
    // 0.050000. The flag has also moved the value type from 4 to 2.
    pQuantifier->SetParamBeta(5);
    std::string strText;
    ASSERT_TRUE(pQuantifier->GetParam(strText, "Threshold"));
    EXPECT_EQ(strText, "0.050000");
    EXPECT_EQ(pQuantifier->GetRecord()->m_pValueType, FindDBFTQuantifierValueType(2));
    ASSERT_TRUE(pQuantifier->GetParam(strText, "SignificanceLevel"));
    EXPECT_EQ(strText, "N/A");
    ASSERT_TRUE(pQuantifier->GetParam(strText, "Extended"));
    EXPECT_EQ(strText, "N");
}

// The usual levels of Fisher and chi-square lie within 0.001 of 0, where a new quantifier's parameters start; they
// differ at the fifth decimal and are stored. A change that vanishes there is none.
TEST_P(OVFTQuantifierSettingsStoreTest, SmallThresholdsAreStored) {
    struct Case {
        long nType;
        double dThreshold;
        const char* pszColumn;
    };
    constexpr Case kCases[] = {{11, 0.0005, "ParamAlfa"}, {12, 0.0001, "ParamAlfa"}, {1, 0.0005, "ParamP"}};
    CDBTask* pTask = StoreTask("Rules", 1);
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.nType);
        COVFTQuantifierSettings* pQuantifier = NewQuantifier(pTask, test.nType, -1);
        ASSERT_TRUE(pQuantifier->Insert()) << m_reports.Log();
        pQuantifier->SetThreshold(test.dThreshold);
        // Off by 0.000004, this value is dropped, which is why the threshold can be compared
        // exactly with the first one after the update.
        pQuantifier->SetThreshold(test.dThreshold + 0.000004);
        ASSERT_TRUE(pQuantifier->Update()) << m_reports.Log();
        EXPECT_EQ(pQuantifier->GetThreshold(), test.dThreshold);
        // No case has a threshold of -1, so a query that leaves the variable untouched fails the
        // comparison.
        double dStored = -1;
        GetMainMetabase().SelectValue(&dStored, kDBKindDouble, test.pszColumn, "tdFTQuantifier",
                                      "FTQuantifierID=" + std::to_string(pQuantifier->GetID()), "");
        EXPECT_DOUBLE_EQ(dStored, test.dThreshold);
    }
}

TEST_P(OVFTQuantifierSettingsStoreTest, DefaultParametersByKind) {
    CDBTask* pTask = StoreTask("Rules", 1);
    struct Case {
        long type;
        double valuePar, p, alfa, beta, delta;
    };
    const Case cases[] = {
        {1, 0, 0.9, 0, 0, 0},   {2, 0, 0.9, 0.05, 0, 0}, {14, 0, 0, 0, 0.01, 0}, {15, 0, 0, 0, 0, 0.5},
        {17, 0, 0.05, 0, 0, 0}, {18, 0, 0, 30, 5, 0},    {20, 1, 0, 0, 0, 0},    {40, 0, 20, 0, 0, 100},
        {41, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        COVFTQuantifierSettings* pQuantifier = NewQuantifier(pTask, c.type, 0);
        // Set beforehand, so that the check for false proves a reset and does not just see an
        // initial state.
        pQuantifier->GetRecord()->m_bParamRelativ = true;
        pQuantifier->SetDefaultParameters();
        const CDBFTQuantifierSettings& record = *pQuantifier->GetRecord();
        EXPECT_EQ(record.m_dValuePar, c.valuePar);
        EXPECT_EQ(record.m_dParamP, c.p);
        EXPECT_EQ(record.m_dParamAlfa, c.alfa);
        EXPECT_EQ(record.m_dParamBeta, c.beta);
        EXPECT_EQ(record.m_dParamDelta, c.delta);
        EXPECT_FALSE(record.m_bParamRelativ);
        // The quantifier was not inserted, so the test disposes of it itself.
        pQuantifier->ReleaseDBObject();
        delete pQuantifier;
    }
}

TEST_P(OVFTQuantifierSettingsStoreTest, ListsSelectByTypeAndWidenTheReportedRanges) {
    CDBTask* pTask = StoreTask("Rules", 1);
    COVFTQuantifierSettings* pFounded = NewQuantifier(pTask, 1, -1);
    ASSERT_TRUE(pFounded->Insert()) << m_reports.Log();
    COVFTQuantifierSettings* pBase = NewQuantifier(pTask, 18, -1);
    ASSERT_TRUE(pBase->Insert()) << m_reports.Log();
    // Types 1 and 18 both count as implicational, and so does an empty list. Type 12, inserted
    // further down, turns the answer to false.
    EXPECT_TRUE(m_list.AreAllImplicational());
    EXPECT_TRUE(CSortOVFTQuantifierSettingsOrderArray().AreAllImplicational());

    CSortOVFTQuantifierSettingsOrderArray selected;
    // The selection holds the same objects as m_list, and the result tells whether anything
    // matched.
    ASSERT_TRUE(selected.SelectByType(m_list, FindDBFTQuantifierTypeInMainMetabase(18)));
    ASSERT_EQ(selected.GetSize(), 1);
    EXPECT_EQ(selected.GetAt(0), pBase);
    // A null type selects everything. The size is 2 and not 3, so the call replaces the earlier
    // selection.
    EXPECT_TRUE(selected.SelectByType(m_list, nullptr));
    EXPECT_EQ(selected.GetSize(), 2);
    EXPECT_FALSE(selected.SelectByType(m_list, FindDBFTQuantifierTypeInMainMetabase(12)));
    COVFTQuantifierSettings* pChi = NewQuantifier(pTask, 12, -1);
    ASSERT_TRUE(pChi->Insert()) << m_reports.Log();
    EXPECT_FALSE(m_list.AreAllImplicational());

    // Written past the model, so the record does not hold the range 0.2 to 0.4 until
    // RefreshGenerationInfo fetches it.
    Run(GetMainMetabase(), "UPDATE tdFTQuantifier SET GenerationInfoFlag = 1, GenerationInfoValueMin = 0.2, "
                           "GenerationInfoValueMax = 0.4 WHERE FTQuantifierID = " + std::to_string(pFounded->GetID()));
    pFounded->RefreshGenerationInfo();
    EXPECT_TRUE(pFounded->GetRecord()->m_bGenerationInfoFlag);
    EXPECT_EQ(pFounded->GetRecord()->m_dGenerationInfoValueMin, 0.2);

    // The other task's list is shorter: the positions it lacks keep their ranges.
    CSortOVFTQuantifierSettingsOrderArray other;
    for (const double dMin : {0.1, 0.5}) {
        // Built directly, because NewQuantifier would tie them to m_list. The two get the ranges
        // 0.1 to 0.3 and 0.5 to 0.7.
        auto* pQuantifier = new COVFTQuantifierSettings(&other, pTask, FindDBFTQuantifierTypeInMainMetabase(1),
                                                        FindDBCompareType(5), FindDBFTQuantifierValueType(4), 0, -1);
        ASSERT_TRUE(pQuantifier->Insert()) << m_reports.Log();
        pQuantifier->GetRecord()->m_bGenerationInfoFlag = true;
        pQuantifier->GetRecord()->m_dGenerationInfoValueMin = dMin;
        pQuantifier->GetRecord()->m_dGenerationInfoValueMax = dMin + 0.2;
    }
    // Quantifiers are paired by position. For the first, 0.2 to 0.4 joined with 0.1 to 0.3 gives
    // 0.1 to 0.4; the second has no range and takes 0.5 to 0.7; the third has no partner.
    m_list.MergeGenerationInfo(other);
    EXPECT_EQ(pFounded->GetRecord()->m_dGenerationInfoValueMin, 0.1);
    EXPECT_EQ(pFounded->GetRecord()->m_dGenerationInfoValueMax, 0.4);
    EXPECT_TRUE(pBase->GetRecord()->m_bGenerationInfoFlag) << "a quantifier without a range takes the other's";
    EXPECT_EQ(pBase->GetRecord()->m_dGenerationInfoValueMin, 0.5);
    EXPECT_EQ(pBase->GetRecord()->m_dGenerationInfoValueMax, 0.7);
    EXPECT_FALSE(pChi->GetRecord()->m_bGenerationInfoFlag);
    other.GetQuantifierAt(0)->GetRecord()->m_bGenerationInfoFlag = false;
    // This would pull the minimum down to -5 if the merge used the value without asking the flag.
    other.GetQuantifierAt(0)->GetRecord()->m_dGenerationInfoValueMin = -5;
    m_list.MergeGenerationInfo(other);
    EXPECT_EQ(pFounded->GetRecord()->m_dGenerationInfoValueMin, 0.1) << "an other without a range changes nothing";
}

OV_METABASE_STORES(OVFTQuantifierSettingsStoreTest);

} // namespace
