/*
 * Checks attribute categories and the values and intervals they are made of: loading, copying,
 * rollback of a failed copy and deletion. The tests start from the same three categories, stored
 * through DBInsert and then loaded afresh by Reopen. Describe turns an attribute's categories into
 * text, and the comparison with one expected string covers names, flags, order and values
 * together. Row counts in the store then show what that text cannot, such as values that no
 * category refers to any longer.
 */
#include "persist/data/DBCategory.h"

#include "base/AutoGuards.h"
#include "base/QuietMode.h"
#include "persist/codes/SortDBInfinityTypeArray.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBValue.h"
#include "tests/persist/data/CategoryRows.h"
#include "tests/persist/data/LoadedMetabase.h"

#include <string>
#include <vector>

namespace {

// An attribute "Age" with a category of each kind: an enumeration of two values, an interval from 20 to plus
// infinity, and a fuzzy interval between a date (as its day number) and a number.
class CategoriesTest : public LoadedMetabaseTest {
protected:
    // Returns void because a failing ASSERT returns from the function it stands in. It ends this
    // helper only, and the calling code runs on.
    void Store(CDBObject* pRecord) { ASSERT_TRUE(pRecord->DBInsert()) << m_reports.Log(); }
    CDBCategory* AddCategory(const std::string& name, long nSubType, long nOrd) {
        return StoreCategory(&Attribute(1), name, nSubType, nOrd);
    }

    // Parts are stored from the bottom up: a value has no identifier until it is inserted, so it
    // must be stored before the enumeration value or interval that refers to it.
    void StoreAgeCategories() {
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
        Store(new CDBAttribute(CDBAttribute::NewID(), "Age", nullptr, Table<CSortDBAttributeGroupArray>().FindByID(1)));

        // The category with order number 2 is stored first and is also listed first in
        // kAgeCategories, so the list does not follow m_nOrd.
        CDBCategory* pYoung = AddCategory("young", 1, 2);
        pYoung->m_bIncludeNULL = true;
        // StoreCategory has already inserted the row, so a flag set afterwards reaches the store
        // only by an update.
        ASSERT_TRUE(pYoung->DBUpdate());
        for (int nAge : {18, 19}) {
            CDBValue* pValue = NewValue(1);
            pValue->m_nValueLong = nAge;
            Store(pValue);
            Store(new CDBCategoryEnumValue(CDBCategoryEnumValue::NewID(), pYoung, pValue));
        }
        CDBValue* pText = NewValue(3);
        pText->m_strValueString = "eighteen";
        // The NULL mark stands beside the text and does not replace it: both come back after the
        // load.
        pText->m_bIsNULLValue = true;
        Store(pText);
        Store(new CDBCategoryEnumValue(CDBCategoryEnumValue::NewID(), pYoung, pText));

        CDBCategory* pAdult = AddCategory("adult", 2, 1);
        CDBValue* pFrom = NewValue(1);
        pFrom->m_nValueLong = 20;
        Store(pFrom);
        CDBValue* pTo = NewValue(1);
        // The infinity type makes this the open end of the interval; the number itself stays 0.
        pTo->m_pInfinityType = FindDBInfinityTypeInDatabase(2, g_pCurrentMetabase);
        Store(pTo);
        Store(new CDBInterval(CDBInterval::NewID(), pAdult, pFrom, pTo));

        CDBCategory* pBorn = AddCategory("born", 3, 3);
        pBorn->m_bXCategory = true;
        ASSERT_TRUE(pBorn->DBUpdate());
        CDBValue* pDate = NewValue(5);
        // A negative fraction, a quarter of a day before day zero, has to come through the store
        // unchanged.
        pDate->m_dValueFloat = -0.25;
        Store(pDate);
        // The right end is a Boolean value, so the two ends of this interval have different
        // subtypes.
        CDBValue* pBool = NewValue(4);
        pBool->m_bValueBool = true;
        Store(pBool);
        auto* pInterval = new CDBInterval(CDBInterval::NewID(), pBorn, pDate, pBool);
        // Only the left bracket is set. The interval of "adult" keeps the defaults, which are type
        // 1 on the left and type 2 on the right.
        pInterval->m_pLeftBracketType = FindDBBracketTypeInDatabase(2, g_pCurrentMetabase);
        Store(pInterval);
    }

