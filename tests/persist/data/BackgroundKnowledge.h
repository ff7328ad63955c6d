#pragma once

#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBBKRule.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBMutualDep.h"
#include "tests/persist/data/CategoryRows.h"
#include "tests/persist/data/LoadedMetabase.h"

#include <string>

// A loaded metabase whose loads read the background knowledge too, and a small domain stored in it as the
// current user: the attributes Age (categories young 1, old 2), Income (low 3, high 4) and Sex (male 5), and the
// dependency "Age drives income" (ID 1) of Age on Income with young as its row category.
class BackgroundKnowledgeTest : public LoadedMetabaseTest {
protected:
    void SetUp() override {
        LoadedMetabaseTest::SetUp();
        g_LoadOptions.LoadBackgroundKnowledge = true;
    }

    void Store(CDBObject* pRecord) { ASSERT_TRUE(pRecord->DBInsert()) << m_reports.Log(); }

    void StoreDomain() {
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
        CDBAttributeGroup* pRoot = Table<CSortDBAttributeGroupArray>().FindByID(1);
        for (const char* name : {"Age", "Income", "Sex"}) {
            Store(new CDBAttribute(CDBAttribute::NewID(), name, nullptr, pRoot));
        }
        StoreCategory(&Attribute(1), "young", 1, 1);
        StoreCategory(&Attribute(1), "old", 1, 2);
        StoreCategory(&Attribute(2), "low", 1, 1);
        StoreCategory(&Attribute(2), "high", 1, 2);
        StoreCategory(&Attribute(3), "male", 1, 1);
        Store(new CDBMutualDep(CDBMutualDep::NewID(), &Attribute(1), &Attribute(2), &Category(1),
                               "Age drives income"));
    }

    CDBAttribute& Attribute(long nID) { return *Table<CSortDBAttributeArray>().FindByID(nID); }
    CDBCategory& Category(long nID) { return *Table<CSortDBCategoryArray>().FindByID(nID); }
    CDBMutualDep& MutualDep(long nID) { return *Table<CSortDBMutualDepArray>().FindByID(nID); }
    CDBBKFTAARule& Rule(long nID) { return *Table<CSortDBBKFTAARuleArray>().FindByID(nID); }
    static CDBCedentType* CedentType(long nID) {
        return FindCodeRowAs<CDBCedentType>("tsCedentType", nID, g_pCurrentMetabase);
    }

    void StoreCoefficient(CDBBKFTAARule& rule, long nCedentType, long nCategory) {
        Store(new CDBBKFTAACoefficient(CDBBKFTAACoefficient::NewID(), &rule, CedentType(nCedentType),
                                       &Category(nCategory)));
    }
    // A mutual-influence cedent of the dependency with one literal of the attribute and a coefficient per
    // category.
    void StoreMICedent(CDBMutualDep& mutualDep, long nAttribute, std::initializer_list<long> categories) {
        auto* pCedent = new CDBBKMICedent;
        pCedent->SetID(CDBBKMICedent::NewID());
        pCedent->m_pMutualDep = &mutualDep;
        pCedent->m_pCedentType = CedentType(2);
        Store(pCedent);
        auto* pLiteral = new CDBBKMILiteral;
        pLiteral->SetID(CDBBKMILiteral::NewID());
        pLiteral->m_pCedent = pCedent;
        pLiteral->m_pAttribute = &Attribute(nAttribute);
        Store(pLiteral);
        for (long nCategory : categories) {
            auto* pCoefficient = new CDBBKMICoefficient;
            pCoefficient->SetID(CDBBKMICoefficient::NewID());
            pCoefficient->m_pLiteral = pLiteral;
            pCoefficient->m_pCategory = &Category(nCategory);
            Store(pCoefficient);
        }
    }

    // The rule's cedents, antecedent, succedent and condition, each as its literals: the attribute and the
    // categories of its coefficients.
    static std::string Describe(CDBBKFTAARule& rule) {
        std::string text;
        for (long nType : {2L, 3L, 4L}) {
            text += nType == 2 ? "A:" : nType == 3 ? " S:" : " C:";
            const auto& cedents = rule.GetCedentList(nType);
            for (int i = 0; i < cedents.GetSize(); ++i) {
                for (int j = 0; j < cedents.GetAt(i)->m_literals.GetSize(); ++j) {
                    const CDBBKFTAALiteral& literal = *cedents.GetAt(i)->m_literals.GetAt(j);
                    text += " " + literal.m_pAttribute->m_strName + "{";
                    for (int k = 0; k < literal.m_coefficients.GetSize(); ++k) {
                        text += (k > 0 ? "," : "") + literal.m_coefficients.GetAt(k)->m_pCategory->m_strName;
                    }
                    text += "}";
                }
            }
        }
        return text;
    }

    // The stored use count of the row.
    long StoredCount(const std::string& table, const std::string& idColumn, long nID) {
        for (long nCount = 0; nCount < 10; ++nCount) {
            if (Count(*m_pMetabase, table,
                      idColumn + " = " + std::to_string(nID) + " AND wSavedCountUsed = " + std::to_string(nCount)) ==
                1) {
                return nCount;
            }
        }
        return -1;
    }
};
