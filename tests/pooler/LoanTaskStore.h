#pragma once

#include "model/OVAttribute.h"
#include "model/OVCategoryKinds.h"
#include "model/OVMetabase.h"
#include "model/OVValue.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBDataTable.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskFT.h"
#include "persist/tasks/DBTaskGroup.h"
#include "tests/model/AnalysedDataStore.h"

#include <optional>
#include <string>

inline constexpr int kLoans = 40;

// A loan's amount class 0..3, its region 0..2 (none for every eleventh) and whether it was paid back, mostly for
// the small amounts.
inline int AmountOf(int nLoan) {
    return nLoan % 4;
}
inline std::optional<int> RegionOf(int nLoan) {
    return nLoan % 11 == 0 ? std::nullopt : std::optional<int>(nLoan * 7 % 3);
}
inline int PaidOf(int nLoan) {
    return AmountOf(nLoan) < 2 ? (nLoan % 7 != 0) : (nLoan % 5 == 0);
}

// Loans with their amount, region and repayment in the analysed data; an attribute on each column with one
// category per value; and a 4ft task "Repayment": antecedents from a sequence of 1-2 amounts and a region taken
// positive or negated, succedent "paid", quantifiers a >= 10 % of the rows and a/(a+b) >= 0.7.
class LoanTaskStoreTest : public AnalysedDataStoreTest {
protected:
    void SetUp() override {
        AnalysedDataStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // As the program has it: some code rows are looked up in the main metabase.
        g_pMainMetabase = &GetMainMetabase();
        Write("CREATE TABLE Loans (ID INTEGER, Amount INTEGER, Region INTEGER, Paid INTEGER)");
        for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
            const std::optional<int> region = RegionOf(nLoan);
            Write("INSERT INTO Loans VALUES (" + std::to_string(nLoan) + ", " + std::to_string(AmountOf(nLoan)) + ", " +
                  (region ? std::to_string(*region) : "NULL") + ", " + std::to_string(PaidOf(nLoan)) + ")");
        }
        if (m_nLoanCopies > 1) {
            // The loans again under new IDs, for a table whose reading takes a while.
            Write("CREATE TABLE Digits (D INTEGER)");
            for (int nDigit = 0; nDigit < 10; ++nDigit) {
                Write("INSERT INTO Digits VALUES (" + std::to_string(nDigit) + ")");
            }
            Write("INSERT INTO Loans SELECT l.ID + " + std::to_string(kLoans) +
                  " * (a.D + 10 * b.D + 100 * c.D + 1000 * e.D + 1), l.Amount, l.Region, l.Paid FROM Loans l, "
                  "Digits a, Digits b, Digits c, Digits e WHERE a.D + 10 * b.D + 100 * c.D + 1000 * e.D < " +
                  std::to_string(m_nLoanCopies - 1));
        }
        Synchronise();
        ASSERT_TRUE(Table("Loans")->Init(false)) << m_reports.Log();
        SetKey("Loans", "ID");
        AddAttribute("Amount", 4);
        AddAttribute("Region", 3);
        AddAttribute("Paid", 2);
        g_LoadOptions.LoadMain = true;
        g_LoadOptions.LoadTaskDescription = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        StoreTask();
        ASSERT_FALSE(HasFailure());
        // The pooler finds the metabase as it is stored; this program lets go of it meanwhile.
        g_OVMetabase.Clear();
    }

    void TearDown() override {
        AnalysedDataStoreTest::TearDown();
        g_pMainMetabase = nullptr;
    }

    void AddAttribute(const std::string& strColumn, int nValues) {
        auto* pAttribute = new COVAttributeColumn(Column("Loans", strColumn), strColumn,
                                                  g_OVMetabase.GetAttributeGroups().GetRootGroup());
        ASSERT_TRUE(pAttribute->Insert()) << m_reports.Log();
        for (int nValue = 0; nValue < nValues; ++nValue) {
            COVCategoryEnum* pCategory =
                COVCategoryEnum::COVCategoryEnumNew(pAttribute, strColumn + std::to_string(nValue), -1);
            ASSERT_TRUE(pCategory->Insert()) << m_reports.Log();
            ASSERT_TRUE(pCategory->AddValue(new COVValueNum(nValue))) << m_reports.Log();
        }
    }

    template <class Record> Record* Store(Record* pRecord) {
        EXPECT_TRUE(pRecord->DBInsert()) << m_reports.Log();
        return pRecord;
    }
    CDBAttribute* AttributeRecord(const std::string& strName) {
        return g_OVMetabase.GetAttributes().FindAttribute(strName, nullptr)->GetRecord();
    }
    CDBFTLiteralSettings* StoreLiteral(CDBFTCedentSettings* pCedent, const std::string& strAttribute, long nOrd,
                                       long nCoefficientType, int nMinLen, int nMaxLen, long nGace) {
        auto* pLiteral =
            new CDBFTLiteralSettings(CDBFTLiteralSettings::NewID(), pCedent, AttributeRecord(strAttribute), nOrd);
        pLiteral->m_pLiteralType = FindDBFTLiteralType(2);
        pLiteral->m_pGaceType = FindDBFTGaceType(nGace);
        pLiteral->m_pCoefficientType = FindDBFTCoefficientTypeInMainMetabase(nCoefficientType);
        pLiteral->m_nMinLen = nMinLen;
        pLiteral->m_nMaxLen = nMaxLen;
        return pLiteral;
    }
    // A partial cedent of the cedent type, a conjunction of nMinLen to nMaxLen of its literals.
    CDBFTCedentSettings* StorePartial(CDBTask* pTask, long nCedentType, const std::string& strName, int nMinLen,
                                      int nMaxLen) {
        auto* pPartial =
            new CDBFTCedentSettings(CDBFTCedentSettings::NewID(), pTask, FindDBCedentType(nCedentType), strName, 1);
        pPartial->m_nMinLen = nMinLen;
        pPartial->m_nMaxLen = nMaxLen;
        pPartial->m_pBoolOpType = FindDBBoolOpType(1);
        return Store(pPartial);
    }
    // A partial cedent of the cedent type of one literal, one category of the attribute; or, when it may be
    // empty, also none.
    void StoreOneCategory(CDBTask* pTask, long nCedentType, const std::string& strAttribute, bool bMayBeEmpty) {
        CDBFTCedentSettings* pPartial = StorePartial(pTask, nCedentType, "One", bMayBeEmpty ? 0 : 1, 1);
        Store(StoreLiteral(pPartial, strAttribute, 1, 1, 1, 1, 1));
    }
    // The task's first quantifier, its base: a >= dBeta rows, or dBeta % of the rows when bRelative.
    void StoreBase(CDBTask* pTask, double dBeta, bool bRelative) {
        auto* pBase = new CDBFTQuantifierSettings(CDBFTQuantifierSettings::NewID(), pTask,
                                                  FindDBFTQuantifierTypeInMainMetabase(18), FindDBCompareType(5),
                                                  FindDBFTQuantifierValueType(4), 1);
        pBase->SetParamRelativ(bRelative);
        pBase->m_dParamBeta = dBeta;
        Store(pBase);
    }
    // The task's second quantifier: a confidence of at least dLeast.
    void StoreConfidence(CDBTask* pTask, double dLeast, bool bGenerationInfo = false) {
        auto* pConfidence = new CDBFTQuantifierSettings(CDBFTQuantifierSettings::NewID(), pTask,
                                                        FindDBFTQuantifierTypeInMainMetabase(1), FindDBCompareType(5),
                                                        FindDBFTQuantifierValueType(1), 2);
        pConfidence->m_dParamP = dLeast;
        pConfidence->m_bGenerationInfoFlag = bGenerationInfo;
        Store(pConfidence);
    }
    // A task of the type on the loans, in the default task group.
    CDBTask* StoreTaskRow(const std::string& strName, long nType) {
        return Store(new CDBTask(CDBTask::NewID(), strName, FindDBTaskSubType(nType),
                                 GetMainMetabase().GetTable<CSortDBTaskGroupArray>()->FindByID(1),
                                 Table("Loans")->GetRecord()));
    }
    virtual void StoreTask() {
        CDBMetabase& metabase = GetMainMetabase();
        auto* pTask =
            Store(new CDBTask(CDBTask::NewID(), "Repayment", FindDBTaskSubType(1),
                              metabase.GetTable<CSortDBTaskGroupArray>()->FindByID(1), Table("Loans")->GetRecord()));
        Store(new CDBTaskFT(CDBTaskFT::NewID(), pTask));
        CDBFTCedentSettings* pMoney = StorePartial(pTask, 2, "Money", 1, 2);
        Store(StoreLiteral(pMoney, "Amount", 1, 3, 1, 2, 1));
        Store(StoreLiteral(pMoney, "Region", 2, 1, 1, 1, 3));
        CDBFTCedentSettings* pOutcome = StorePartial(pTask, 3, "Outcome", 1, 1);
        CDBFTLiteralSettings* pPaid = StoreLiteral(pOutcome, "Paid", 1, 2, 1, 1, 1);
        pPaid->m_pCategory =
            g_OVMetabase.GetAttributes().FindAttribute("Paid", nullptr)->GetCategories().GetAt(1)->GetRecord();
        Store(pPaid);
        // 10 % of the 40 loans: a >= 4.
        StoreBase(pTask, 10, true);
        StoreConfidence(pTask, 0.7, true);
        EXPECT_TRUE(pTask->SetValid(1));
        m_nTaskID = pTask->GetID();
    }

    long m_nTaskID = -1;
    // How many times the loans stand in the table.
    int m_nLoanCopies = 1;
};
