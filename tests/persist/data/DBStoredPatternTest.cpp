/*
 * Checks stored patterns, which are small tables of frequencies with labelled rows and columns:
 * loading them with their cells, copying them and refusing their deletion. StoreSmokers writes one
 * pattern with six cells, and Cells turns the cells into text so that content and order are
 * compared together. A copy takes three steps: CreateCopy, DBInsert and CopyFrequenciesFrom. Some
 * tests change the store by SQL behind the loaded records, to show what is read from the store and
 * what happens when it refuses a row.
 */
#include "persist/data/DBStoredPattern.h"

#include "persist/data/DBUser.h"
#include "tests/persist/data/LoadedMetabase.h"

#include <string>
#include <vector>

namespace {

// A 2 x 3 pattern "Smokers" of the current user with the frequencies 1 to 6, row by row.
class StoredPatternsTest : public LoadedMetabaseTest {
protected:
    void StoreSmokers() {
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
        auto* pPattern = new CDBStoredPattern(CDBStoredPattern::NewID(), "Smokers", 2, 3);
        pPattern->m_strRowLabel = "Sex";
        pPattern->m_strColLabel = "Packs";
        // The names are separated by "|", two for the rows and three for the columns, matching the
        // 2 x 3 size.
        pPattern->m_strRowItemsNames = "male|female";
        pPattern->m_strColItemsNames = "0|1|2";
        pPattern->m_strNotice = "from a survey";
        // The pattern is stored before the frequencies that point to it.
        ASSERT_TRUE(pPattern->DBInsert());
        for (long nRow = 0; nRow < 2; ++nRow) {
            for (long nCol = 0; nCol < 3; ++nCol) {
                // The frequency counts the cells row by row: row 1, column 0 gives 1 * 3 + 0 + 1 =
                // 4.
                auto* pFrequency = new CDBStoredPatternFrequency(pPattern, nRow, nCol, nRow * 3 + nCol + 1);
                // A frequency has the ID -1 until it is inserted. In a fresh table the IDs then
                // run from 1 and so equal the frequencies.
                EXPECT_EQ(pFrequency->GetID(), -1);
                ASSERT_TRUE(pFrequency->DBInsert()) << m_reports.Log();
                EXPECT_EQ(pFrequency->GetID(), nRow * 3 + nCol + 1);
            }
        }
    }
    CDBStoredPattern& Pattern(long nID) { return *Table<CSortDBStoredPatternArray>().FindByID(nID); }
    // The cells as "row,col=frequency", in list order.
    static std::string Cells(const CDBStoredPattern& pattern) {
        std::string text;
        for (int i = 0; i < pattern.m_frequencies.GetSize(); ++i) {
            const CDBStoredPatternFrequency& cell = *pattern.m_frequencies.GetAt(i);
            text += std::to_string(cell.m_nRow) + "," + std::to_string(cell.m_nCol) + "=" +
                    std::to_string(cell.m_nFrequency) + " ";
        }
        return text;
    }
};

// The blank at the end belongs to the text, because Cells puts one after every cell.
constexpr const char* kSmokerCells = "0,0=1 0,1=2 0,2=3 1,0=4 1,1=5 1,2=6 ";

TEST_P(StoredPatternsTest, APatternLoadsWithItsCellsAndCountsItsUser) {
    StoreSmokers();
    // Pattern 9 does not exist. The load must keep this row as an invalid record, without a
    // message box and without adding it to another pattern.
    Execute("INSERT INTO tbStoredPatternFrequency (StoredPatternFrequencyID, StoredPatternID, Row, Col, Frequency) "
            "VALUES (7, 9, 0, 0, 1)");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_TRUE(m_reports.Boxes().empty()) << m_reports.Log();
    const CDBStoredPattern& pattern = Pattern(1);
    EXPECT_EQ(Cells(pattern), kSmokerCells);
    EXPECT_EQ(pattern.m_pUser, g_pCurrentUser);
    EXPECT_EQ(pattern.m_strRowItemsNames, "male|female");
    EXPECT_EQ(g_pCurrentUser->m_nSavedCountUsed, 1);
    const CDBStoredPatternFrequency& lost = *Table<CSortDBStoredPatternFrequencyArray>().FindByID(7);
    EXPECT_FALSE(lost.IsValid()) << "its pattern is missing";
}

// The copy belongs to the current user, whoever owned the source, and so the current user may delete it.
TEST_P(StoredPatternsTest, ACopyOfAnotherUsersPatternIsTheCurrentUsers) {
    StoreSmokers();
    // The pattern now has two reasons to be refused, a foreign owner and a use count of 3. The
    // single message below shows that the owner is checked first.
    Execute("UPDATE tbStoredPattern SET UserID = 1, wSavedCountUsed = 3");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBStoredPattern& source = Pattern(1);
    m_reports.Clear();
    EXPECT_FALSE(source.CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"You have no right to delete StoredPattern 'Smokers'!"});
    EXPECT_EQ(source.m_nSavedCountUsed, 3) << "refused before its use count is read";

