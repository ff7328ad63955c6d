/*
 * Checks that meta-attributes stored in a knowledge base file load with their links to children,
 * categories, levels, dependencies and grids, and that such links block a delete. StoreAge builds
 * the records through the loaded tables, each parent before what points to it. Both tests rely on
 * the IDs that follow from that order: Age is 1, gamma 2, alpha 3 and Beta 4.
 */
#include "persist/data/DBMetrib.h"

#include "base/AutoGuards.h"
#include "base/QuietMode.h"
#include "persist/data/DBZeqTemplate.h"
#include "tests/persist/data/KnowledgebaseFile.h"

#include <string>
#include <vector>

namespace {

// A meta-attribute Age with the sub-meta-attributes gamma, alpha and Beta (stored in that order), a
// meta-category and a meta-level of Age, a dependency of Age on Beta, and a grid with Age as its row.
class MetribsTest : public KnowledgebaseFileTest {
protected:
    // A parent of -1 makes a top-level meta-attribute. The fields are set before Store, since that
    // is what writes them.
    CDBMetrib* StoreMetrib(const std::string& name, long nParent) {
        auto* pMetrib = NewRecord<CSortDBMetribArray>();
        pMetrib->m_strName = name;
        pMetrib->m_nParentMetribID = static_cast<std::int32_t>(nParent);
        Store(pMetrib);
        return pMetrib;
    }
    void StoreAge() {
        CDBMetrib* pAge = StoreMetrib("Age", -1);
        // The names are stored out of alphabetical order on purpose, so that the load test can see
        // them sorted.
        for (const char* name : {"gamma", "alpha", "Beta"}) {
            StoreMetrib(name, pAge->GetID());
        }
        auto* pMecat = NewRecord<CSortDBMecatArray>();
        pMecat->m_strName = "decades";
        pMecat->m_pMetrib = pAge;
        pMecat->m_dIntervalWidth = 10;
        Store(pMecat);
        auto* pMelev = NewRecord<CSortDBMelevArray>();
        pMelev->m_pMetrib = pAge;
        pMelev->m_strNameAbove = "adult";
        Store(pMelev);
        auto* pDependency = NewRecord<CSortDBMetribMutualDepArray>();
        pDependency->m_pRowMetrib = pAge;
        // Beta was stored last of the four and so has ID 4; changing the order or number of names
        // above moves this link.
        pDependency->m_pColMetrib = &Metrib(4);
        pDependency->m_pRowMecat = pMecat;
        Store(pDependency);
        auto* pGrid = NewRecord<CSortDBMetribGridGroupArray>();
        pGrid->m_strName = "Ages";
        Store(pGrid);
        auto* pRow = NewRecord<CSortDBMetribGridRowArray>();
        pRow->m_pGrid = pGrid;
        pRow->m_pItem = pAge;
        Store(pRow);
    }
    CDBMetrib& Metrib(long nID) { return *Table<CSortDBMetribArray>().FindByID(nID); }
};

TEST_F(MetribsTest, MetaAttributesLoadWithTheirPartsFromAKnowledgeBaseFile) {
    StoreAge();
    // The lists checked below must come from the load, not from the objects built in StoreAge.
    Reopen();
    EXPECT_TRUE(m_reports.Boxes().empty()) << m_reports.Log();
    const CDBMetrib& age = Metrib(1);
    EXPECT_EQ(age.GetDatabase(), m_pKnowledgebase.get());
    std::vector<std::string> children;
    for (int i = 0; i < age.m_children.GetSize(); ++i) {
        children.push_back(age.m_children.GetAt(i)->m_strName);
    }
    // The order ignores case: by character codes "Beta" would come first, because B is 66 and a is
    // 97.
    EXPECT_EQ(children, (std::vector<std::string>{"alpha", "Beta", "gamma"}));
    ASSERT_EQ(age.m_mecats.GetSize(), 1);
    EXPECT_EQ(age.m_mecats.GetAt(0)->m_dIntervalWidth, 10);
    EXPECT_EQ(age.m_melevs.GetAt(0)->m_strNameAbove, "adult");
    // The one dependency is listed in three places: at its row attribute, at its column attribute
    // and at the category of its row.
    EXPECT_EQ(age.m_rowMutualDeps.GetSize(), 1);
    EXPECT_EQ(Metrib(4).m_colMutualDeps.GetSize(), 1);
    EXPECT_EQ(age.m_mecats.GetAt(0)->m_mutualDeps.GetSize(), 1);
    const CDBMetribGridGroup& grid = *Table<CSortDBMetribGridGroupArray>().FindByID(1);
    ASSERT_EQ(grid.m_rows.GetSize(), 1);
    EXPECT_EQ(grid.m_rows.GetAt(0)->m_pItem, &age);
    EXPECT_EQ(Count("tmMetribGridRow"), 1);
}

// The children and the mapping messages are shown also quietly, the use message only when not quiet.
TEST_F(MetribsTest, AMetaAttributeIsRefusedWhileItHasChildrenDependenciesOrMapsOrIsUsed) {
    StoreAge();
    auto* pTemplate = NewRecord<CSortDBZeqTemplateArray>();
    pTemplate->m_strName = "Who";
    Store(pTemplate);
    auto* pMap = NewRecord<CSortDBZeqTemplateMapArray>();
    pMap->m_pOwner = pTemplate;
    pMap->m_pTarget = &Metrib(3);
    Store(pMap);
    // The count changes only in the store and nothing is reloaded, so the refusal of gamma shows
    // that CanDelete reads it there.
    RunStatement(*m_pKnowledgebase, "UPDATE tmMetrib SET wSavedCountUsed = 3 WHERE MetribID = 2");
    CAutoOnOff quiet(&g_bQuietMode);
    m_reports.Clear();
    for (long nID : {1L, 2L, 3L, 4L}) {
        EXPECT_FALSE(Metrib(nID).CanDelete(true)) << nID;
    }
    // Four refusals leave three messages, because the one for gamma, which is in use, is dropped
    // in quiet mode. Age also takes part in a dependency but reports only its children.
    EXPECT_EQ(m_reports.Log(), "Meta-attribute cannot be deleted because it contains some children!\n"
                               "Meta-attribute cannot be deleted because it is used in ZEQ-Template mapping!\n"
                               "Meta-attribute cannot be deleted because it is used in mutual influence grid!\n");
    // The map was the only obstacle for alpha. The record is removed first and the object freed
    // afterwards.
    ASSERT_TRUE(pMap->DBDelete());
    delete pMap;
    EXPECT_TRUE(Metrib(3).CanDelete(true)) << "its map is gone";
}


} // namespace
