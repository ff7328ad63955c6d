/*
 * Pins the built-in code tables to literal expectations: their order, type codes, names, holders,
 * load order, lookups, rows and selected texts. The tests read constant catalogue data and share
 * no changing state, so they need no database and can run in any order. Table and Row fetch one
 * entry and throw when it is absent, while the other helpers reduce tables or rows to plain lists
 * of names or IDs that GoogleTest can print when they differ. A change to the catalogue's tables,
 * row order or sort values therefore usually needs a matching change in the lists here.
 */
#include "persist/codes/CodeTableCatalog.h"

#include "base/Texts.h"
#include "persist/codes/CodeRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Throwing on an unknown name lets callers use the result without a null check. GoogleTest reports
// the exception as a failure of the running test, with the table name as its message.
const CodeTableDef& Table(std::string_view tableName) {
    const CodeTableDef* table = FindCodeTable(tableName);
    if (table == nullptr) {
        throw std::out_of_range(std::string(tableName));
    }
    return *table;
}

// Searches row by row because the position says nothing about the ID: tsAttributeSubType lists 1,
// 2, 7, 8, 3, 4, 5, 6. An absent ID throws with both parts in the message, such as "tsBoolType 9".
const CodeRowDef& Row(std::string_view tableName, std::int32_t id) {
    for (const CodeRowDef& row : Table(tableName).rows) {
        if (row.id == id) {
            return row;
        }
    }
    throw std::out_of_range(std::string(tableName) + " " + std::to_string(id));
}

std::vector<std::int32_t> IDsInListOrder(std::span<const CodeRowDef> rows) {
    std::vector<std::int32_t> ids;
    for (const CodeRowDef& row : rows) {
        ids.push_back(row.id);
    }
    return ids;
}

// Sorts a copy, since the catalogue's rows are constant and their listed order is checked
// separately.
std::vector<std::int32_t> IDsByOrd(std::span<const CodeRowDef> rows) {
    std::vector<CodeRowDef> sorted(rows.begin(), rows.end());
    // The stable sort leaves rows of equal ord in their listed order, so the result is the same on
    // every standard library.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CodeRowDef& a, const CodeRowDef& b) { return a.ord < b.ord; });
    return IDsInListOrder(sorted);
}

std::vector<std::string> NamesOf(std::span<const CodeTableDef* const> tables) {
    std::vector<std::string> names;
    for (const CodeTableDef* table : tables) {
        // A null entry becomes a visible placeholder, so a hole in an order list shows as a
        // difference at its position instead of crashing the test.
        names.push_back(table != nullptr ? table->tableName : "(missing)");
    }
    return names;
}

// Takes a plain function pointer, so a lambda passed here must capture nothing. Names come back in
// catalogue order, which the expected lists must follow.
std::vector<std::string> NamesWhere(bool (*predicate)(const CodeTableDef&)) {
    std::vector<std::string> names;
    for (const CodeTableDef& table : CodeTableCatalog()) {
        if (predicate(table)) {
            names.push_back(table.tableName);
        }
    }
    return names;
}

// The catalogue as documented: type code, table and the count of built-in rows a loaded table must hold.
struct CatalogueEntry {
    std::int32_t typeCode;
    const char* tableName;
    std::size_t builtInRows;
};

