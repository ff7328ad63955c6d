#pragma once

#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBBKRule.h"
#include "persist/data/DBMutualDep.h"

#include <gtest/gtest.h>

#include <vector>

// Rows of mutual-influence cedents in the current metabase, stored as another program would have stored them
// (the model makes none of its own); the model sees them at its next load.

template <class Record> Record* StoreBackgroundRecord(Record* pRecord) {
    pRecord->SetID(Record::NewID());
    EXPECT_TRUE(pRecord->DBInsert());
    return pRecord;
}

// A cedent of the dependency of the type (15 "ConditionedBy", 16 "NotInfluencedBy") with one literal on the
// attribute holding the categories.
inline void StoreMutualInfluenceCedent(CDBMutualDep* pDependency, long nCedentType, CDBAttribute* pAttribute,
                                       const std::vector<CDBCategory*>& categories) {
    auto* pCedent = new CDBBKMICedent;
    pCedent->m_pMutualDep = pDependency;
    pCedent->m_pCedentType = FindDBCedentType(nCedentType);
    StoreBackgroundRecord(pCedent);
    auto* pLiteral = new CDBBKMILiteral;
    pLiteral->m_pCedent = pCedent;
    pLiteral->m_pAttribute = pAttribute;
    StoreBackgroundRecord(pLiteral);
    for (CDBCategory* pCategory : categories) {
        auto* pCoefficient = new CDBBKMICoefficient;
        pCoefficient->m_pLiteral = pLiteral;
        pCoefficient->m_pCategory = pCategory;
        StoreBackgroundRecord(pCoefficient);
    }
}
