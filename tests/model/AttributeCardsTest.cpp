#include "model/OVAttribute.h"

#include "base/Folders.h"
#include "kernel/KartaVlastnosti.h"
#include "model/BitStringCache.h"
#include "model/OVAttributeGroup.h"
#include "model/OVCategoryKinds.h"
#include "model/OVDataColumn.h"
#include "model/OVInterval.h"
#include "model/OVValue.h"
#include "persist/DBMetabase.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBDataTable.h"
#include "tests/base/TestProgress.h"
#include "tests/model/AnalysedDataStore.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// People keyed by ID, so that rows 0 .. 3 are the IDs 1 .. 4 with the ages NULL, 20, 30, 40. The attribute Age
// has the categories young {20} and older <30;50), and the X-category "NULL" of the rows without an age.
class AttributeCardsTest : public AnalysedDataStoreTest {
protected:
    void SetUp() override {
        AnalysedDataStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        KeyPeopleByID();
        if (HasFatalFailure()) {
            return;
        }
        auto* pAttribute =
            new COVAttributeColumn(Column("People", "Age"), "Age", g_OVMetabase.GetAttributeGroups().GetRootGroup());
        ASSERT_TRUE(pAttribute->Insert()) << m_reports.Log();
        COVCategoryEnum* pYoung = COVCategoryEnum::COVCategoryEnumNew(pAttribute, "young", -1);
        ASSERT_TRUE(pYoung->Insert()) << m_reports.Log();
        ASSERT_TRUE(pYoung->AddValue(new COVValueNum(20))) << m_reports.Log();
        COVCategoryInterval* pOlder = COVCategoryInterval::COVCategoryIntervalNew(pAttribute, "older", -1);
        ASSERT_TRUE(pOlder->Insert()) << m_reports.Log();
        ASSERT_TRUE(COVInterval::COVIntervalNew(pOlder, new COVValueNum(30), new COVValueNum(50))->Insert());
        COVCategoryEnum* pNull = COVCategoryEnum::COVCategoryEnumNew(pAttribute, "NULL", -1);
        pNull->SetIncludeNULL(true);
        ASSERT_TRUE(pAttribute->SetXCategory(pNull, true)) << m_reports.Log();
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }
    void TearDown() override {
        if (GetMainMetabase().IsOpen()) {
            GetMainMetabase().RemoveLocalDataCache();
        }
        AnalysedDataStoreTest::TearDown();
    }

    COVAttribute& Age() { return *g_OVMetabase.GetAttributes().FindAttribute("Age", nullptr); }
    // A new attribute of the floating-point column Score, stored; null when it cannot be.
    COVAttribute* InsertScore() {
        auto* pScore = new COVAttributeColumn(Column("People", "Score"), "Score",
                                              g_OVMetabase.GetAttributeGroups().GetRootGroup());
        return pScore->Insert() ? pScore : nullptr;
    }
    // The rows of the card of each category, in order, the X-category last.
    static std::vector<std::vector<int>> CardRows(const COVAttribute& attribute) {
        COVCategoryArray categories;
        attribute.GetCategoriesWithMissing(categories);
        std::vector<std::vector<int>> rows;
        for (int i = 0; i < categories.GetSize(); ++i) {
            rows.push_back(RowsOf(categories.GetAt(i)->GetKarta()));
        }
        return rows;
    }
    std::vector<std::vector<int>> CardRows() { return CardRows(Age()); }
    static std::vector<int> RowsOf(const CKartaVlastnosti* pCard) {
        std::vector<int> rows;
        for (int r = 0; pCard != nullptr && r < 4; ++r) {
            if (pCard->Contains(r)) {
                rows.push_back(r);
            }
        }
        return rows;
    }
    void KeepLocalCache() {
        Table("People")->SetLocalDataCache(true);
        ASSERT_TRUE(Table("People")->Update()) << m_reports.Log();
    }
    using Rows = std::vector<std::vector<int>>;
};