// Compared with the catalogue position by position, so a new table has to be entered at the same
// place in both. The codes ascend but have gaps: 119 is not used, and the numbering jumps from 157
// to 1000 and from 1006 to 1050.
constexpr CatalogueEntry kExpectedCatalogue[] = {
    {100, "tsAttributeSubType", 8},
    {101, "tsBoolType", 3},
    {102, "tsBracketType", 2},
    {103, "tsCategorySubType", 3},
    {104, "tsCedentType", 16},
    {105, "tsCoefficientType", 10},
    {106, "tsCompareType", 6},
    {107, "tsGaceType", 3},
    {108, "tsInfinityType", 3},
    {109, "tsIntervalValueType", 6},
    {110, "tsLiteralType", 2},
    {111, "tsMissingsType", 4},
    {112, "tsQuantifierType", 41},
    {113, "tsTaskSubType", 13},
    {114, "tsValueSubType", 5},
    {115, "tsTestingType", 3},
    {116, "tsDatePartSubType", 13},
    {117, "tsMatrixSubType", 2},
    {118, "tsDataCharacterType", 4},
    {120, "tsCFQuantifierType", 23},
    {121, "tsCFQuantifierValueType", 4},
    {122, "tsCFQuantifierStepCountType", 3},
    {123, "tsCFQuantifierStepSizeType", 5},
    {124, "tsKLQuantifierType", 19},
    {125, "tsKLQuantifierValueType", 4},
    {126, "tsDKQuantifierType", 16},
    {127, "tsDKQuantifierValueType", 4},
    {128, "tsSDQuantifierSourceType", 8},
    {129, "tsDFQuantifierType", 29},
    {130, "tsDFQuantifierValueType", 4},
    {131, "tsDCQuantifierType", 18},
    {132, "tsDCQuantifierValueType", 4},
    {133, "tsDCQuantifierStepCountType", 3},
    {134, "tsDCQuantifierStepSizeType", 5},
    {135, "tsBoolOpType", 2},
    {136, "tsAFQuantifierType", 29},
    {137, "tsAFQuantifierValueType", 4},
    {138, "tsActionType", 3},
    {139, "tsActionStateType", 3},
    {140, "tsACQuantifierSourceType", 8},
    {141, "tsFTQuantifierValueType", 4},
    {142, "tsCFQuantifierHistogramValueType", 3},
    {143, "tsCTCaseType", 2},
    {144, "tsCTCharibType", 3},
    {145, "tsCTAssignType", 4},
    {146, "tsCTDistributionType", 3},
    {147, "tsCTDiversityType", 2},
    {148, "tsMCAlgorithmType", 3},
    {149, "tsMCDistanceType", 6},
    {150, "tsMCCenterType", 2},
    {151, "tsAggregateType", 5},
    {152, "tsQuantityBinarizeType", 3},
    {153, "tsSDConstructionType", 3},
    {154, "tsKLQuantifierKLTableValueType", 4},
    {155, "tsMCLinkageType", 3},
    {156, "tsGeoColumnSubType", 5},
    {157, "tsGeoDistanceType", 4},
    {1000, "tsMecatType", 3},
    {1001, "tsMelevType", 3},
    {1002, "tsMutualDepType", 12},
    {1003, "tsMetribValueType", 4},
    {1004, "tsMetribVariabilityType", 2},
    {1005, "tsMutualDepScopeType", 4},
    {1006, "tsMutualDepValidityType", 4},
    {1050, "tsZeqTaskType", 6},
    {1051, "tsZeqMapType", 7},
    {1052, "tsZeqPatternGridFlagType", 5},
};

TEST(CodeTableCatalogTest, EveryTableHasItsTypeCodeAndBuiltInRowCount) {
    std::span<const CodeTableDef> catalogue = CodeTableCatalog();
    // The loop indexes both lists with one counter, so unequal sizes must end the test here; a
    // longer catalogue would otherwise read past the end of the expected entries.
    ASSERT_EQ(catalogue.size(), std::size(kExpectedCatalogue));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const CatalogueEntry& expected = kExpectedCatalogue[i];
        SCOPED_TRACE(expected.tableName);
        EXPECT_EQ(catalogue[i].typeCode, expected.typeCode);
        EXPECT_STREQ(catalogue[i].tableName, expected.tableName);
        EXPECT_EQ(catalogue[i].rows.size(), expected.builtInRows);
    }
}

