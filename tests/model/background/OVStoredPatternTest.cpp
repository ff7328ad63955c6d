/*
 * Checks that a pattern's table of frequencies survives storing, loading, cloning and deleting,
 * and that a refused cell leaves neither half a pattern stored nor half a pattern deleted. The
 * tests insert through the model, count rows in the store, then reload and compare the rebuilt
 * table with the rounded cells. The failure tests install a trigger first, so that the store
 * itself breaks the operation partway. Pointers into the model are looked up again after a reload.
 */
#include "model/background/OVStoredPattern.h"

#include "model/OVUser.h"
#include "persist/data/DBStoredPattern.h"
#include "persist/data/DBUser.h"
#include "tests/model/TaskModel.h"

#include <string>
#include <vector>

namespace {

// A 2 x 3 table whose cells hold halves, which the store keeps as whole frequencies.
CKLCetnost HalvesTable() {
    // The cells tell rounding rules apart: 2.5 becomes 3 and 0.5 becomes 1, where rounding halves
    // to even would give 2 and 0, and cutting off the fraction would give 2 and 0 as well. The 0.4
    // shows that smaller fractions still go to 0.
    CKLCetnost table(2, 3);
    const double cells[2][3] = {{2.5, -2.5, 0.4}, {7, 1.5, 0.5}};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
            table.SetAt(i, j, cells[i][j]);
        }
    }
    return table;
}

// The cells as the table holds them, row by row.
std::vector<double> Cells(const CKLCetnost& table) {
    std::vector<double> cells;
    for (int i = 0; i < table.GetRowCount(); ++i) {
        for (int j = 0; j < table.GetColCount(); ++j) {
            cells.push_back(table.GetAt(i, j));
        }
    }
    return cells;
}

// HalvesTable after storing, in the row-by-row order of Cells: 2.5, -2.5, 0.4 give 3, -3, 0 and 7,
// 1.5, 0.5 give 7, 2, 1.
const std::vector<double> kStoredHalves{3, -3, 0, 7, 2, 1};

