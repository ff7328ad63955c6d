#pragma once

#include "persist/data/DBAttribute.h"
#include "persist/data/DBCategory.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBTaskFT.h"
#include "tests/persist/data/CategoryRows.h"
#include "tests/persist/tasks/TaskMetabase.h"

#include <string>

// A metabase that also loads the task descriptions and the 4ft results, with the attributes Age (categories young
// and old) and Income (low and high). AddFTTask stores a valid 4ft task with its 4ft row and settings: the
// Antecedents "Person", with literals on Age and Income (the second in the class "Twins"), and "Place", with a
// literal on Age; the Succedent "Wealth", with a literal on Income fixed to high; a bag of the Antecedent; and a
// relative BASE quantifier of 5 %. In a fresh metabase the first task's partial cedents are 1 to 3 and its
// literals 1 to 4, in that order.
class FTTaskMetabaseTest : public TaskMetabaseTest {
protected:
    void SetUp() override {
        TaskMetabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadInterpretation = true;
        g_LoadOptions.LoadFTResults = true;
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
        for (const char* name : {"Age", "Income"}) {
            auto* pAttribute = new CDBAttribute(CDBAttribute::NewID(), name, nullptr,
                                                Table<CSortDBAttributeGroupArray>().FindByID(1));
            ASSERT_TRUE(pAttribute->DBInsert()) << m_reports.Log();
        }
        StoreCategory(&Attribute(1), "young", 1, 1);
        StoreCategory(&Attribute(1), "old", 1, 2);
        StoreCategory(&Attribute(2), "low", 1, 1);
        StoreCategory(&Attribute(2), "high", 1, 2);
    }

    CDBAttribute& Attribute(long nID) { return *Table<CSortDBAttributeArray>().FindByID(nID); }
    CDBCategory& Category(long nID) { return *Table<CSortDBCategoryArray>().FindByID(nID); }
    CDBFTCedentSettings& Cedent(long nID) { return *Table<CSortDBFTCedentSettingsArray>().FindByID(nID); }
    CDBFTLiteralSettings& Literal(long nID) { return *Table<CSortDBFTLiteralSettingsArray>().FindByID(nID); }

    // A stored, valid 4ft task with its 4ft row and the settings above.
    CDBTask& AddFTTask(const std::string& name) {
        CDBTask& task = AddTask(name, false);
        Store(new CDBTaskFT(CDBTaskFT::NewID(), &task));
        auto* pPerson = Store(new CDBFTCedentSettings(CDBFTCedentSettings::NewID(), &task, FindDBCedentType(2),
                                                      "Person", 1));
        auto* pPlace = Store(new CDBFTCedentSettings(CDBFTCedentSettings::NewID(), &task, FindDBCedentType(2),
                                                     "Place", 2));
        auto* pWealth = Store(new CDBFTCedentSettings(CDBFTCedentSettings::NewID(), &task, FindDBCedentType(3),
                                                      "Wealth", 1));
        auto* pTwins = Store(new CDBFTEquivalenceClass(CDBFTEquivalenceClass::NewID(), "Twins", pPerson));
        Store(new CDBFTLiteralSettings(CDBFTLiteralSettings::NewID(), pPerson, &Attribute(1), 1));
        auto* pIncome = new CDBFTLiteralSettings(CDBFTLiteralSettings::NewID(), pPerson, &Attribute(2), 2);
        pIncome->m_pEquivalenceClass = pTwins;
        Store(pIncome);
        Store(new CDBFTLiteralSettings(CDBFTLiteralSettings::NewID(), pPlace, &Attribute(1), 1));
        auto* pRich = new CDBFTLiteralSettings(CDBFTLiteralSettings::NewID(), pWealth, &Attribute(2), 1);
        pRich->m_pCategory = &Category(4);
        Store(pRich);
        task.GetFTCedentBag(FindDBCedentType(2));
        auto* pBase = new CDBFTQuantifierSettings(CDBFTQuantifierSettings::NewID(), &task,
                                                  FindDBFTQuantifierTypeInDatabase(18, g_pCurrentMetabase), 1);
        pBase->SetParamRelativ(true);
        pBase->m_dParamBeta = 5;
        Store(pBase);
        EXPECT_TRUE(task.SetValid(1));
        return task;
    }

    template <class Record> Record* Store(Record* pRecord) {
        EXPECT_TRUE(pRecord->DBInsert()) << m_reports.Log();
        return pRecord;
    }
};