TEST_P(AttributeCardsTest, EachRowGoesIntoTheCardOfItsCategoryTheShiftedOnesIntoTheXCategory) {
    const struct {
        int nShift;
        Rows rows;
    } cases[] = {
        {0, {{1}, {2, 3}, {0}}},
        // Card row r takes data row r - 1; row 0 has none.
        {-1, {{2}, {3}, {0, 1}}},
        // Card row r takes data row r + 2; rows 2 and 3 have none.
        {2, {{}, {0, 1}, {2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nShift);
        Age().GetRecord()->m_nItemShift = c.nShift;
        ASSERT_TRUE(Age().PrepareBitStrings(false)) << m_reports.Log();
        EXPECT_TRUE(Age().IsPrepared());
        EXPECT_EQ(CardRows(), c.rows);
    }
    std::string strFrequency;
    ASSERT_TRUE(Age().GetCategories().GetAt(1)->GetParam(strFrequency, "Frequency"));
    EXPECT_EQ(strFrequency, "2");
    EXPECT_EQ(Age().GetCategoryIndexOfRow(3, true), 2);
    Age().ReleaseKartaKategorie();
    EXPECT_FALSE(Age().IsPrepared());
    EXPECT_EQ(Age().GetCategories().GetAt(0)->GetKarta(), nullptr);
}

// The cards of a group's attributes are made under one progress level, which a break ends before any is made; a
// group whose attributes all have theirs opens none.
TEST_P(AttributeCardsTest, TheCardsOfAGroupAreMadeUnderOneProgressLevel) {
    const CSortOVAttributeNameArray& attributes = g_OVMetabase.GetAttributeGroups().GetRootGroup()->GetOwnAttributes();
    ASSERT_EQ(attributes.GetSize(), 1);
    TestProgressService progress;
    progress.m_bBreak = true;
    EXPECT_FALSE(COVAttribute::CalcGroupFrequencies(attributes));
    EXPECT_FALSE(Age().IsPrepared());
    ASSERT_EQ(progress.m_levels.size(), 1u);
    EXPECT_EQ(progress.m_levels[0], "Attributes initialization");
    EXPECT_EQ(progress.m_totals[0], 1);

    progress.m_bBreak = false;
    EXPECT_TRUE(COVAttribute::CalcGroupFrequencies(attributes)) << m_reports.Log();
    EXPECT_TRUE(Age().IsPrepared());
    EXPECT_EQ(CardRows(), (Rows{{1}, {2, 3}, {0}}));
    EXPECT_EQ(progress.m_levels[1], "Attributes initialization");
    EXPECT_EQ(progress.m_nSteps, 1);

    const std::size_t nLevels = progress.m_levels.size();
    EXPECT_TRUE(COVAttribute::CalcGroupFrequencies(attributes));
    EXPECT_EQ(progress.m_levels.size(), nLevels);
}

TEST_P(AttributeCardsTest, NoCardsWithoutCategoriesOrOnATableWithoutAKey) {
    COVCategory* pOlder = Age().GetCategories().GetAt(1);
    ASSERT_TRUE(pOlder->Delete());
    delete pOlder;
    COVCategory* pYoung = Age().GetCategories().GetAt(0);
    ASSERT_TRUE(pYoung->Delete());
    delete pYoung;
    EXPECT_FALSE(Age().PrepareBitStrings(false));
    EXPECT_NE(m_reports.Log().find("No categories defined for the attribute Age!"), std::string::npos);

    ASSERT_TRUE(Reload()) << m_reports.Log();
    Column("People", "ID")->GetRecord()->m_nPrimaryKeyPosition = -1;
    ASSERT_TRUE(Column("People", "ID")->Update());
    ASSERT_TRUE(Reload());
    EXPECT_FALSE(Age().EnsureBitStrings());
    EXPECT_FALSE(Age().IsPrepared());
}

TEST_P(AttributeCardsTest, TheCacheFileStandsInForTheDataUntilItNoLongerFits) {
    KeepLocalCache();
    ASSERT_TRUE(Age().PrepareBitStrings(false)) << m_reports.Log();
    const std::string strPath = Age().GetBitStringCachePath();
    ASSERT_TRUE(FileExists(strPath));
    char name[40];
    std::snprintf(name, sizeof name, "/BitStringCache.%04d.bin", Age().GetID());
    EXPECT_EQ(strPath.substr(strPath.size() - std::string(name).size()), name);

    // Without the analysed data the cards can only come from the file.
    GetDataMiningDatabase().Disconnect();
    Age().ReleaseKartaKategorie();
    ASSERT_TRUE(Age().EnsureBitStrings()) << m_reports.Log();
    EXPECT_EQ(CardRows(), (Rows{{1}, {2, 3}, {0}}));

    // A truncated file is refused; the cards come from the data again and the file is whole again.
    ASSERT_TRUE(GetDataMiningDatabase().DBInit()) << m_reports.Log();
    const auto nSize = std::filesystem::file_size(strPath);
    std::filesystem::resize_file(strPath, nSize - 2);
    Age().ReleaseKartaKategorie();
    ASSERT_TRUE(Age().EnsureBitStrings()) << m_reports.Log();
    EXPECT_EQ(CardRows(), (Rows{{1}, {2, 3}, {0}}));
    EXPECT_EQ(std::filesystem::file_size(strPath), nSize);

    // A stale stamp deletes the file; the build from the data writes a new one.
    Age().GetRecord()->m_nUpdateVer += 1;
    Age().ReleaseKartaKategorie();
    GetDataMiningDatabase().Disconnect();
    EXPECT_FALSE(Age().EnsureBitStrings());
    EXPECT_FALSE(FileExists(strPath));

    // A new item shift moves every row: the file of the old shift goes with the cards.
    ASSERT_TRUE(GetDataMiningDatabase().DBInit()) << m_reports.Log();
    ASSERT_TRUE(Age().EnsureBitStrings()) << m_reports.Log();
    ASSERT_TRUE(FileExists(strPath));
    Age().SetItemShift(1);
    EXPECT_FALSE(FileExists(strPath));
    GetDataMiningDatabase().Disconnect();
    EXPECT_FALSE(Age().EnsureBitStrings());
}

TEST_P(AttributeCardsTest, ARowIndexFromTheCacheFileGivesItsCardsWhenOneIsFirstAskedFor) {
    // Ten cards: the file holds a row index.
    for (int nValue = 1; nValue <= 7; ++nValue) {
        COVCategoryEnum* pCategory = COVCategoryEnum::COVCategoryEnumNew(&Age(), "v" + std::to_string(nValue), -1);
        ASSERT_TRUE(pCategory->Insert()) << m_reports.Log();
        ASSERT_TRUE(pCategory->AddValue(new COVValueNum(nValue))) << m_reports.Log();
    }
    KeepLocalCache();
    ASSERT_TRUE(Age().PrepareBitStrings(false)) << m_reports.Log();
    const Rows built = CardRows();
    ASSERT_EQ(built.size(), 10u);
    EXPECT_EQ(built[0], std::vector<int>{1});
    EXPECT_EQ(built[9], std::vector<int>{0});

    GetDataMiningDatabase().Disconnect();
    Age().ReleaseKartaKategorie();
    ASSERT_TRUE(Age().EnsureBitStrings()) << m_reports.Log();
    EXPECT_TRUE(Age().IsPrepared());
    EXPECT_EQ(Age().GetCategoryIndexOfRow(2, true), 1);
    EXPECT_EQ(CardRows(), built);

    // Released before any card was asked for: none is made.
    Age().ReleaseKartaKategorie();
    ASSERT_TRUE(Age().LoadKartaKategorieLocalDataCache()) << m_reports.Log();
    Age().ReleaseKartaKategorie();
    EXPECT_EQ(Age().GetCategories().GetAt(0)->GetKarta(), nullptr);
    EXPECT_FALSE(Age().IsPrepared());
}

// The distinct values of a column and the cards of an attribute over it come from one read of the column: data
// changed after that read show only once the table is initialised again, which reads the column anew.
TEST_P(AttributeCardsTest, OneReadOfTheColumnGivesItsDistinctValuesAndTheCards) {
    CSortOVValueArray values;
    CLongArray frequencies;
    bool bLimit = false;
    ASSERT_TRUE(Column("People", "Age")->LoadDistinctValues(values, frequencies, true, 100, bLimit)) << m_reports.Log();
    EXPECT_FALSE(bLimit);
    EXPECT_TRUE(Column("People", "Age")->HoldsValueIndex());
    std::vector<std::string> listed;
    for (int i = 0; i < values.GetSize(); ++i) {
        listed.push_back(values.GetAt(i)->GetText() + ":" + std::to_string(frequencies[i]));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"? - NULL:1", "20:1", "30:1", "40:1"}));

    Write("UPDATE People SET Age = 20 WHERE ID = 4");
    ASSERT_TRUE(Age().PrepareBitStrings(false)) << m_reports.Log();
    EXPECT_EQ(CardRows(), (Rows{{1}, {2, 3}, {0}}));
    // A list that reaches its cap is the grouped read's, of the data as they are.
    ASSERT_TRUE(Column("People", "Age")->LoadDistinctValues(values, frequencies, true, 2, bLimit));
    EXPECT_TRUE(bLimit);

    ASSERT_TRUE(Table("People")->Init(true)) << m_reports.Log();
    EXPECT_FALSE(Column("People", "Age")->HoldsValueIndex());
    ASSERT_TRUE(Age().PrepareBitStrings(false)) << m_reports.Log();
    EXPECT_EQ(CardRows(), (Rows{{1, 3}, {2}, {0}}));
}