class OVStoredPatternTest : public TaskModelTest {
protected:
    COVStoredPattern* InsertHalves(const std::string& strName = "Halves") {
        auto* pPattern = InsertOrFree(new COVStoredPattern(strName, HalvesTable()));
        // A failed expectation does not end the test, so a caller that uses the pointer must still
        // assert that it is not null.
        EXPECT_NE(pPattern, nullptr) << m_reports.Log();
        return pPattern;
    }
    static COVStoredPattern* Loaded(const std::string& strName) {
        return static_cast<COVStoredPattern*>(g_OVMetabase.GetStoredPatterns().FindName(strName));
    }
    // The store refuses the statement (INSERT or DELETE) on the cell rows of the second row.
    void RefuseCells(const std::string& strStatement) {
        if (IsPostgreSql()) {
            // NEW is null on DELETE and OLD is null on INSERT, so COALESCE lets one function serve
            // both. The returned row must not be null, or PostgreSQL would silently skip the
            // statement for that row instead of carrying it out.
            Run(GetMainMetabase(), "CREATE OR REPLACE FUNCTION refuse_cell() RETURNS trigger AS $$ BEGIN IF "
                                   "COALESCE(NEW.row, OLD.row) = 1 THEN RAISE EXCEPTION 'refused'; END IF; RETURN "
                                   "COALESCE(NEW, OLD); END $$ LANGUAGE plpgsql");
            Run(GetMainMetabase(), "CREATE TRIGGER refuse_cell BEFORE " + strStatement +
                                       " ON tbStoredPatternFrequency FOR EACH ROW EXECUTE FUNCTION refuse_cell()");
        } else {
            // SQLite offers only NEW to an INSERT trigger and only OLD to a DELETE trigger, so the
            // name has to be chosen while the text is built.
            const char* pszRow = strStatement == "INSERT" ? "NEW.Row" : "OLD.Row";
            Run(GetMainMetabase(), "CREATE TRIGGER refuse_cell BEFORE " + strStatement +
                                       " ON tbStoredPatternFrequency WHEN " + pszRow +
                                       " = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        // Whatever the log holds afterwards comes from the refused operation, not from this setup.
        m_reports.Clear();
    }
    // Without a condition the cells of all patterns are counted together.
    long StoredCells(const std::string& strCondition = {}) {
        return Count(GetMainMetabase(), "tbStoredPatternFrequency", strCondition);
    }
};

TEST_P(OVStoredPatternTest, APatternIsStoredCellByCellAndLoadsBackAsItsTable) {
    COVStoredPattern* pPattern = InsertHalves();
    ASSERT_NE(pPattern, nullptr);
    EXPECT_TRUE(pPattern->IsValid());
    EXPECT_EQ(pPattern->GetOwner()->GetRecord(), g_pCurrentUser);
    // Starts with AND because it is appended to a condition on the cell.
    const std::string strPattern = " AND StoredPatternID = " + std::to_string(pPattern->GetID());
    EXPECT_EQ(StoredCells("Row = 1 AND Col = 2 AND Frequency = 1" + strPattern), 1) << "0.5 rounds away from 0";
    EXPECT_EQ(StoredCells("Row = 0 AND Col = 1 AND Frequency = -3" + strPattern), 1);
    EXPECT_EQ(StoredCells(), 6);

    ASSERT_TRUE(Reload()) << m_reports.Log();
    ASSERT_EQ(g_OVMetabase.GetStoredPatterns().GetSize(), 1);
    // The lower-case name also checks that the lookup ignores case.
    const COVStoredPattern* pLoaded = Loaded("halves");
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->GetOwner(), g_OVMetabase.GetUsers().FindID(static_cast<int>(g_pCurrentUser->GetID())));
    EXPECT_EQ(pLoaded->GetTable().GetRowCount(), 2);
    EXPECT_EQ(Cells(pLoaded->GetTable()), kStoredHalves);
}

TEST_P(OVStoredPatternTest, APatternWithoutRowsOrColumnsStoresNoCellAndLoadsEmpty) {
    for (const auto& [nRows, nCols] : {std::pair{0, 3}, std::pair{2, 0}}) {
        ASSERT_NE(InsertOrFree(new COVStoredPattern("Empty" + std::to_string(nRows), CKLCetnost(nRows, nCols))),
                  nullptr)
            << m_reports.Log();
    }
    EXPECT_EQ(StoredCells(), 0);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    for (const char* pszName : {"Empty0", "Empty2"}) {
        SCOPED_TRACE(pszName);
        ASSERT_NE(Loaded(pszName), nullptr);
        EXPECT_TRUE(Cells(Loaded(pszName)->GetTable()).empty());
        // Neither shape comes back: 0 x 3 and 2 x 0 both load with a row count of -1, which Cells
        // turns into an empty list.
        EXPECT_EQ(Loaded(pszName)->GetTable().GetRowCount(), -1) << "not sized at all";
    }
}

TEST_P(OVStoredPatternTest, AClonedPatternIsStoredWithItsCellsAndOutlivesItsSource) {
    InsertHalves();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVStoredPattern* pSource = Loaded("Halves");
    ASSERT_NE(pSource, nullptr);
    pSource->GetRecord()->m_strRowLabel = "Sex";
    pSource->SetNote("from a survey");
    ASSERT_TRUE(pSource->Update()) << m_reports.Log();

    COVStoredPattern* pClone = pSource->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    EXPECT_NE(pClone->GetID(), pSource->GetID());
    EXPECT_EQ(pClone->GetName(), "Halves");
    EXPECT_EQ(pClone->GetRecord()->m_strRowLabel, "Sex");
    // Unlike the row label, the note is not copied; the clone starts with the default one.
    EXPECT_EQ(pClone->GetNote(), "-");
    EXPECT_EQ(Cells(pClone->GetTable()), kStoredHalves);
    EXPECT_EQ(StoredCells(), 12);
    // Kept as a number because the reload below replaces the loaded objects.
    const int nCloneID = pClone->GetID();

    ASSERT_TRUE(pSource->CanDelete(false));
    ASSERT_TRUE(pSource->Delete()) << m_reports.Log();
    // Delete removes the stored rows but leaves the object to the caller, who must free it.
    delete pSource;
    EXPECT_EQ(StoredCells(), 6);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    ASSERT_EQ(g_OVMetabase.GetStoredPatterns().GetSize(), 1);
    EXPECT_EQ(g_OVMetabase.GetStoredPatterns().GetAt(0)->GetID(), nCloneID);
    EXPECT_EQ(Cells(g_OVMetabase.GetStoredPatterns().GetAt(0)->GetTable()), kStoredHalves);
}

// A store that refuses one cell keeps nothing of the pattern: a pattern missing a cell would compare as if the
// cell were 0.
TEST_P(OVStoredPatternTest, APatternWhoseCellIsRefusedLeavesNothingStored) {
    RefuseCells("INSERT");
    EXPECT_EQ(InsertOrFree(new COVStoredPattern("Halves", HalvesTable())), nullptr);
    EXPECT_EQ(g_OVMetabase.GetStoredPatterns().GetSize(), 0);
    EXPECT_EQ(Count(GetMainMetabase(), "tbStoredPattern"), 0);
    EXPECT_EQ(StoredCells(), 0);
    // The record arrays in memory must be as empty as the tables in the store, or the two would
    // disagree until the next reload.
    EXPECT_EQ(GetMainMetabase().GetTable<CSortDBStoredPatternArray>()->GetSize(), 0);
    EXPECT_EQ(GetMainMetabase().GetTable<CSortDBStoredPatternFrequencyArray>()->GetSize(), 0);
    EXPECT_FALSE(m_reports.Log().empty()) << "the refusal is reported";
}

TEST_P(OVStoredPatternTest, APatternWhoseCellCannotBeDeletedStaysWhole) {
    COVStoredPattern* pPattern = InsertHalves();
    ASSERT_NE(pPattern, nullptr);
    RefuseCells("DELETE");
    EXPECT_FALSE(pPattern->Delete());
    EXPECT_TRUE(pPattern->IsValid());
    // The trigger refuses only the three cells of the second row, so a count of 6 shows that the
    // first row's cells were not lost either.
    EXPECT_EQ(pPattern->GetRecord()->m_frequencies.GetSize(), 6);
    EXPECT_EQ(StoredCells(), 6);
    EXPECT_EQ(Count(GetMainMetabase(), "tbStoredPattern"), 1);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    ASSERT_NE(Loaded("Halves"), nullptr);
    EXPECT_EQ(Cells(Loaded("Halves")->GetTable()), kStoredHalves);
}

OV_METABASE_STORES(OVStoredPatternTest);

} // namespace
