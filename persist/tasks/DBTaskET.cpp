/*
 * Describes the columns of a decision-tree task row, fills a new row with usable limits, and
 * manages the two cedent lists that hang on it. The column table covers the scalar parameters and
 * the testing type; the cedents are separate records held only in memory lists here.
 * GetCedentArray decides by cedent type which list applies, and CopyCedentSettings walks both
 * lists of a source task to store copies for this row's task.
 */
#include "persist/tasks/DBTaskET.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBETMCSettings.h"

namespace {

// The first is a testing type, looked up by the constructor; the other two are cedent types,
// compared in GetCedentArray.
constexpr long kTestingTrainingSet = 1;
constexpr long kSuccedent = 3;
constexpr long kETClass = 13;

// The kind in each entry has to agree with the member's type: Integer goes with std::int32_t,
// Double with double, Boolean with bool. A new parameter needs an entry here as well as its
// member.
constexpr DBColumnDef kColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBTaskET::m_pTask>),
    {"TreeQualityMinTestFlag", kDBKindBoolean, DBMember<&CDBTaskET::m_bTreeQualityMinTestFlag>},
    {"TreeQualityMin", kDBKindDouble, DBMember<&CDBTaskET::m_dTreeQualityMin>},
    {"NodePurityMin", kDBKindDouble, DBMember<&CDBTaskET::m_dNodePurityMin>},
    {"NodeFreqMin", kDBKindInteger, DBMember<&CDBTaskET::m_nNodeFreqMin>},
    {"TreeDepthMax", kDBKindInteger, DBMember<&CDBTaskET::m_nTreeDepthMax>},
    {"PerformChiSqTest", kDBKindBoolean, DBMember<&CDBTaskET::m_bPerformChiSqTest>},
    {"SplitSignificanceAlpha", kDBKindDouble, DBMember<&CDBTaskET::m_dSplitSignificanceAlpha>},
    {"SplitAttributesMax", kDBKindInteger, DBMember<&CDBTaskET::m_nSplitAttributesMax>},
    {"SplitLevelMax", kDBKindInteger, DBMember<&CDBTaskET::m_nSplitLevelMax>},
    {"SplitMaxDecreasePerLevel", kDBKindInteger, DBMember<&CDBTaskET::m_nSplitMaxDecreasePerLevel>},
    {"TreeCountMax", kDBKindInteger, DBMember<&CDBTaskET::m_nTreeCountMax>},
    {"ETTrunkCountMax", kDBKindInteger, DBMember<&CDBTaskET::m_nETTrunkCountMax>},
    {"FullDepthTreesOnly", kDBKindBoolean, DBMember<&CDBTaskET::m_bFullDepthTreesOnly>},
    {"ETSplitPrunePermutationFull", kDBKindBoolean, DBMember<&CDBTaskET::m_bETSplitPrunePermutationFull>},
    {"ETSplitPruneSameClassLeaves", kDBKindBoolean, DBMember<&CDBTaskET::m_bETSplitPruneSameClassLeaves>},
    {"StoreDecisionTrees", kDBKindBoolean, DBMember<&CDBTaskET::m_bStoreDecisionTrees>},
    {"StoreETTrunk", kDBKindBoolean, DBMember<&CDBTaskET::m_bStoreETTrunk>},
    {"GenerationTreeCountTotal", kDBKindInteger, DBMember<&CDBTaskET::m_nGenerationTreeCountTotal>},
    {"GenerationETTrunkCountTotal", kDBKindInteger, DBMember<&CDBTaskET::m_nGenerationETTrunkCountTotal>},
    RefColumn<"tsTestingType">("TestingTypeID", DBMember<&CDBTaskET::m_pTestingType>),
    {"TestingFolds", kDBKindInteger, DBMember<&CDBTaskET::m_nTestingFolds>},
    {"TestingPercSplit", kDBKindInteger, DBMember<&CDBTaskET::m_nTestingPercSplit>},
    {"TestingTruePositiveCount", kDBKindInteger, DBMember<&CDBTaskET::m_nTestingTruePositiveCount>},
    {"TestingNotPredictedCount", kDBKindInteger, DBMember<&CDBTaskET::m_nTestingNotPredictedCount>},
};

} // namespace

std::span<const DBColumnDef> CDBTaskET::Columns() {
    return kColumns;
}

// Flags and totals that are not listed keep the false or zero of their declarations. So the
// quality minimum of 0.8 and the alpha of 0.05 are filled in while their test flags are still off,
// and neither trees nor trunks are stored. The 10 folds and the 66 percent split are likewise
// preset, although the testing type chosen here is the training set.
CDBTaskET::CDBTaskET(long nID, CDBTask* pTask)
    : CDBTaskParamsOf(nID, pTask), m_dTreeQualityMin(0.8), m_dNodePurityMin(0.99), m_nNodeFreqMin(20),
      m_nTreeDepthMax(5), m_dSplitSignificanceAlpha(0.05), m_nSplitAttributesMax(1), m_nSplitLevelMax(1),
      m_nSplitMaxDecreasePerLevel(1), m_nTreeCountMax(500), m_nETTrunkCountMax(9999), m_bFullDepthTreesOnly(true),
      m_bETSplitPrunePermutationFull(true), m_bETSplitPruneSameClassLeaves(true),
      m_pTestingType(FindDBTestingType(kTestingTrainingSet)), m_nTestingFolds(10), m_nTestingPercSplit(66) {}

// Both lists go to the same CopyArray with the same target task, attributes first; a failure there
// leaves the class cedents uncopied.
bool CDBTaskET::CopyCedentSettings(const CDBTask& source) const {
    const CDBTaskET* pSource = source.m_pTaskET;
    return pSource != nullptr && CDBETCedentSettings::CopyArray(m_pTask, pSource->m_attributeCedents) &&
           CDBETCedentSettings::CopyArray(m_pTask, pSource->m_classCedents);
}

// A null type counts as ID 0 and so gets the attribute list. IDs 3 and 13 give the class list; an
// ID of 4, for example, gives the attribute list. The result is a reference to the member itself,
// so changes made through it change this row.
CSortDBChildArray<CDBETCedentSettings>& CDBTaskET::GetCedentArray(const CDBCedentType* pCedentType) {
    const long nType = pCedentType != nullptr ? pCedentType->GetID() : 0;
    return nType == kSuccedent || nType == kETClass ? m_classCedents : m_attributeCedents;
}