// The read of one column in key order indexes with it the table's other columns that a run is likely to
// categorise: texts, Booleans and integers of a narrow range, not the key, dates or doubles. Their lists come
// from those indexes as the grouped read would give them.
TEST_P(AttributeCardsTest, OneReadInKeyOrderIndexesTheTablesOtherColumnsOfFewValues) {
    CSortOVValueArray values;
    CLongArray frequencies;
    bool bLimit = false;
    ASSERT_TRUE(Column("People", "Age")->LoadDistinctValues(values, frequencies, true, 100, bLimit)) << m_reports.Log();
    for (const auto& [name, bIndexed] :
         {std::pair{"Age", true}, {"Nick", true}, {"Vip", true}, {"ID", false}, {"Born", false}, {"Score", false}}) {
        EXPECT_EQ(Column("People", name)->HoldsValueIndex(), bIndexed) << name;
    }
    const auto listed = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < values.GetSize(); ++i) {
            texts.push_back(values.GetAt(i)->GetText() + ":" + std::to_string(frequencies[i]));
        }
        return texts;
    };
    ASSERT_TRUE(Column("People", "Nick")->LoadDistinctValues(values, frequencies, true, 100, bLimit));
    EXPECT_EQ(listed(), (std::vector<std::string>{"? - NULL:1", "a:1", "bo:2"}));
    // Read again without the index, as the grouped read gives them.
    Column("People", "Vip")->ClearValues();
    ASSERT_TRUE(Column("People", "Vip")->LoadDistinctValues(values, frequencies, true, 2, bLimit));
    const std::vector<std::string> grouped = listed();
    Column("People", "Vip")->ClearValues();
    Column("People", "Age")->ClearValues();
    ASSERT_TRUE(Column("People", "Age")->LoadDistinctValues(values, frequencies, true, 100, bLimit));
    ASSERT_TRUE(Column("People", "Vip")->HoldsValueIndex());
    ASSERT_TRUE(Column("People", "Vip")->LoadDistinctValues(values, frequencies, true, 100, bLimit));
    EXPECT_EQ(listed(), grouped);
}