TEST(CodeTableCatalogTest, NamesCodesAndRowIDsAreUnique) {
    std::set<std::int32_t> typeCodes;
    std::set<std::string> tableNames;
    std::set<std::string> exportNames;
    for (const CodeTableDef& table : CodeTableCatalog()) {
        SCOPED_TRACE(table.tableName);
        // insert reports false in second when the value was already in the set, which is how a
        // duplicate is caught.
        EXPECT_TRUE(typeCodes.insert(table.typeCode).second);
        EXPECT_TRUE(tableNames.insert(table.tableName).second);
        // The databases keep their code-table lists sorted by export name without regard to case.
        EXPECT_TRUE(exportNames.insert(ToLowerAscii(table.exportName)).second);
        // The ID column is the table name without its two-letter prefix and with ID appended:
        // tsBoolType gives BoolTypeID.
        EXPECT_EQ(table.idColumn, std::string(table.tableName + 2) + "ID");
        EXPECT_EQ(std::string(table.rowClass).substr(0, 3), "CDB");

        // Starts afresh for each table because row IDs need to be unique only within their own
        // table.
        std::set<std::int32_t> ids;
        for (const CodeRowDef& row : table.rows) {
            SCOPED_TRACE(row.id);
            EXPECT_GT(row.id, 0);
            EXPECT_TRUE(ids.insert(row.id).second);
            for (const char* text : {row.keyName, row.name, row.shortName, row.notice}) {
                // Checked apart from the empty text because EXPECT_STRNE counts a null pointer as
                // different from "" and would let it pass.
                ASSERT_NE(text, nullptr);
                EXPECT_STRNE(text, "");
            }
        }
    }
}

TEST(CodeTableCatalogTest, FindsTablesByTypeCodeAndByName) {
    for (const CodeTableDef& table : CodeTableCatalog()) {
        SCOPED_TRACE(table.tableName);
        // Compares addresses, so the lookup must return the catalogue's own entry and not an equal
        // copy. The loop variable has to stay a reference for this to hold.
        EXPECT_EQ(FindCodeTable(table.typeCode), &table);
        EXPECT_EQ(FindCodeTable(table.tableName), &table);
    }
    // 119 is the gap between 118 and 120, so a lookup that computed a position from the code
    // instead of matching it would wrongly find a neighbour. 0 and 99999 lie below and above the
    // codes in use.
    EXPECT_EQ(FindCodeTable(119), nullptr);
    EXPECT_EQ(FindCodeTable(0), nullptr);
    EXPECT_EQ(FindCodeTable(99999), nullptr);
    // Neither the export name nor another letter case names a table.
    EXPECT_EQ(FindCodeTable("DataColumnSubType"), nullptr);
    EXPECT_EQ(FindCodeTable("tscomparetype"), nullptr);
    EXPECT_EQ(FindCodeTable(""), nullptr);
}

// The three groups add up to the whole catalogue: 51 + 12 + 4 = 67 tables, the number of entries
// in kExpectedCatalogue.
TEST(CodeTableCatalogTest, HoldersSplitTheTablesFiftyOneTwelveAndFour) {
    auto isMetabase = [](const CodeTableDef& table) { return table.holder == CodeTableHolder::Metabase; };
    auto isShared = [](const CodeTableDef& table) { return table.holder == CodeTableHolder::EveryDatabase; };
    auto isKnowledgebase = [](const CodeTableDef& table) { return table.holder == CodeTableHolder::Knowledgebase; };
    EXPECT_EQ(NamesWhere(isMetabase).size(), 51u);
    EXPECT_EQ(NamesWhere(isKnowledgebase),
              (std::vector<std::string>{"tsMecatType", "tsMelevType", "tsMetribValueType", "tsMetribVariabilityType"}));

    // The initialisation order is a list of its own and not the catalogue order: tsQuantifierType,
    // code 112, comes after tsValueSubType, code 114. Its exact sequence is therefore checked
    // before anything is sorted.
    std::vector<std::string> shared = NamesOf(SharedCodeTableInitOrder());
    EXPECT_EQ(shared, (std::vector<std::string>{"tsBracketType", "tsCategorySubType", "tsCoefficientType",
                                                "tsInfinityType", "tsIntervalValueType", "tsValueSubType",
                                                "tsQuantifierType", "tsMutualDepType", "tsMutualDepScopeType",
                                                "tsMutualDepValidityType", "tsZeqTaskType", "tsZeqMapType"}));
    std::vector<std::string> sharedByHolder = NamesWhere(isShared);
    // With the sequence already checked, both lists are sorted so that only their membership
    // counts. This catches a table marked as shared but left out of the initialisation order, and
    // the reverse.
    std::sort(shared.begin(), shared.end());
    std::sort(sharedByHolder.begin(), sharedByHolder.end());
    EXPECT_EQ(shared, sharedByHolder);
}