    CDBStoredPattern* pCopy = source.CreateCopy();
    EXPECT_EQ(pCopy->GetID(), 2);
    EXPECT_EQ(pCopy->m_pUser, g_pCurrentUser);
    // The notice and the use count start afresh instead of being taken over as "from a survey" and
    // 3; the labels and item names are copied.
    EXPECT_EQ(pCopy->m_strNotice, "-");
    EXPECT_EQ(pCopy->m_nSavedCountUsed, 0);
    EXPECT_EQ(pCopy->m_strColLabel, "Packs");
    EXPECT_EQ(pCopy->m_strColItemsNames, "0|1|2");
    // The copy must be in the store before its frequencies, which refer to it.
    ASSERT_TRUE(pCopy->DBInsert());
    ASSERT_TRUE(pCopy->CopyFrequenciesFrom(source)) << m_reports.Log();
    EXPECT_EQ(Cells(*pCopy), kSmokerCells);
    EXPECT_TRUE(pCopy->CanDelete(true));

    // Only the stored count changes, while the object in memory was last seen with 0. The refusal
    // shows that CanDelete asks the store.
    Execute("UPDATE tbStoredPattern SET wSavedCountUsed = 1 WHERE StoredPatternID = 2");
    m_reports.Clear();
    EXPECT_FALSE(pCopy->CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(),
              std::vector<std::string>{"StoredPattern 'Smokers' cannot be deleted because it is used!"});
    EXPECT_TRUE(m_reports.Log().empty());
}

// A frequency that cannot be stored midway takes the ones stored before it back; the rows of others stay.
TEST_P(StoredPatternsTest, ACopyThatFailsMidwayLeavesNoFrequency) {
    StoreSmokers();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBStoredPattern* pCopy = Pattern(1).CreateCopy();
    ASSERT_TRUE(pCopy->DBInsert());
    // Another program has meanwhile stored the copy's cell 1,0, which a unique index allows only once.
    Execute("CREATE UNIQUE INDEX OneCell ON tbStoredPatternFrequency (StoredPatternID, Row, Col)");
    // The copy is pattern 2. Its cells 0,0 to 0,2 can be stored, then 1,0 collides with this row,
    // so three inserts have to be undone.
    Execute("INSERT INTO tbStoredPatternFrequency (StoredPatternFrequencyID, StoredPatternID, Row, Col, Frequency) "
            "VALUES (50, 2, 1, 0, 9)");
    m_reports.Clear();
    EXPECT_FALSE(pCopy->CopyFrequenciesFrom(Pattern(1)));
    EXPECT_EQ(Cells(*pCopy), "");
    EXPECT_EQ(Count(*m_pMetabase, "tbStoredPatternFrequency", "StoredPatternID = 2"), 1)
        << "only the other program's cell";
    // The one remaining row is identified by its ID, so the undo has not removed the other
    // program's cell in place of its own.
    EXPECT_EQ(Count(*m_pMetabase, "tbStoredPatternFrequency", "StoredPatternFrequencyID = 50"), 1);
    // Memory holds just the six cells of the source; row 50 was inserted by SQL and not loaded.
    EXPECT_EQ(Table<CSortDBStoredPatternFrequencyArray>().GetSize(), 6);
}

OV_METABASE_STORES(StoredPatternsTest);

} // namespace