// A column of the shared read that the database refuses does not cost the column that asked its index: that one
// is read alone.
TEST_P(AttributeCardsTest, AColumnTheDatabaseRefusesLeavesTheAskingColumnToReadAlone) {
    Write("ALTER TABLE People RENAME COLUMN Nick TO Alias");
    CSortOVValueArray values;
    CLongArray frequencies;
    bool bLimit = false;
    ASSERT_TRUE(Column("People", "Age")->LoadDistinctValues(values, frequencies, true, 100, bLimit)) << m_reports.Log();
    EXPECT_TRUE(Column("People", "Age")->HoldsValueIndex());
    EXPECT_FALSE(Column("People", "Vip")->HoldsValueIndex());
    EXPECT_EQ(values.GetSize(), 4);
}

// Before a pooler starts, the cards at hand go into the cache file of a table that keeps no cache, and a
// preparation on behalf of a task takes that file once, when it still fits the attribute.
TEST_P(AttributeCardsTest, CardsAtHandAreHandedOverToOnePreparationForATask) {
    constexpr long kTaskID = 7;
    const std::string strPath = Age().GetBitStringCachePath();
    // Not at hand: no file, and one left from before goes.
    ASSERT_TRUE(CreateFolderPath(GetMainMetabase().GetLocalDataCachePath()));
    std::FILE* pOld = std::fopen(strPath.c_str(), "wb");
    ASSERT_NE(pOld, nullptr);
    std::fclose(pOld);
    ASSERT_TRUE(Age().HandOverKartaKategorie()) << m_reports.Log();
    EXPECT_FALSE(FileExists(strPath));

    // At hand once the column's values are held.
    CSortOVValueArray values;
    CLongArray frequencies;
    bool bLimit = false;
    ASSERT_TRUE(Column("People", "Age")->LoadDistinctValues(values, frequencies, true, 100, bLimit));
    ASSERT_TRUE(Age().HandOverKartaKategorie()) << m_reports.Log();
    ASSERT_TRUE(FileExists(strPath));

    // Without the analysed data the cards can only come from the file; a preparation for no task leaves it.
    GetDataMiningDatabase().Disconnect();
    Age().ReleaseKartaKategorie();
    EXPECT_FALSE(Age().EnsureBitStrings());
    ASSERT_TRUE(FileExists(strPath));
    ASSERT_TRUE(Age().PrepareKartaKategorie(kTaskID)) << m_reports.Log();
    EXPECT_EQ(CardRows(), (Rows{{1}, {2, 3}, {0}}));
    EXPECT_FALSE(FileExists(strPath));
    Age().ReleaseKartaKategorie();
    EXPECT_FALSE(Age().PrepareKartaKategorie(kTaskID));

    // Handed over, then changed: the file is not taken, and goes.
    ASSERT_TRUE(GetDataMiningDatabase().DBInit()) << m_reports.Log();
    ASSERT_TRUE(Age().HandOverKartaKategorie()) << m_reports.Log();
    ASSERT_TRUE(FileExists(strPath));
    Age().GetRecord()->m_nUpdateVer += 1;
    Age().ReleaseKartaKategorie();
    GetDataMiningDatabase().Disconnect();
    EXPECT_FALSE(Age().PrepareKartaKategorie(kTaskID));
    EXPECT_FALSE(FileExists(strPath));
}

