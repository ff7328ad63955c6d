/*
 * Follows patterns of analytic questions, and the questions made from them, through storing,
 * reloading and deleting. StorePattern builds the common data: a pattern in a group, three
 * placeholder maps and a grid of one row, one column and one cell, all pointing at attribute
 * groups. The tests then check the use counts kept in the store, the links after a reload, and how
 * a question takes its maps from the pattern and its cell. The last test covers pattern groups
 * whose parent does not exist. A Reopen replaces the whole metabase, so records are looked up
 * again after each one.
 */
#include "persist/data/DBZeq.h"

#include "base/AutoGuards.h"
#include "base/QuietMode.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBZeqPattern.h"
#include "tests/persist/data/LoadedMetabase.h"

#include <string>
#include <vector>

namespace {

// A loaded metabase whose loads read the analytic questions, with the attribute groups Persons (2) and Money (3)
// under the root of attribute groups.
class ZeqTest : public LoadedMetabaseTest {
protected:
    void SetUp() override {
        LoadedMetabaseTest::SetUp();
        // Has to be on before a Reopen, because the load decides by these options which tables to
        // read.
        g_LoadOptions.LoadZeq = true;
    }
    // A failing ASSERT leaves only this helper, so the test goes on with its next statement.
    void Store(CDBObject* pRecord) { ASSERT_TRUE(pRecord->DBInsert()) << m_reports.Log(); }
    void StoreGroups() {
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
        // The order matters: after the root with ID 1, "Persons" gets 2 and "Money" gets 3, the
        // IDs used throughout the tests.
        for (const char* name : {"Persons", "Money"}) {
            Store(new CDBAttributeGroup(CDBAttributeGroup::NewID(), name, AttributeGroup(1)));
        }
    }
    CDBAttributeGroup& AttributeGroup(long nID) { return *Table<CSortDBAttributeGroupArray>().FindByID(nID); }
    CDBZeqPattern& Pattern(long nID) { return *Table<CSortDBZeqPatternArray>().FindByID(nID); }
    CDBZeqPatternGroup& PatternGroup(long nID) { return *Table<CSortDBZeqPatternGroupArray>().FindByID(nID); }
    // Looks in the current metabase, so the row found belongs to the one now open and must not be
    // kept across a Reopen.
    static CDBZeqMapType* MapType(long nID) {
        return FindCodeRowAs<CDBZeqMapType>("tsZeqMapType", nID, g_pCurrentMetabase);
    }
    // Reads the use count from the store by asking for each value in turn: a stored 3 is found by
    // the fourth query. The answer is -1 when the group has no row or its count is above 9.
    long StoredGroupCount(long nGroupID) {
        for (long nCount = 0; nCount < 10; ++nCount) {
            if (Count(*m_pMetabase, "tmQuantityGroup",
                      "QuantityGroupID = " + std::to_string(nGroupID) +
                          " AND wSavedCountUsed = " + std::to_string(nCount)) == 1) {
                return nCount;
            }
        }
        return -1;
    }

    // A pattern "Who earns" in a group "Income" with an antecedent, a succedent and a condition placeholder (the
    // condition mapped to Money), a grid of Persons by Money, and its one cell.
    void StorePattern() {
        StoreGroups();
        auto* pGroup = Table<CSortDBZeqPatternGroupArray>().NewRecord();
        pGroup->SetID(CDBZeqPatternGroup::NewID());
        pGroup->m_strName = "Income";
        pGroup->m_nParentGroupID = 1;
        // Stored before the pattern that refers to it, as the pattern is before its maps and grid.
        Store(pGroup);
        auto* pPattern = new CDBZeqPattern(CDBZeqPattern::NewID(), "Who earns",
                                           FindCodeRowAs<CDBZeqTaskType>("tsZeqTaskType", 1, g_pCurrentMetabase),
                                           pGroup);
        pPattern->m_strSourceText = "Which $A earn $S when $C?";
        Store(pPattern);
        for (long nMapType : {1L, 2L, 3L}) {
            auto* pMap = new CDBZeqPatternMap(CDBZeqPatternMap::NewID(), pPattern, MapType(nMapType));
            pMap->m_strTextAlias = "$" + std::to_string(nMapType);
            // Only the condition gets a group and accepts rejected validity. The other two maps
            // stay open, so that a question made in a cell can fill them in.
            if (nMapType == 3) {
                pMap->m_pTarget = &AttributeGroup(3);
                pMap->m_bFilterValidityRejected = false;
            }
            Store(pMap);
        }
        // The row adds one use to Persons and the column one to Money; the cell adds one to each
        // of them.
        Store(new CDBZeqPatternGridRow(CDBZeqPatternGridRow::NewID(), pPattern, &AttributeGroup(2), 1));
        Store(new CDBZeqPatternGridCol(CDBZeqPatternGridCol::NewID(), pPattern, &AttributeGroup(3), 1));
        Store(new CDBZeqPatternGridItem(CDBZeqPatternGridItem::NewID(), pPattern, &AttributeGroup(2),
                                        &AttributeGroup(3)));
    }

