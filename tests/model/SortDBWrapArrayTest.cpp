/*
 * Checks the sorted arrays of wrapped records: unique names, the search by name and the search by
 * identifier. Add() makes a record and its wrapper, keeps both in the fixture and enters the
 * wrapper in the name-sorted array. The last test enters the same wrappers in a second array
 * sorted by identifier.
 */
#include "model/SortDBWrapArray.h"

#include "model/DBWrap.h"
#include "persist/DBObjectName.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Named objects over records the fixture owns, in one name-sorted array.
class SortDBWrapArrayTest : public ::testing::Test {
protected:
    // The wrappers belong to m_objects; an owning array would delete them a second time.
    SortDBWrapArrayTest() { m_names.SetOwning(false); }

    // The record is made first because the wrapper points to it. Both live on the heap, so the
    // returned pointer stays good when the vectors grow.
    CDBWrapName* Add(long nID, const std::string& strName) {
        m_records.push_back(std::make_unique<CDBObjectName>(nID, strName));
        m_objects.push_back(std::make_unique<CDBWrapName>(m_records.back().get()));
        m_names.AddSorted(m_objects.back().get());
        return m_objects.back().get();
    }

    // Members are destroyed from the last to the first: the array goes before the wrappers and the
    // wrappers before the records they point to.
    std::vector<std::unique_ptr<CDBObjectName>> m_records;
    std::vector<std::unique_ptr<CDBWrapName>> m_objects;
    CSortDBWrapNameArray m_names;
};

TEST_F(SortDBWrapArrayTest, MakeUniqueNameCountsOnFromTheFirstFreeNumber) {
    for (const char* taken : {"Task", "Task (01)", "Task (09)", "task (10)", "Table (03)", "Ab(1)"}) {
        Add(static_cast<long>(m_objects.size()) + 1, taken);
    }
    const struct {
        const char* name;
        const char* unique;
    } cases[] = {
        {"Free", "Free"},             // not taken
        {"TASK", "TASK (02)"},        // taken without regard to case; 01 is taken too
        {"Task (09)", "Task (11)"},   // 10 is taken in another case
        {"Table (03)", "Table (04)"}, // counts on from its own counter
        {"Ab(1)", "Ab(1) (01)"},      // too short for a counter of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_names.MakeUniqueName(c.name), c.unique);
    }
}

TEST_F(SortDBWrapArrayTest, NameSearchFindsTheFirstOfEqualNamesAndIDSearchIsLinear) {
    CDBWrapName* pSecond = Add(5, "beta");
    CDBWrapName* pFirst = Add(3, "Beta");
    Add(9, "alpha");
    int nIndex = -1;
    ASSERT_TRUE(m_names.FindNamePos("BETA", nIndex));
    EXPECT_EQ(m_names.GetNameAt(nIndex), pFirst);
    // The names sort as alpha, Beta, beta. "b" is no full match, and the index comes back as 1,
    // the place after alpha where it would go.
    EXPECT_FALSE(m_names.FindNamePos("b", nIndex));
    EXPECT_EQ(nIndex, 1);
    EXPECT_EQ(m_names.FindID(5), pSecond);
    EXPECT_EQ(m_names.FindID(4), nullptr);
    EXPECT_EQ(JoinObjectIDs(m_names, ','), "9,3,5");
}

TEST_F(SortDBWrapArrayTest, IDArrayBisectsByIdentifier) {
    CSortDBWrapArray byID;
    byID.SetOwning(false);
    for (long nID : {7L, 2L, 4L}) {
        byID.AddSorted(Add(nID, "x" + std::to_string(nID)));
    }
    // The identifiers stand as 2, 4, 7, so 4 is at index 1 and the missing 5 would go in at index
    // 2.
    int nIndex = -1;
    EXPECT_TRUE(byID.FindIDPos(4, nIndex));
    EXPECT_EQ(nIndex, 1);
    EXPECT_FALSE(byID.FindIDPos(5, nIndex));
    EXPECT_EQ(nIndex, 2);
    EXPECT_EQ(FindDefaultObject(byID), nullptr);
    EXPECT_EQ(byID.FindID(7)->GetID(), 7);
}

} // namespace