TEST_P(AttributeCardsTest, TheComplementHoldsTheRowsItsSourceDoesNotAndFollowsTheSourcesCards) {
    COVCategoryAllOthers others(&Age(), Age().GetCategories().GetAt(0));
    std::string strFrequency;
    ASSERT_TRUE(others.GetParam(strFrequency, "Frequency")) << m_reports.Log();
    EXPECT_EQ(strFrequency, "3");
    EXPECT_EQ(RowsOf(others.GetKarta()), (std::vector<int>{0, 2, 3}));
    // The cards built again (their cards may come back from the pool at the same addresses).
    Age().GetRecord()->m_nItemShift = -1;
    ASSERT_TRUE(Age().PrepareBitStrings(false)) << m_reports.Log();
    EXPECT_EQ(RowsOf(others.GetKarta()), (std::vector<int>{0, 1, 3}));
    Age().ReleaseKartaKategorie();
    EXPECT_EQ(others.GetKarta(), nullptr);
}

TEST_P(AttributeCardsTest, ACloneGetsCopiesOfTheCardsAndAMarkedChangeRewritesTheCacheFile) {
    KeepLocalCache();
    ASSERT_TRUE(Age().PrepareBitStrings(false)) << m_reports.Log();
    COVAttribute* pClone = Age().Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    EXPECT_TRUE(pClone->IsPrepared());
    EXPECT_EQ(CardRows(*pClone), CardRows());
    EXPECT_NE(pClone->GetCategories().GetAt(0)->GetKarta(), Age().GetCategories().GetAt(0)->GetKarta());
    ASSERT_TRUE(pClone->Delete()) << m_reports.Log();
    delete pClone;

    // The file is written under the new stamp, so it still stands in for the data.
    const std::int32_t nStamp = Age().GetRecord()->m_nUpdateVer;
    ASSERT_TRUE(Age().MarkChanged()) << m_reports.Log();
    EXPECT_EQ(Age().GetRecord()->m_nUpdateVer, nStamp + 1);
    GetDataMiningDatabase().Disconnect();
    Age().ReleaseKartaKategorie();
    ASSERT_TRUE(Age().EnsureBitStrings()) << m_reports.Log();
    EXPECT_EQ(CardRows(), (Rows{{1}, {2, 3}, {0}}));
}

