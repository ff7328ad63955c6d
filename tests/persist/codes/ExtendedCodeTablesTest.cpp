/*
 * Checks the code-table lookups that other code relies on: the ranges of cedent type IDs,
 * irregular rows, the finite infinity row, and the mapping from SQL types and column kinds to
 * value subtypes. Tests that need rows build their own LoadedMetabase, reach a table by name
 * through Array, and find rows in it by ID or by position. The FindDB functions do the same search
 * starting from the database object. The cedent predicates and the mapping functions take plain
 * numbers and need no loaded table.
 */
#include "persist/codes/CodeTableLookups.h"

#include "base/AutoGuards.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DBValue.h"
#include "persist/DatabaseMode.h"
#include "persist/codes/CodeTableCatalog.h"
#include "persist/codes/CodeTableSet.h"

#include "tests/persist/codes/LoadedCodeTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(CedentTypeTest, BooleanCedentsAndKLAttributesAreTold) {
    // The loop runs past both ranges on purpose: 9 lies between them and must satisfy neither
    // predicate, as must 0, 1 and 12 to 17.
    for (long id = 0; id <= 17; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CDBCedentType::IsBooleanCedentType(id), id >= 2 && id <= 8);
        EXPECT_EQ(CDBCedentType::IsKLAttributeCedentType(id), id == 10 || id == 11);
    }
    LoadedMetabase metabase;
    // The cast gives null both for a missing row and for a row of another class, so the assertion
    // below covers both.
    auto* pRow = dynamic_cast<CDBCedentType*>(metabase.Array("tsCedentType").FindByID(15));
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->m_strName, "MI Conditioned be");
}

// Rows kept exactly as the tables define them, quirks included, and sorted by ID whatever the order they
// were added in.
TEST(CodeTableRowsTest, QuirkyRowsAreKeptAsTheyAre) {
    LoadedMetabase metabase;
    const CSortDBCodeTableArray& columns = metabase.Array("tsAttributeSubType");
    std::vector<long> ids;
    for (int i = 0; i < columns.GetSize(); ++i) {
        ids.push_back(columns.GetRowAt(i)->GetID());
    }
    // Comparing the whole list checks the order and also catches a missing, extra or duplicate ID.
    EXPECT_EQ(ids, (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(metabase.Array("tsMissingsType").GetRowAt(2)->m_strNotice, "Pesimistic fill up of missing values");
    // GetRowAt takes a zero-based position in ID order, not an ID, and m_nOrd is independent of
    // both: the fourth row here has order number 20.
    EXPECT_EQ(metabase.Array("tsDataCharacterType").GetRowAt(3)->m_nOrd, 20);
    EXPECT_EQ(metabase.Array("tsCoefficientType").GetRowAt(9)->m_nOrd, 31);
    auto* pLeft = dynamic_cast<CDBBracketType*>(metabase.Array("tsBracketType").FindByID(1));
    ASSERT_NE(pLeft, nullptr);
    EXPECT_EQ(pLeft->m_strLeftBracket + pLeft->m_strRightBracket, "<>");
}

TEST(InfinityTypeTest, TheFiniteRowIsRememberedAndFoundFirst) {
    CDBObjectDatabase empty;
    CSortDBInfinityTypeArray unloaded;
    unloaded.SetDatabase(&empty);
    EXPECT_EQ(unloaded.GetFiniteRow(), nullptr);
    EXPECT_EQ(FindDBInfinityTypeInDatabase(1, &empty), nullptr);
    // A null database is accepted and means that no row is found.
    EXPECT_EQ(FindDBInfinityTypeInDatabase(1, nullptr), nullptr);

    LoadedMetabase metabase;
    auto& infinities = dynamic_cast<CSortDBInfinityTypeArray&>(metabase.Array("tsInfinityType"));
    ASSERT_NE(infinities.GetFiniteRow(), nullptr);
    EXPECT_EQ(infinities.GetFiniteRow()->GetID(), 1);
    // Pointers are compared, so the lookup must hand out the table's own row object and not an
    // equal copy.
    EXPECT_EQ(FindDBInfinityTypeInDatabase(1, &metabase.database), infinities.GetFiniteRow());
    EXPECT_EQ(FindDBInfinityTypeInDatabase(3, &metabase.database), infinities.FindByID(3));
    EXPECT_EQ(FindDBInfinityTypeInDatabase(4, &metabase.database), nullptr);
}

TEST(ValueSubTypeTest, SQLTypesAndColumnKindsMapToValueTypes) {
    struct Case {
        int code;
        long subType;
        bool known;
    };
    // An unknown code still writes String but returns false. So 1 and 92 both give String, and
    // only the return value tells a real match from the fallback.
    const Case sqlTypes[] = {
        {1, ValueSubType::String, true},   {-10, ValueSubType::String, true},  {4, ValueSubType::Integer, true},
        {-6, ValueSubType::Integer, true}, {-5, ValueSubType::Float, true},    {2, ValueSubType::Float, true},
        {-7, ValueSubType::Boolean, true}, {91, ValueSubType::DateTime, true}, {93, ValueSubType::DateTime, true},
        {9, ValueSubType::DateTime, true}, {11, ValueSubType::DateTime, true}, {92, ValueSubType::String, false},
        {10, ValueSubType::String, false}, {-2, ValueSubType::String, false},  {-150, ValueSubType::String, false},
    };
    for (const Case& c : sqlTypes) {
        SCOPED_TRACE(c.code);
        // No value type is expected to be -1, so an output left unwritten fails the comparison.
        long subType = -1;
        EXPECT_EQ(ValueSubTypeFromSQLType(subType, c.code), c.known);
        EXPECT_EQ(subType, c.subType);
    }
    const Case columnKinds[] = {
        {kDBKindBoolean, ValueSubType::Boolean, true},
        {2, ValueSubType::Integer, true},
        {3, ValueSubType::Integer, true},
        {kDBKindInteger, ValueSubType::Integer, true},
        {5, ValueSubType::Float, true},
        {kDBKindDouble, ValueSubType::Float, true},
        {kDBKindDate, ValueSubType::DateTime, true},
        {kDBKindDateTime, ValueSubType::DateTime, true},
        {kDBKindText, ValueSubType::String, true},
        {kDBKindMemo, ValueSubType::String, false},
    };
    for (const Case& c : columnKinds) {
        SCOPED_TRACE(c.code);
        long subType = -1;
        EXPECT_EQ(ValueSubTypeFromColumnKind(subType, c.code), c.known);
        EXPECT_EQ(subType, c.subType);
    }
}

TEST(ValueSubTypeTest, EachRowKnowsItsFetchTypeAndColumnKind) {
    LoadedMetabase metabase;
    struct Case {
        long id;
        int sqlCType;
        int columnKind;
        bool cardinal;
    };
    // Integer and Boolean are fetched with the same C type, -16, so the fetch type alone cannot
    // identify a row; the column kind and the cardinal flag tell them apart.
    const Case cases[] = {
        {ValueSubType::Integer, -16, kDBKindInteger, true},  {ValueSubType::Float, 8, kDBKindDouble, true},
        {ValueSubType::String, 1, kDBKindText, false},       {ValueSubType::Boolean, -16, kDBKindBoolean, false},
        {ValueSubType::DateTime, 11, kDBKindDateTime, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CDBValueSubType* pRow = FindDBValueSubTypeInDatabase(c.id, &metabase.database);
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pRow->GetSQLCType(), c.sqlCType);
        EXPECT_EQ(pRow->GetColumnKind(), c.columnKind);
        EXPECT_EQ(pRow->m_bCardinal, c.cardinal);
    }
}

} // namespace