    CDBAttribute& Attribute(long nID) { return *Table<CSortDBAttributeArray>().FindByID(nID); }

    // The categories of the attribute as text, in list order: name, kind, flags, then each value or interval.
    std::string Describe(const CDBAttribute& attribute) {
        std::string text;
        // Writes every field of the value, not just the one its subtype uses, so a stray number or
        // text in another field shows up as a difference.
        const auto value = [](const CDBValue* pValue) {
            if (pValue == nullptr) {
                return std::string("none");
            }
            std::string valueText = std::to_string(pValue->m_pValueSubType->GetID()) + ":" +
                                    std::to_string(pValue->m_nValueLong) + "/" + std::to_string(pValue->m_dValueFloat) +
                                    "/" + pValue->m_strValueString + "/" + (pValue->m_bValueBool ? "T" : "F");
            // Infinity type 1 marks an ordinary finite value and is left out of the text.
            if (pValue->m_pInfinityType->GetID() != 1) {
                valueText += " inf" + std::to_string(pValue->m_pInfinityType->GetID());
            }
            return pValue->m_bIsNULLValue ? valueText + " NULL" : valueText;
        };
        for (int i = 0; i < attribute.m_categories.GetSize(); ++i) {
            const CDBCategory& category = *attribute.m_categories.GetAt(i);
            text += category.m_strName + " kind " + std::to_string(category.m_pCategorySubType->GetID()) + " ord " +
                    std::to_string(category.m_nOrd) + " bool " + std::to_string(category.m_pBoolType->GetID()) +
                    (category.m_bXCategory ? " X" : "") + (category.m_bIncludeNULL ? " NULL" : "") + ":";
            for (int j = 0; j < category.m_enumValues.GetSize(); ++j) {
                text += " {" + value(category.m_enumValues.GetAt(j)->m_pValue) + "}";
            }
            for (int j = 0; j < category.m_intervals.GetSize(); ++j) {
                const CDBInterval& interval = *category.m_intervals.GetAt(j);
                // The bracket type IDs stand outside the square brackets, which are fixed text and
                // say nothing about whether an end is included.
                text += " " + std::to_string(interval.m_pLeftBracketType->GetID()) + "[" +
                        value(interval.m_pFromValue) + ";" + value(interval.m_pToValue) + "]" +
                        std::to_string(interval.m_pRightBracketType->GetID());
            }
            text += "\n";
        }
        return text;
    }
};

// In {1:18/0.000000//F} the value has subtype 1, whole number 18, floating-point number 0, empty
// text and false. The six decimals come from std::to_string. In the second line, 1[ and ]2 are the
// bracket types and inf2 is the infinite end.
const char* const kAgeCategories = "young kind 1 ord 2 bool 1 NULL: {1:18/0.000000//F} {1:19/0.000000//F} "
                                   "{3:0/0.000000/eighteen/F NULL}\n"
                                   "adult kind 2 ord 1 bool 1: 1[1:20/0.000000//F;1:0/0.000000//F inf2]2\n"
                                   "born kind 3 ord 3 bool 1 X: 2[5:0/-0.250000//F;4:0/0.000000//T]2\n";

TEST_P(CategoriesTest, CategoriesOfEachKindLoadWithTheirValuesAndIntervals) {
    StoreAgeCategories();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_TRUE(m_reports.Boxes().empty()) << m_reports.Log();
    EXPECT_EQ(Describe(Attribute(1)), kAgeCategories);
    // Three values belong to "young" and two to each of the intervals, which makes 7.
    EXPECT_EQ(Table<CSortDBValueArray>().GetSize(), 7);
    EXPECT_EQ(Table<CSortDBValueArray>().GetAt(0)->GetDatabase(), m_pMetabase.get());

    // Rows whose owner is missing stay in their table, in no list and not valid.
    Execute("INSERT INTO tmInterval (IntervalID, CategoryID, FromValueID, ToValueID) VALUES (9, 77, 1, 2)");
    Execute("INSERT INTO tmCategory (CategoryID, Name, QuantityID, Ord) VALUES (9, 'lost', 55, 1)");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_TRUE(m_reports.Boxes().empty()) << m_reports.Log();
    // The two stored intervals and the orphan make 3: the load keeps a row without an owner and
    // reports nothing.
    EXPECT_EQ(Table<CSortDBIntervalArray>().GetSize(), 3);
    EXPECT_FALSE(Table<CSortDBIntervalArray>().FindByID(9)->IsValid());
    EXPECT_FALSE(Table<CSortDBCategoryArray>().FindByID(9)->IsValid());
    EXPECT_EQ(Describe(Attribute(1)), kAgeCategories);
}

TEST_P(CategoriesTest, ACopiedAttributeGetsItsOwnCopiesOfEveryCategoryAndValue) {
    StoreAgeCategories();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBAttribute* pCopy = Attribute(1).CreateCopy();
    // The copy is stored before its categories are made, since their rows refer to the attribute
    // by its ID.
    Store(pCopy);
    ASSERT_TRUE(pCopy->CopyCategoriesFrom(Attribute(1))) << m_reports.Log();
    EXPECT_EQ(Describe(*pCopy), kAgeCategories);
    // Each count is twice that of the source: 7 values, 3 categories, 3 enumeration values and 2
    // intervals.
    EXPECT_EQ(Count(*m_pMetabase, "tmValue"), 14) << "each copy has values of its own";
    EXPECT_EQ(Count(*m_pMetabase, "tmCategory"), 6);
    EXPECT_EQ(Count(*m_pMetabase, "tmCategoryEnumValue"), 6);
    EXPECT_EQ(Count(*m_pMetabase, "tmInterval"), 4);
    EXPECT_EQ(pCopy->m_categories.GetAt(0)->m_strNotice, "-");

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_EQ(Describe(Attribute(2)), kAgeCategories);
    // Equal text would also result from shared values; different pointers after a fresh load show
    // that the rows are separate.
    EXPECT_NE(Attribute(2).m_categories.GetAt(0)->m_enumValues.GetAt(0)->m_pValue,
              Attribute(1).m_categories.GetAt(0)->m_enumValues.GetAt(0)->m_pValue);
}

// The copy runs in one transaction: a store that fails midway leaves no category, value or enumeration value of
// it, in the store or in memory.
TEST_P(CategoriesTest, AFailedCopyLeavesNothingBehind) {
    StoreAgeCategories();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBAttribute* pCopy = Attribute(1).CreateCopy();
    Store(pCopy);
    // Without this table the first insert of an interval fails, while the tables for categories,
    // values and enumeration values still accept rows. The counts of 3, 7 and 3 below therefore
    // show that what the copy had stored was taken back.
    Execute("DROP TABLE tmInterval");
    m_reports.Clear();
    EXPECT_FALSE(pCopy->CopyCategoriesFrom(Attribute(1)));
    EXPECT_NE(m_reports.Log().find("Error adding row to table 'tmInterval'!"), std::string::npos) << m_reports.Log();
    EXPECT_EQ(pCopy->m_categories.GetSize(), 0);
    EXPECT_EQ(Count(*m_pMetabase, "tmCategory"), 3);
    EXPECT_EQ(Count(*m_pMetabase, "tmValue"), 7);
    EXPECT_EQ(Count(*m_pMetabase, "tmCategoryEnumValue"), 3);
    // The tables in memory need the same rollback as the store, or they would go on listing
    // objects that have no rows.
    EXPECT_EQ(Table<CSortDBCategoryArray>().GetSize(), 3);
    EXPECT_EQ(Table<CSortDBValueArray>().GetSize(), 7);
    EXPECT_EQ(Table<CSortDBCategoryEnumValueArray>().GetSize(), 3);
    EXPECT_EQ(Describe(Attribute(1)), kAgeCategories);
}

// Deleting a category, a value of it or an interval removes its own row only.
TEST_P(CategoriesTest, ADeletedCategoryOrPartLeavesTheRestAndTheDeleteCheckNamesTheReason) {
    StoreAgeCategories();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBCategory& young = *Attribute(1).m_categories.GetAt(0);
    CDBCategory& adult = *Attribute(1).m_categories.GetAt(1);

    // The use of the category is changed in the store alone, and the check notices it without a
    // reload.
    Execute("UPDATE tmCategory SET wSavedCountUsed = 1 WHERE CategoryID = 1");
    m_reports.Clear();
    EXPECT_FALSE(young.CanDelete(false));
    EXPECT_TRUE(m_reports.Boxes().empty());
    EXPECT_FALSE(young.CanDelete(true));
    // The use of the whole attribute is set on the object in memory, and that is enough to refuse
    // "adult", which is itself unused.
    Attribute(1).m_nSavedCountUsed = 1;
    EXPECT_FALSE(adult.CanDelete(true));
    {
        CAutoOnOff quiet(&g_bQuietMode);
        EXPECT_FALSE(young.CanDelete(true));
        EXPECT_FALSE(adult.CanDelete(true));
    }
    EXPECT_EQ(
        m_reports.Boxes(),
        (std::vector<std::string>{"Category 'young' cannot be deleted because it is used!",
                                  "Category 'adult' cannot be deleted because the quantity 'Age' is already used!"}));
    EXPECT_EQ(m_reports.Log(), "Category 'adult' cannot be deleted because the quantity 'Age' is already used!\n")
        << "quiet, the second message is logged in place of its box";
    // Lifting the attribute's count frees "adult" for deletion, although it still has its
    // interval.
    Attribute(1).m_nSavedCountUsed = 0;
    ASSERT_TRUE(adult.CanDelete(true));

    // This is the link to the value 18. Deleting it leaves the value's own row in place, which is
    // why tmValue still counts 7 below.
    CDBCategoryEnumValue* pEnumValue = young.m_enumValues.GetAt(0);
    ASSERT_TRUE(pEnumValue->DBDelete());
    delete pEnumValue;
    CDBInterval* pInterval = adult.m_intervals.GetAt(0);
    ASSERT_TRUE(pInterval->DBDelete());
    delete pInterval;
    // The pointer is taken first because the object is freed through it; the reference adult must
    // not be used after that.
    CDBCategory* pAdult = &adult;
    ASSERT_TRUE(pAdult->DBDelete());
    delete pAdult;
    EXPECT_EQ(Count(*m_pMetabase, "tmCategory"), 2);
    EXPECT_EQ(Count(*m_pMetabase, "tmCategoryEnumValue"), 2);
    EXPECT_EQ(Count(*m_pMetabase, "tmInterval"), 1);
    EXPECT_EQ(Count(*m_pMetabase, "tmValue"), 7);

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    // After a reload "young" has lost only the value 18, "adult" is gone and "born" is unchanged.
    EXPECT_EQ(Describe(Attribute(1)),
              "young kind 1 ord 2 bool 1 NULL: {1:19/0.000000//F} {3:0/0.000000/eighteen/F NULL}\n"
              "born kind 3 ord 3 bool 1 X: 2[5:0/-0.250000//F;4:0/0.000000//T]2\n");
}

OV_METABASE_STORES(CategoriesTest);

} // namespace