    // The maps of a pattern or a question: map type, alias, group, and the rejected-validity flag.
    template <class Maps> static std::string Describe(const Maps& maps) {
        std::string text;
        for (int i = 0; i < maps.GetSize(); ++i) {
            const auto& map = *maps.GetAt(i);
            text += std::to_string(map.m_pZeqMapType->GetID()) + " " + map.m_strTextAlias + " " +
                    (map.m_pTarget != nullptr ? map.m_pTarget->m_strName : "-") +
                    (map.m_bFilterValidityRejected ? " R" : "") + "; ";
        }
        return text;
    }
};

TEST_P(ZeqTest, APatternWithItsGroupMapsAndGridLoadsAndCountsItsGroups) {
    StorePattern();
    // Read before any reload, so these counts were written by the inserts themselves.
    EXPECT_EQ(StoredGroupCount(2), 2) << "the grid row and the cell's row";
    EXPECT_EQ(StoredGroupCount(3), 3) << "the condition map, the grid column and the cell's column";

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_TRUE(m_reports.Boxes().empty()) << m_reports.Log();
    const CDBZeqPatternGroup& root = PatternGroup(1);
    EXPECT_EQ(root.m_strName, "Root ZEQ Pattern group");
    EXPECT_EQ(root.m_strNotice, "Root group of ZEQ cannot be deleted!");
    EXPECT_EQ(Table<CSortDBZeqPatternGroupArray>().GetRootGroup(), &root);
    EXPECT_EQ(root.m_childGroups.GetAt(0), &PatternGroup(2));

    const CDBZeqPattern& pattern = Pattern(1);
    EXPECT_EQ(pattern.m_pGroup, &PatternGroup(2));
    EXPECT_EQ(PatternGroup(2).m_items.GetAt(0), &pattern);
    // StorePattern sets neither a short name nor a description: the first falls back to the name,
    // which the flag records, and the second to "-".
    EXPECT_EQ(pattern.m_strShortName, "Who earns");
    EXPECT_TRUE(pattern.m_bShortNameDefault);
    EXPECT_EQ(pattern.m_strDescription, "-");
    EXPECT_EQ(pattern.m_strSourceText, "Which $A earn $S when $C?");
    EXPECT_EQ(Describe(pattern.m_maps), "1 $1 - R; 2 $2 - R; 3 $3 Money; ");
    ASSERT_EQ(pattern.m_gridRows.GetSize(), 1);
    EXPECT_EQ(pattern.m_gridRows.GetAt(0)->m_pItem, &AttributeGroup(2));
    EXPECT_EQ(pattern.m_gridCols.GetAt(0)->m_pItem, &AttributeGroup(3));
    const CDBZeqPatternGridItem& cell = *pattern.m_gridItems.GetAt(0);
    EXPECT_EQ(cell.m_pZeqPatternGridFlagType->GetID(), 1) << "NotSet";
    EXPECT_EQ(cell.m_pRowGroup, &AttributeGroup(2));

    // The cell's groups go back to their counts when it goes; a cell of one group both ways counts it twice.
    CDBZeqPatternGridItem* pCell = pattern.m_gridItems.GetAt(0);
    // Deleting the cell takes one use from each group, leaving Persons 1 and Money 2. The new cell
    // has Persons as both row and column, which brings it to 3.
    ASSERT_TRUE(pCell->DBDelete());
    delete pCell;
    Store(new CDBZeqPatternGridItem(CDBZeqPatternGridItem::NewID(), &Pattern(1), &AttributeGroup(2),
                                    &AttributeGroup(2)));
    EXPECT_EQ(StoredGroupCount(2), 3);
    EXPECT_EQ(StoredGroupCount(3), 2);
}

// A question made in a cell takes the pattern's text, and its maps from the pattern's: the unmapped antecedent
// and succedent go to the cell's row and column groups. A copied question copies its maps.
TEST_P(ZeqTest, AQuestionMadeFromAPatternMapsItsPlaceholdersToTheCell) {
    StorePattern();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBZeqPatternGridItem& cell = *Pattern(1).m_gridItems.GetAt(0);
    // The cell passed last links the question to the pattern, whose source text is copied at once,
    // before anything is stored.
    auto* pZeq = new CDBZeq(CDBZeq::NewID(), "Who earns: Persons x Money", Pattern(1).m_pZeqTaskType,
                            Table<CSortDBZeqGroupArray>().FindByID(1), &cell);
    EXPECT_EQ(pZeq->m_strSourceText, "Which $A earn $S when $C?");
    Store(pZeq);
    for (int i = 0; i < Pattern(1).m_maps.GetSize(); ++i) {
        // Each map is made from the pattern's map and the cell: "1 $1 - R" becomes "1 $1 Persons
        // R" from the row, "2 $2 - R" gets Money from the column, and the condition keeps the
        // group it already had.
        Store(new CDBZeqMap(CDBZeqMap::NewID(), pZeq, *Pattern(1).m_maps.GetAt(i), cell));
    }
    const std::string maps = "1 $1 Persons R; 2 $2 Money R; 3 $3 Money; ";
    EXPECT_EQ(Describe(pZeq->m_maps), maps);
    EXPECT_EQ(cell.m_zeqs.GetAt(0), pZeq);

    CDBZeq* pCopy = pZeq->CreateCopy();
    EXPECT_EQ(pCopy->m_pGridItem, &cell);
    EXPECT_EQ(pCopy->m_strSourceText, pZeq->m_strSourceText);
    // CreateCopy keeps the cell and the text but not the maps. The copy is stored first and then
    // takes its maps, which refer to it, through CopyMapsFrom.
    Store(pCopy);
    ASSERT_TRUE(pCopy->CopyMapsFrom(*pZeq)) << m_reports.Log();
    EXPECT_EQ(cell.m_zeqs.GetSize(), 2);

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    // From here on pZeq, pCopy and cell are out of use, as they belonged to the metabase that
    // Reopen closed.
    const CSortDBZeqArray& zeqs = Table<CSortDBZeqArray>();
    ASSERT_EQ(zeqs.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Describe(zeqs.GetAt(i)->m_maps), maps) << i;
    }
    EXPECT_EQ(Pattern(1).m_gridItems.GetAt(0)->m_zeqs.GetSize(), 2);
    // Clearing the link also takes the question out of its old cell's list, which drops from 2 to
    // 1.
    zeqs.GetAt(0)->SetGridItem(nullptr);
    EXPECT_EQ(Pattern(1).m_gridItems.GetAt(0)->m_zeqs.GetSize(), 1);

