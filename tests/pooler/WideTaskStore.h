/*
 * Builds a table of computed values and a four-fold task over it, for test classes that pass the
 * number of attributes, the rows and the longest antecedent to the constructor. The steps of
 * StoreTask depend on each other: the table is filled by SQL, then synchronised and initialised,
 * then given attributes with categories, and only then can the task's literals name those
 * attributes. The new task's ID ends in m_nTaskID.
 */
#pragma once

#include "tests/pooler/PoolerRunFixture.h"

#include <string>

// The pooler's task over a wide table, of a shape where almost every table is a rule: rows of attributes of 5 to 8
// one-value categories each, antecedents of one-category literals of all but the last attribute up to a length,
// the succedent a category of the last, a >= 1 and a confidence of at least 0.01.
class WideTaskStoreTest : public PoolerRunTest {
protected:
    WideTaskStoreTest(int nAttributes, int nRows, int nMaxLength)
        : m_nAttributes(nAttributes), m_nRows(nRows), m_nMaxLength(nMaxLength) {}

    // Categories of the wide table's attribute k: 5 to 8.
    static int CategoriesOf(int nAttribute) { return 5 + nAttribute % 4; }

    // The base version is not called, so the wide task is the only one stored here.
    void StoreTask() override {
        std::string columns = "ID INTEGER";
        std::string values = "n";
        for (int k = 0; k < m_nAttributes; ++k) {
            columns += ", A" + std::to_string(k) + " INTEGER";
            // The remainder keeps each value from 0 to CategoriesOf(k) - 1. For k = 0 and n = 9 it
            // is (9 * 7 + 9 / 3) % 5 = 66 % 5 = 1.
            values += ", (n * " + std::to_string(2 * k + 7) + " + n / " + std::to_string(k + 3) + ") % " +
                      std::to_string(CategoriesOf(k));
        }
        Write("CREATE TABLE Wide (" + columns + ")");
        Write("CREATE TABLE WideDigits (D INTEGER)");
        for (int nDigit = 0; nDigit < 10; ++nDigit) {
            Write("INSERT INTO WideDigits VALUES (" + std::to_string(nDigit) + ")");
        }
        // Joining the digits four times gives each n from 0 to 9999 once, so an m_nRows above
        // 10000 still yields 10000 rows.
        Write("INSERT INTO Wide SELECT " + values +
              " FROM (SELECT a.D + 10 * b.D + 100 * c.D + 1000 * e.D AS n FROM WideDigits a, WideDigits b, "
              "WideDigits c, WideDigits e) t WHERE n < " +
              std::to_string(m_nRows));
        Synchronise();
        ASSERT_TRUE(Table("Wide")->Init(false)) << m_reports.Log();
        SetKey("Wide", "ID");
        for (int k = 0; k < m_nAttributes; ++k) {
            const std::string strName = "A" + std::to_string(k);
            auto* pAttribute = new COVAttributeColumn(Column("Wide", strName), strName,
                                                      g_OVMetabase.GetAttributeGroups().GetRootGroup());
            ASSERT_TRUE(pAttribute->Insert()) << m_reports.Log();
            // One category per possible value, so every row falls into exactly one category of
            // each attribute.
            for (int nValue = 0; nValue < CategoriesOf(k); ++nValue) {
                COVCategoryEnum* pCategory =
                    COVCategoryEnum::COVCategoryEnumNew(pAttribute, strName + "_" + std::to_string(nValue), -1);
                ASSERT_TRUE(pCategory->Insert()) << m_reports.Log();
                ASSERT_TRUE(pCategory->AddValue(new COVValueNum(nValue))) << m_reports.Log();
            }
        }
        auto* pTask = Store(new CDBTask(CDBTask::NewID(), "Wide", FindDBTaskSubType(1),
                                        GetMainMetabase().GetTable<CSortDBTaskGroupArray>()->FindByID(1),
                                        Table("Wide")->GetRecord()));
        Store(new CDBTaskFT(CDBTaskFT::NewID(), pTask));
        CDBFTCedentSettings* pAntecedent = StorePartial(pTask, 2, "Many", 1, m_nMaxLength);
        // Stops before the last attribute, which is kept for the succedent. With 4 attributes, A0
        // to A2 are stored with the numbers 1 to 3; with a single attribute the antecedent would
        // get no literal.
        for (int k = 0; k + 1 < m_nAttributes; ++k) {
            Store(StoreLiteral(pAntecedent, "A" + std::to_string(k), k + 1, 1, 1, 1, 1));
        }
        CDBFTCedentSettings* pSuccedent = StorePartial(pTask, 3, "Last", 1, 1);
        Store(StoreLiteral(pSuccedent, "A" + std::to_string(m_nAttributes - 1), 1, 1, 1, 1, 1));
        StoreBase(pTask, 1, false);
        StoreConfidence(pTask, 0.01);
        EXPECT_TRUE(pTask->SetValid(1));
        m_nTaskID = pTask->GetID();
    }

    const int m_nAttributes;
    const int m_nRows;
    const int m_nMaxLength;
};