// The files go with the cards they hold: an attribute that kept its cards would stay prepared from a cache that is
// gone.
TEST_P(AttributeCardsTest, RemovingTheCacheOfATableAColumnOrTheMetabaseDropsTheFilesAndCardsOfItsAttributes) {
    KeepLocalCache();
    const struct {
        const char* pszWhose;
        std::function<bool()> remove;
    } cases[] = {
        {"table", [this] { return Table("People")->RemoveLocalDataCache(); }},
        {"column", [this] { return Column("People", "Age")->RemoveLocalDataCache(); }},
        {"metabase", [] { return g_OVMetabase.RemoveLocalDataCache(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhose);
        ASSERT_TRUE(Age().PrepareBitStrings(false)) << m_reports.Log();
        ASSERT_TRUE(FileExists(Age().GetBitStringCachePath()));
        EXPECT_TRUE(Column("People", "ID")->RemoveLocalDataCache()) << "no attribute over ID";
        EXPECT_TRUE(FileExists(Age().GetBitStringCachePath()));
        EXPECT_TRUE(c.remove());
        EXPECT_FALSE(FileExists(Age().GetBitStringCachePath()));
        EXPECT_FALSE(Age().IsPrepared());
        EXPECT_EQ(Age().GetCategories().GetAt(0)->GetKarta(), nullptr);
    }
}

TEST_P(AttributeCardsTest, AReloadHandsTheCardsBackOnlyToUnchangedAttributes) {
    ASSERT_TRUE(Age().PrepareBitStrings(false)) << m_reports.Log();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_TRUE(Age().IsPrepared());
    EXPECT_EQ(CardRows(), (Rows{{1}, {2, 3}, {0}}));

    // Another row count: the cards would describe other rows.
    Table("People")->GetRecord()->m_nRecordCount = 5;
    ASSERT_TRUE(Table("People")->Update());
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_FALSE(Age().IsPrepared());
    Table("People")->GetRecord()->m_nRecordCount = 4;
    ASSERT_TRUE(Table("People")->Update());

    // Another program changed the attribute while the model was empty.
    ASSERT_TRUE(Age().PrepareBitStrings(false)) << m_reports.Log();
    g_OVMetabase.Clear();
    RunStatement(GetMainMetabase(), "UPDATE tmQuantity SET wUpdateVer = wUpdateVer + 1");
    ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
    EXPECT_FALSE(Age().IsPrepared());
}

// The names of the categories in order, the X-category last.
std::vector<std::string> Names(const COVAttribute& attribute) {
    COVCategoryArray categories;
    attribute.GetCategoriesWithMissing(categories);
    std::vector<std::string> names;
    for (int i = 0; i < categories.GetSize(); ++i) {
        names.push_back(categories.GetAt(i)->GetName());
    }
    return names;
}

// Integer values with their frequencies, ascending, a NULL first when asked.
struct ValueList {
    ValueList(const std::vector<std::pair<int, long>>& pairs, bool bNull) {
        if (bNull) {
            auto* pNull = new COVValueNum(0);
            pNull->SetNull(true);
            values.Add(pNull);
            frequencies.Add(1);
        }
        for (const auto& [nValue, nFrequency] : pairs) {
            values.Add(new COVValueNum(nValue));
            frequencies.Add(nFrequency);
        }
    }
    CSortOVValueArray values;
    CLongArray frequencies;
};

TEST_P(AttributeCardsTest, CreatesIntervalsOfEqualLengthAndOfEqualFrequency) {
    const COVValueNum from(0);
    const COVValueNum to(10);
    ValueList list({{1, 1}, {2, 1}, {3, 1}, {4, 7}}, false);
    EXPECT_TRUE(Age().CreateCategoriesIntDist(list.values, false, &from, &to, 0, 3, true, false, ""));
    EXPECT_EQ(Names(Age()), (std::vector<std::string>{"<0;3>", "<4;7>", "<8;12>", "NULL"}));
    EXPECT_TRUE(Age().CreateCategoriesIntDist(list.values, false, &from, &to, 0, 3, false, true, ""));
    EXPECT_EQ(Names(Age()), (std::vector<std::string>{"ed_1", "ed_2", "ed_3", "NULL"}));
    EXPECT_EQ(static_cast<COVCategoryInterval*>(Age().GetCategories().GetAt(1))->GetText(), "(4;8>");
    EXPECT_TRUE(Age().CreateCategoriesIntFreq(list.values, list.frequencies, false, nullptr, nullptr, 2, 0, 0, false,
                                              false, "first|"));
    EXPECT_EQ(Names(Age()), (std::vector<std::string>{"first", "<4>", "NULL"}));
    EXPECT_EQ(static_cast<COVCategoryInterval*>(Age().GetCategories().GetAt(0))->GetText(), "<1;4)");
    // Stored: a reload shows the same.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Names(Age()), (std::vector<std::string>{"first", "<4>", "NULL"}));
}

// Equal lengths over floating-point values: as many intervals as asked, chained from the minimum and the last
// closed at the maximum, also where the length is not exact in binary; a given length steps as far as the range
// needs.
TEST_P(AttributeCardsTest, EquidistantFloatIntervalsAreAsManyAsAskedAndEndAtTheMaximum) {
    COVAttribute* pScore = InsertScore();
    ASSERT_NE(pScore, nullptr) << m_reports.Log();
    const struct {
        double dFrom;
        double dTo;
        int nCount;
        double dLength;
        int nIntervals;
    } cases[] = {
        {0.1, 2.5, 30, 0, 30},   {0.1, 2.5, 25, 0, 25}, {0.1, 2.5, 24, 0, 24},  {0.1, 2.5, 10, 0, 10},
        {4.3, 7.9, 36, 0, 36},   {0, 1, 3, 0, 3},       {-1.7, 2.9, 7, 0, 7},   {0.2, 0.3, 10, 0, 10},
        {0.1, 2.5, 0, 0.08, 30}, {0, 1, 0, 0.3, 4},     {4.3, 7.9, 0, 0.1, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dFrom) + ".." + std::to_string(c.dTo) + " count " + std::to_string(c.nCount) +
                     " length " + std::to_string(c.dLength));
        const COVValueFloat from(c.dFrom);
        const COVValueFloat to(c.dTo);
        CSortOVValueArray values;
        ASSERT_TRUE(pScore->CreateCategoriesIntDist(values, false, &from, &to, c.dLength, c.nCount, false, false, ""))
            << m_reports.Log();
        const auto& categories = pScore->GetCategories();
        ASSERT_EQ(categories.GetSize(), c.nIntervals);
        double dEnd = std::min(c.dFrom, static_cast<double>(static_cast<float>(c.dFrom)));
        for (int k = 0; k < categories.GetSize(); ++k) {
            SCOPED_TRACE(categories.GetAt(k)->GetName());
            const CSortOVIntervalArray& intervals =
                static_cast<COVCategoryInterval*>(categories.GetAt(k))->GetIntervals();
            ASSERT_EQ(intervals.GetSize(), 1);
            const COVInterval& interval = *intervals.GetAt(0);
            EXPECT_DOUBLE_EQ(interval.GetFrom()->GetDouble(), dEnd);
            dEnd = interval.GetTo()->GetDouble();
            EXPECT_LT(interval.GetFrom()->GetDouble(), c.dTo) << "an interval past the maximum";
            EXPECT_EQ(interval.GetRightBracket(), COVInterval::BracketSharp);
        }
        if (c.nCount != 0) {
            EXPECT_EQ(dEnd, c.dTo);
        } else {
            EXPECT_GE(dEnd, c.dTo - 1e-9);
        }
    }
}

// Whatever count, length or bounds a caller gives, the creation of equal intervals ends: a negative count or length,
// or a length that is no number, makes none; a length whose raising by thousandths is lost in its rounding makes as
// many as asked.
TEST_P(AttributeCardsTest, EqualIntervalsEndWhateverTheCountLengthOrBounds) {
    COVAttribute* pScore = InsertScore();
    ASSERT_NE(pScore, nullptr) << m_reports.Log();
    const struct {
        bool bFloat;
        double dFrom;
        double dTo;
        int nCount;
        double dLength;
        int nIntervals;
    } cases[] = {
        {false, 0, 10, -7, 0, 0},
        {false, 0, 10, -1, 0, 0},
        {false, 0, 10, 0, -5, 0},
        {false, 0, 10, 0, std::nan(""), 0},
        {true, 0, 10, -7, 0, 0},
        {true, 0, 10, 0, -0.5, 0},
        {true, -297.805359, 3.83554083e+17, 5, 0, 5},
        {true, -8.41685769e+12, 7.51222769e+34, 10, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bFloat ? "float " : "whole ") + std::to_string(c.dFrom) + ".." +
                     std::to_string(c.dTo) + " count " + std::to_string(c.nCount) + " length " +
                     std::to_string(c.dLength));
        COVAttribute& attribute = c.bFloat ? *pScore : Age();
        ValueList list({{1, 1}}, false);
        std::unique_ptr<COVValue> from(c.bFloat ? static_cast<COVValue*>(new COVValueFloat(c.dFrom))
                                                : new COVValueNum(0));
        std::unique_ptr<COVValue> to(c.bFloat ? static_cast<COVValue*>(new COVValueFloat(c.dTo)) : new COVValueNum(0));
        from->SetDouble(c.dFrom);
        to->SetDouble(c.dTo);
        ASSERT_TRUE(attribute.CreateCategoriesIntDist(list.values, false, from.get(), to.get(), c.dLength, c.nCount,
                                                      false, false, ""))
            << m_reports.Log();
        int nIntervals = 0;
        for (int k = 0; k < attribute.GetCategories().GetSize(); ++k)
            nIntervals += dynamic_cast<COVCategoryInterval*>(attribute.GetCategories().GetAt(k)) != nullptr ? 1 : 0;
        EXPECT_EQ(nIntervals, c.nIntervals);
    }
}