    // A question group with questions stays, also quietly; a cell's question is refused while it is used.
    m_reports.Clear();
    EXPECT_FALSE(Table<CSortDBZeqGroupArray>().FindByID(1)->CanDelete(true));
    // Set in the store, which the refusal goes by; the loaded question itself is not touched.
    Execute("UPDATE tqZeq SET wSavedCountUsed = 2 WHERE ZeqID = 2");
    EXPECT_FALSE(zeqs.GetAt(1)->CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(),
              (std::vector<std::string>{"Default item cannot be deleted!",
                                        "Zeq 'Who earns: Persons x Money' cannot be deleted because it is used!"}));
}

// Only -1 means no parent; a group whose parent is missing is taken as a root, the last one attached winning,
// and a group with patterns cannot go even quietly.
TEST_P(ZeqTest, PatternGroupsWithoutAFoundParentAreRoots) {
    StorePattern();
    Execute("INSERT INTO tqZeqPatternGroup (ZeqPatternGroupID, Name, ShortName, ParentGroupID) "
            "VALUES (3, 'orphan', '-', 77)");
    Execute("INSERT INTO tqZeqPatternGroup (ZeqPatternGroupID, Name, ShortName, ParentGroupID) "
            "VALUES (4, 'alpha', '-', 1)");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    const CSortDBZeqPatternGroupArray& groups = Table<CSortDBZeqPatternGroupArray>();
    // Groups 1 and 3 both end without a found parent, and 3 is attached later. IsRootGroup still
    // denies it, since that asks for a parent ID of -1 and this one is 77.
    EXPECT_EQ(groups.GetRootGroup(), &PatternGroup(3));
    EXPECT_FALSE(PatternGroup(3).IsRootGroup());
    EXPECT_EQ(PatternGroup(3).GetLevel(), 0);
    EXPECT_EQ(PatternGroup(3).m_nParentGroupID, 77) << "not moved";

    CSortDBZeqPatternGroupLevelNameArray levels;
    // Added in falling ID order, so that the result shows the work of the sort.
    for (int i = groups.GetSize() - 1; i >= 0; --i) {
        levels.AddSorted(groups.GetAt(i));
    }
    std::vector<std::string> names;
    for (int i = 0; i < levels.GetSize(); ++i) {
        names.push_back(levels.GetAt(i)->m_strName);
    }
    // Sorted by level first and then by name without regard to case: "orphan" and the root are at
    // level 0, "alpha" and "Income" at level 1. With case, "Root" would come before "orphan".
    EXPECT_EQ(names, (std::vector<std::string>{"orphan", "Root ZEQ Pattern group", "alpha", "Income"}));

    m_reports.Clear();
    {
        // The inner block ends the quiet mode before the next group is asked.
        CAutoOnOff quiet(&g_bQuietMode);
        EXPECT_FALSE(PatternGroup(2).CanDelete(true));
    }
    EXPECT_TRUE(PatternGroup(4).CanDelete(true));
    EXPECT_EQ(m_reports.Log(), "Group of ZEQ Patterns cannot be deleted because it is not empty!\n");
}

// Tests written with TEST_P run only for the parameters they are given, here the metabase stores.
OV_METABASE_STORES(ZeqTest);

} // namespace