TEST(CodeTableCatalogTest, BaseDataLoadReadsEveryMetabaseTableOnceWithTheModuleTablesLast) {
    std::span<const CodeTableDef* const> order = CodeTableBaseDataLoadOrder();
    // 63 is the 51 metabase tables plus the 12 shared ones. Together with the checks below for
    // repeats and for knowledge-base tables, the count proves that no table is left out.
    ASSERT_EQ(order.size(), 63u);
    std::set<const CodeTableDef*> seen;
    CodeTableLoad previous = CodeTableLoad::Always;
    for (const CodeTableDef* table : order) {
        // Has to come before the trace, which already reads the table's name.
        ASSERT_NE(table, nullptr);
        SCOPED_TRACE(table->tableName);
        EXPECT_TRUE(seen.insert(table).second);
        EXPECT_NE(table->holder, CodeTableHolder::Knowledgebase);
        EXPECT_NE(table->load, CodeTableLoad::Never);
        // The load kinds may only stay equal or rise along the list, which keeps tables that
        // depend on a module behind those that are always read. The comparison uses the
        // enumerators' numeric values, so reordering CodeTableLoad changes what this checks.
        EXPECT_GE(static_cast<int>(table->load), static_cast<int>(previous));
        previous = table->load;
    }
    EXPECT_EQ(NamesOf(order.first(3)),
              (std::vector<std::string>{"tsACQuantifierSourceType", "tsActionType", "tsActionStateType"}));
    EXPECT_EQ(NamesOf(order.last(9)),
              (std::vector<std::string>{"tsMCAlgorithmType", "tsMCDistanceType", "tsMCCenterType", "tsMCLinkageType",
                                        "tsCTCaseType", "tsCTAssignType", "tsCTCharibType", "tsCTDistributionType",
                                        "tsCTDiversityType"}));
    for (const CodeTableDef& table : CodeTableCatalog()) {
        SCOPED_TRACE(table.tableName);
        // Comparing the two conditions for equality tests both directions: a knowledge-base table
        // is never loaded here, and a table that is never loaded belongs to the knowledge base.
        EXPECT_EQ(table.load == CodeTableLoad::Never, table.holder == CodeTableHolder::Knowledgebase);
    }
}

