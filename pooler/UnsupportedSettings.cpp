#include "pooler/UnsupportedSettings.h"

#include "persist/codes/CodeTableLookups.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskFT.h"
#include "persist/tasks/DBTaskKL.h"
#include "pooler/UnsupportedQuantifiers.h"

#include <optional>
#include <string>

namespace {

// The cedent types whose partial cedents a task may list: antecedent to variable succedent, condition included.
constexpr long kFirstCedentType = 2;
constexpr long kLastCedentType = 8;
constexpr long kRandomSplit = 3;
constexpr long kCountAggregate = 1;

using AskedValue = std::optional<std::string>;

AskedValue IfSet(bool bAsked, bool bValue) {
    return bAsked ? AskedValue(bValue ? "1" : "0") : std::nullopt;
}

// The first partial cedent of the task whose flag is on, named.
template <bool CDBFTCedentSettings::*flag> AskedValue PartialCedentFlag(const CDBTask& task) {
    for (long nType = kFirstCedentType; nType <= kLastCedentType; ++nType) {
        const CSortDBChildArray<CDBFTCedentSettings>& partials = task.GetFTCedentSettingsArray(FindDBCedentType(nType));
        for (int i = 0; i < partials.GetSize(); ++i) {
            if (partials.GetAt(i)->*flag) {
                return FormatRecordMessage("1 (partial cedent '%s')", partials.GetAt(i)->m_strName.c_str());
            }
        }
    }
    return std::nullopt;
}

// A flag of the task record that the pooler honours only with the value it keeps.
template <bool CDBTask::*flag, bool bHonoured> AskedValue TaskFlag(const CDBTask& task) {
    return IfSet(task.*flag != bHonoured, task.*flag);
}

// A flag of the 4ft parameters that the pooler honours only with the value it keeps.
template <bool CDBTaskFT::*flag, bool bHonoured> AskedValue FTFlag(const CDBTask& task) {
    return task.m_pTaskFT != nullptr ? IfSet(task.m_pTaskFT->*flag != bHonoured, task.m_pTaskFT->*flag) : std::nullopt;
}

// A 4ft task whose rules are to be tested on a random part of the rows: what the split would set aside, and what
// the test would change in the rules found, is not settled. A test on the rows the rules were found on (the
// training set) gives each rule its own table again. A new task asks for a cross-validation, as unsettled and not
// carried out either; it is not refused, since a task with the settings of a new one must run.
AskedValue FTRandomSplitTesting(const CDBTask& task) {
    const CDBTaskFT* pFT = task.m_pTaskFT;
    const bool bAsked = pFT != nullptr && pFT->m_bPerformTest && pFT->m_pTestingType != nullptr &&
                        pFT->m_pTestingType->GetID() == kRandomSplit;
    return bAsked ? AskedValue(std::to_string(kRandomSplit)) : std::nullopt;
}

// Cells that count rows have no aggregate index to normalise.
template <class Record> AskedValue AggregateNormalisation(const Record* pRecord) {
    return pRecord != nullptr ? IfSet(pRecord->m_bAggregateIndexNormalizeFlag && pRecord->m_pAggregateType != nullptr &&
                                          pRecord->m_pAggregateType->GetID() != kCountAggregate,
                                      true)
                              : std::nullopt;
}

AskedValue CFAggregateNormalisation(const CDBTask& task) {
    return AggregateNormalisation(task.m_pTaskCF);
}

AskedValue KLAggregateNormalisation(const CDBTask& task) {
    return AggregateNormalisation(task.m_pTaskKL);
}

struct SettingRefusal {
    const char* pszSetting;
    // The stored value, as text, when the task asks for what the pooler does not do.
    AskedValue (*asked)(const CDBTask& task);
    // What the pooler does instead, or why the value has no run.
    const char* pszInstead;
};

constexpr SettingRefusal kRefusals[] = {
    {"LinkedCoefficientsFlag", &PartialCedentFlag<&CDBFTCedentSettings::m_bLinkedCoefficientsFlag>,
     "the literals of a partial cedent take their coefficients independently of each other"},
    {"SequenceOfLiteralsOnlyFlag", &PartialCedentFlag<&CDBFTCedentSettings::m_bSequenceOfLiteralsOnlyFlag>,
     "a partial cedent takes any choice of its literals, not only runs of neighbouring ones"},
    // The minimal length and the inclusion flags of the task record say how the prime check judges a rule; without
    // the check they change nothing.
    {"PrimeCheck", &TaskFlag<&CDBTask::m_bPrimeCheck, false>, "every rule found is kept, prime or not"},
    {"PrimeCheck", &FTFlag<&CDBTaskFT::m_bPrimeCheck, false>, "every rule found is kept, prime or not"},
    // A succedent that adds literals to that of a 100 % implication may fail where the shorter one held, and one
    // that widens it holds wherever the shorter one did: which of them the flag means is not settled.
    {"Prolong100S", &FTFlag<&CDBTaskFT::m_bProlong100S, true>,
     "the succedents of a 100 % implication are extended like any other"},
    {"TestingTypeID", &FTRandomSplitTesting, "the rules are found and evaluated on all the rows of their condition"},
    {"AggregateIndexNormalizeFlag", &CFAggregateNormalisation, "the cells hold the aggregate values as they are"},
    {"AggregateIndexNormalizeFlag", &KLAggregateNormalisation, "the cells hold the aggregate values as they are"},
};

} // namespace

std::string FindUnsupportedSetting(const CDBTask& task) {
    for (const SettingRefusal& refusal : kRefusals) {
        if (const AskedValue value = refusal.asked(task)) {
            return FormatRecordMessage("%s = %s is not supported: %s", refusal.pszSetting, value->c_str(),
                                       refusal.pszInstead);
        }
    }
    return FindUnsupportedQuantifier(task);
}