TEST_P(AttributeCardsTest, EnumerationKeepsTheMostFrequentAndGivesNullAnXCategory) {
    ASSERT_TRUE(Age().SetXCategory(nullptr, true));
    // Of equal frequencies the later value ranks higher: 30 and 40 stay, 40 takes the first name.
    ValueList list({{20, 5}, {30, 5}, {40, 5}}, true);
    EXPECT_TRUE(Age().CreateCategoriesEnum(list.values, list.frequencies, false, "forty|thirty", 2, 0, 0, false));
    EXPECT_EQ(Names(Age()), (std::vector<std::string>{"thirty", "forty", "NULL"}));
    EXPECT_TRUE(Age().GetXCategory()->IncludesNULL());
    EXPECT_TRUE(Age().CreateCategoriesEnum(list.values, list.frequencies, false, "", 1, 0, 0, true));
    EXPECT_EQ(Names(Age()), (std::vector<std::string>{"40", "Others", "NULL"}));
    ASSERT_TRUE(Age().PrepareBitStrings(false)) << m_reports.Log();
    EXPECT_EQ(CardRows(), (Rows{{3}, {1, 2}, {0}}));
}

// A user break or a refusal leaves the categories as they were; a stop at the limit of categories per attribute
// keeps those made, and the creation succeeds with its message.
TEST_P(AttributeCardsTest, AStopOrARefusalLeavesTheCategoriesAsTheyWere) {
    const COVValueNum from(0);
    const COVValueNum to(10);
    ValueList list({{20, 1}}, true);
    {
        TestProgressService progress;
        progress.m_bBreak = true;
        EXPECT_FALSE(Age().CreateCategoriesIntDist(list.values, false, &from, &to, 0, 3, true, false, ""));
        EXPECT_EQ(Names(Age()), (std::vector<std::string>{"young", "older", "NULL"}));
    }
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Names(Age()), (std::vector<std::string>{"young", "older", "NULL"}));

    Age().GetRecord()->m_nSavedCountUsed = 1;
    EXPECT_FALSE(Age().CreateCategoriesBinary(list.values, COVValueNum(25), COVInterval::BracketSharp, true, ""));
    EXPECT_NE(m_reports.Log().find("already used in task settings"), std::string::npos);
    Age().GetRecord()->m_nSavedCountUsed = 0;
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Names(Age()), (std::vector<std::string>{"young", "older", "NULL"}));

    EXPECT_TRUE(Age().CreateCategoriesBinary(list.values, COVValueNum(30), COVInterval::BracketSharp, true, ""));
    EXPECT_EQ(Names(Age()), (std::vector<std::string>{"below", "above", "NULL"}));
    ASSERT_TRUE(Age().PrepareBitStrings(false)) << m_reports.Log();
    EXPECT_EQ(CardRows(), (Rows{{1, 2}, {3}, {0}}));

    GetMainMetabase().GetParams().GetMetaParam(CSortDBParamsMBArray::CategoryCountMax)->m_nLongValue = 2;
    EXPECT_TRUE(Age().CreateCategoriesIntDist(list.values, false, &from, &to, 0, 3, true, false, ""));
    EXPECT_NE(m_reports.Log().find("Age: Too many categories. Not all categories were created."), std::string::npos);
    GetMainMetabase().GetParams().GetMetaParam(CSortDBParamsMBArray::CategoryCountMax)->m_nLongValue = 10000;
    EXPECT_EQ(Names(Age()), (std::vector<std::string>{"<0;3>", "<4;7>", "NULL"}));
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Names(Age()), (std::vector<std::string>{"<0;3>", "<4;7>", "NULL"}));
}

OV_METABASE_STORES(AttributeCardsTest);

} // namespace
