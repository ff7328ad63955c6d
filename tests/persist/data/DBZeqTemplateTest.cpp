/*
 * Checks that templates, their maps and their groups come back linked after a knowledge base is
 * closed and opened again. Records are made and stored through their classes, then one group's
 * parent is broken with SQL, so that the next load has to choose a root. The last checks ask which
 * groups may be deleted.
 */
#include "persist/data/DBZeqTemplate.h"

#include "base/AutoGuards.h"
#include "base/QuietMode.h"
#include "persist/data/DBMetrib.h"
#include "tests/persist/data/KnowledgebaseFile.h"

#include <string>
#include <vector>

namespace {

using ZeqTemplatesTest = KnowledgebaseFileTest;

// An empty group table gets its root; a group whose parent is missing is the root in its place; a group with a
// template stays, also quietly, and one with only sub-groups may go.
TEST_F(ZeqTemplatesTest, TemplatesLoadInTheirGroupTree) {
    Reopen();
    const CSortDBZeqTemplateGroupArray& groups = Table<CSortDBZeqTemplateGroupArray>();
    ASSERT_EQ(groups.GetSize(), 1);
    EXPECT_EQ(groups.GetAt(0)->m_strName, "Root ZEQ Template group");
    EXPECT_EQ(groups.GetRootGroup(), groups.GetAt(0));
    EXPECT_EQ(Count("tqZeqTemplateGroup"), 1);

    // The new groups get the IDs 2 and 3, both under the root group 1 that the first load created.
    for (long nParent : {1L, 1L}) {
        auto* pGroup = NewRecord<CSortDBZeqTemplateGroupArray>();
        pGroup->m_strName = "Group " + std::to_string(pGroup->GetID());
        pGroup->m_nParentGroupID = static_cast<std::int32_t>(nParent);
        Store(pGroup);
    }
    auto* pTemplate = NewRecord<CSortDBZeqTemplateArray>();
    pTemplate->m_strName = "Who";
    pTemplate->m_pGroup = groups.FindByID(2);
    Store(pTemplate);
    auto* pMap = NewRecord<CSortDBZeqTemplateMapArray>();
    pMap->m_pOwner = pTemplate;
    pMap->m_strTextAlias = "$A";
    Store(pMap);
    // Changed in the store and not in memory, since only a reload reads and attaches the parents
    // afresh. No group has the ID 9.
    RunStatement(*m_pKnowledgebase, "UPDATE tqZeqTemplateGroup SET ParentGroupID = 9 WHERE ZeqTemplateGroupID = 3");

    Reopen();
    const CSortDBZeqTemplateGroupArray& reloaded = Table<CSortDBZeqTemplateGroupArray>();
    // Group 1 has no parent either, but group 3 is attached after it and takes its place as the
    // root.
    EXPECT_EQ(reloaded.GetRootGroup(), reloaded.FindByID(3)) << "the last group without a found parent";
    const CDBZeqTemplate& stored = *Table<CSortDBZeqTemplateArray>().FindByID(1);
    EXPECT_EQ(reloaded.FindByID(2)->m_items.GetAt(0), &stored);
    EXPECT_EQ(stored.m_maps.GetAt(0)->m_strTextAlias, "$A");
    // Keeps the program quiet to the end of the test, so the refusal is found in the log.
    CAutoOnOff quiet(&g_bQuietMode);
    m_reports.Clear();
    EXPECT_FALSE(reloaded.FindByID(2)->CanDelete(true));
    EXPECT_TRUE(reloaded.FindByID(3)->CanDelete(true));
    EXPECT_EQ(m_reports.Log(), "Group of ZEQ Templates cannot be deleted because it is not empty!\n");
}

} // namespace