TEST(CodeTableCatalogTest, ExportNamesDropThePrefixExceptForSixTables) {
    struct Case {
        const char* tableName;
        const char* exportName;
    };
    // The first six are the exceptions. The last three follow the rule, among them
    // tsFTQuantifierValueType, whose FT is part of the table name, whereas tsQuantifierType gains
    // its FT only on export.
    const Case cases[] = {
        {"tsQuantifierType", "FTQuantifierType"},
        {"tsMatrixSubType", "DataTableSubType"},
        {"tsAttributeSubType", "DataColumnSubType"},
        {"tsMutualDepType", "MutualInfluenceType"},
        {"tsMutualDepScopeType", "MutualInfluenceScopeType"},
        {"tsMutualDepValidityType", "MutualInfluenceValidityType"},
        {"tsFTQuantifierValueType", "FTQuantifierValueType"},
        {"tsCompareType", "CompareType"},
        {"tsZeqPatternGridFlagType", "ZeqPatternGridFlagType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tableName);
        EXPECT_STREQ(Table(c.tableName).exportName, c.exportName);
    }
    int renamed = 0;
    for (const CodeTableDef& table : CodeTableCatalog()) {
        // Adds one for each export name that differs from the table name without its prefix.
        // CompareType matches tsCompareType and adds nothing; DataTableSubType differs from
        // MatrixSubType and adds one. The count reveals a seventh exception that the cases above
        // would miss.
        renamed += std::string(table.exportName) != table.tableName + 2;
    }
    EXPECT_EQ(renamed, 6);
}

TEST(CodeTableCatalogTest, LookupsByIdentifier) {
    // The lookups are bit flags, and a table can carry several: tsBracketType appears in both the
    // database list and the main-metabase list below. Each predicate masks out its own bit and
    // ignores the others.
    auto inCurrent = [](const CodeTableDef& table) {
        return (table.lookups & CodeTableLookup::InCurrentMetabase) != 0;
    };
    auto inDatabase = [](const CodeTableDef& table) { return (table.lookups & CodeTableLookup::InDatabase) != 0; };
    auto inMain = [](const CodeTableDef& table) { return (table.lookups & CodeTableLookup::InMainMetabase) != 0; };

    // Every table of the metabase alone but two; no shared or knowledge-base table.
    std::vector<std::string> current = NamesWhere(inCurrent);
    // 49 is the 51 metabase tables less the two named below. The count, the holder check and the
    // two exclusions together fix the exact set without listing 49 names.
    EXPECT_EQ(current.size(), 49u);
    for (const std::string& name : current) {
        EXPECT_EQ(Table(name).holder, CodeTableHolder::Metabase) << name;
    }
    EXPECT_FALSE(inCurrent(Table("tsAggregateType")));
    EXPECT_FALSE(inCurrent(Table("tsZeqPatternGridFlagType")));

    EXPECT_EQ(NamesWhere(inDatabase), (std::vector<std::string>{"tsBracketType", "tsCategorySubType", "tsInfinityType",
                                                                "tsQuantifierType", "tsValueSubType", "tsZeqMapType"}));
    EXPECT_EQ(NamesWhere(inMain),
              (std::vector<std::string>{"tsBracketType", "tsCoefficientType", "tsQuantifierType", "tsValueSubType",
                                        "tsMutualDepType", "tsMutualDepScopeType", "tsMutualDepValidityType"}));
}

TEST(CodeTableCatalogTest, RowsAreAddedInTheirListedOrder) {
    struct Case {
        const char* tableName;
        std::vector<std::int32_t> ids;
    };
    // These tables are listed out of ID order, so sorting their rows by ID would break the test.
    // tsQuantifierType places 40 between 14 and 15, and its 41 rows reach ID 42 because 13 is not
    // used.
    const Case cases[] = {
        {"tsQuantifierType", {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 40, 15, 16, 32, 31, 17, 18, 19,
                              20, 21, 22, 23, 24, 25, 26, 27, 41, 42, 28, 29, 30, 33, 34, 35, 36, 37, 38, 39}},
        {"tsAttributeSubType", {1, 2, 7, 8, 3, 4, 5, 6}},
        {"tsFTQuantifierValueType", {4, 1, 2, 3}},
        {"tsKLQuantifierType", {1, 2, 3, 4, 5, 16, 14, 7, 6, 10, 11, 13, 15, 9, 8, 12, 17, 18, 19}},
        {"tsDKQuantifierType", {1, 4, 5, 6, 7, 16, 14, 8, 11, 12, 13, 15, 9, 10, 3, 2}},
        {"tsAFQuantifierType",
         {1, 2, 3, 4, 28, 5, 6, 29, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tableName);
        EXPECT_EQ(IDsInListOrder(Table(c.tableName).rows), c.ids);
    }
}

TEST(CodeTableCatalogTest, DisplayOrderFollowsOrdNotIdentifiers) {
    struct Case {
        const char* tableName;
        std::vector<std::int32_t> idsByOrd;
    };
    // The order by ord can differ from both the IDs and the listed order. tsKLQuantifierType lists
    // 10, 11, 13 but displays 10, 13, 11, and tsCedentType shows ID 1 last. tsAFQuantifierType has
    // the same sequence in both tests, so a change to its rows may touch both lists.
    const Case cases[] = {
        {"tsTaskSubType", {1, 7, 6, 9, 10, 8, 11, 12, 13, 3, 5, 4, 2}},
        {"tsCoefficientType", {1, 2, 3, 10, 4, 5, 6, 7, 8, 9}},
        {"tsKLQuantifierType", {1, 2, 3, 4, 5, 16, 14, 7, 6, 10, 13, 11, 15, 17, 18, 19, 9, 8, 12}},
        {"tsDKQuantifierType", {1, 4, 5, 6, 7, 16, 14, 8, 11, 13, 12, 15, 9, 10, 3, 2}},
        {"tsAFQuantifierType",
         {1, 2, 3, 4, 28, 5, 6, 29, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
        {"tsDFQuantifierType",
         {1, 2, 3, 4, 28, 5, 6, 29, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
        {"tsMutualDepType", {1, 5, 6, 7, 8, 9, 10, 11, 12, 2, 3, 4}},
        {"tsMutualDepScopeType", {1, 3, 4, 2}},
        {"tsMutualDepValidityType", {1, 3, 4, 2}},
        {"tsCedentType", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tableName);
        EXPECT_EQ(IDsByOrd(Table(c.tableName).rows), c.idsByOrd);
    }
}

// Stored rows, imported task files and scripts match these texts, so the odd ones must stay exactly as they are.
TEST(CodeTableCatalogTest, QuirkyTextsAreKeptVerbatim) {
    struct Case {
        const char* tableName;
        std::int32_t id;
        // A pointer to member selects which text of the row a case checks, so one list covers key
        // names, names, short names and notices.
        const char* CodeRowDef::*field;
        const char* text;
    };
    // Several cases come in pairs from sister tables whose texts differ for the same ID: row 12 is
    // GeometricAverge in one and GeometricAverage in the other, and row 7 is ValRation beside
    // ValRatio. Making such a pair agree would break the match with stored data.
    const Case cases[] = {
        {"tsCFQuantifierType", 12, &CodeRowDef::keyName, "GeometricAverge"},
        {"tsDCQuantifierType", 12, &CodeRowDef::keyName, "GeometricAverage"},
        {"tsCFQuantifierType", 14, &CodeRowDef::keyName, "StDev"},
        {"tsCFQuantifierType", 19, &CodeRowDef::shortName, "MedIA"},
        {"tsCFQuantifierType", 20, &CodeRowDef::shortName, "MedIA"},
        {"tsSDQuantifierSourceType", 7, &CodeRowDef::keyName, "ValRation"},
        {"tsACQuantifierSourceType", 7, &CodeRowDef::keyName, "ValRatio"},
        {"tsAFQuantifierType", 12, &CodeRowDef::keyName, "FoundedEquivalence"},
        {"tsDFQuantifierType", 12, &CodeRowDef::keyName, "PEquivalence"},
        {"tsAFQuantifierValueType", 3, &CodeRowDef::keyName, "RelMax"},
        {"tsDFQuantifierValueType", 3, &CodeRowDef::keyName, "RelFrequencyMax"},
        {"tsCedentType", 15, &CodeRowDef::name, "MI Conditioned be"},
        {"tsMissingsType", 3, &CodeRowDef::notice, "Pesimistic fill up of missing values"},
        {"tsZeqTaskType", 1, &CodeRowDef::name, "4ftDelvo"},
        {"tsZeqPatternGridFlagType", 4, &CodeRowDef::notice, "Beeing processed"},
        {"tsAttributeSubType", 6, &CodeRowDef::name, "Task-results derived value"},
        {"tsBracketType", 2, &CodeRowDef::notice, "Don't include border value"},
        {"tsDFQuantifierType", 15, &CodeRowDef::notice, "a*d > exp(sigma)*b*c"},
        {"tsQuantifierType", 36, &CodeRowDef::notice,
         "Ratio of relative frequency in histogram to relative frequency of succedent in rows matching antecedent "
         "(i.e. \"inverse Lift\")"},
        {"tsKLQuantifierType", 10, &CodeRowDef::shortName, "H(C|R)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tableName) + " " + std::to_string(c.id));
        EXPECT_STREQ(Row(c.tableName, c.id).*c.field, c.text);
    }
    // Three rows with the same ID 4 carry the sort values 20, 9 and 5, so ord cannot be worked out
    // from the ID.
    EXPECT_EQ(Row("tsDataCharacterType", 4).ord, 20);
    EXPECT_EQ(Row("tsDCQuantifierValueType", 4).ord, 9);
    EXPECT_EQ(Row("tsCFQuantifierValueType", 4).ord, 5);
}

TEST(CodeTableCatalogTest, StepCountAndStepSizeTablesShareTheirRows) {
    // Equal data addresses mean that both tables view one array, not two arrays with equal
    // contents. Editing a step row therefore changes the CF and the DC table together.
    EXPECT_EQ(Table("tsCFQuantifierStepCountType").rows.data(), Table("tsDCQuantifierStepCountType").rows.data());
    EXPECT_EQ(Table("tsCFQuantifierStepSizeType").rows.data(), Table("tsDCQuantifierStepSizeType").rows.data());
    EXPECT_STREQ(Row("tsDCQuantifierStepSizeType", 2).keyName, "RelFrequencyPrev");
}

TEST(CodeTableCatalogTest, ExtraColumnsOfQuantifierBracketAndValueSubtypeRows) {
    std::span<const FTQuantifierUsedParamsDef> usedParams = CodeRows::FTQuantifierUsedParams;
    std::vector<std::int32_t> usedParamsIDs;
    for (const FTQuantifierUsedParamsDef& entry : usedParams) {
        usedParamsIDs.push_back(entry.id);
        // Five parts at most: P, an unused part, Alfa, Beta, Delta.
        EXPECT_LE(std::count(entry.usedParams, entry.usedParams + std::strlen(entry.usedParams), ';'), 4) << entry.id;
    }
    // The parameter list is kept apart from the rows but must name the same IDs in the same order,
    // so a quantifier added to the table needs an entry here too, even if it uses no parameters.
    EXPECT_EQ(usedParamsIDs, IDsInListOrder(Table("tsQuantifierType").rows));
    auto usedParamsOf = [&](std::int32_t id) -> std::string {
        auto found = std::find_if(usedParams.begin(), usedParams.end(),
                                  [id](const FTQuantifierUsedParamsDef& entry) { return entry.id == id; });
        // An absent entry has to differ from an empty text, because the empty text is a valid
        // value, as row 20 shows.
        return found != usedParams.end() ? found->usedParams : "(missing)";
    };
    // The position between semicolons carries the meaning, not the label: Delta is the fifth part
    // for row 10 but the third for row 14. Trailing empty parts may be dropped or kept, as
    // "p;;Alpha" stops after three parts while "p;;;;" writes out all five.
    EXPECT_EQ(usedParamsOf(2), "p;;Alpha");
    EXPECT_EQ(usedParamsOf(10), ";;;;Delta");
    EXPECT_EQ(usedParamsOf(14), ";;Delta");
    EXPECT_EQ(usedParamsOf(17), "p;;;;");
    EXPECT_EQ(usedParamsOf(18), ";;count;p;");
    EXPECT_EQ(usedParamsOf(20), "");
    EXPECT_EQ(usedParamsOf(40), ";;;;p");

    std::span<const BracketTextsDef> brackets = CodeRows::BracketTexts;
    // Ends the test on a wrong size, because the lines below index both entries directly.
    ASSERT_EQ(brackets.size(), 2u);
    EXPECT_EQ(brackets[0].id, 1);
    EXPECT_STREQ(brackets[0].leftBracket, "<");
    EXPECT_STREQ(brackets[0].rightBracket, ">");
    EXPECT_EQ(brackets[1].id, 2);
    EXPECT_STREQ(brackets[1].leftBracket, "(");
    EXPECT_STREQ(brackets[1].rightBracket, ")");

    std::span<const std::int32_t> cardinal = CodeRows::CardinalValueSubTypeIDs;
    // The span is copied into a vector because std::span has no equality operator. The comparison
    // covers the order of the IDs as well as their values.
    EXPECT_EQ(std::vector<std::int32_t>(cardinal.begin(), cardinal.end()), (std::vector<std::int32_t>{1, 2, 5}));
}

} // namespace
