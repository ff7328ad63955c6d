/*
 * Checks the typed values of the model: how each kind reads and writes text, takes numbers and
 * database fields, compares, adds and is copied. Most tests build values from text through the
 * helpers of a fixture whose code tables exist in memory only, and judge the outcome by the text
 * that the value gives back. The last test uses a real store instead: it inserts values, reopens
 * the metabase and compares them, then reads columns of a plain table through ODBC. NULL and the
 * two infinities run through all of this as states beside the content of a value.
 */
#include "model/OVValue.h"

#include "base/Numbers.h"
#include "model/OVValueArray.h"
#include "persist/DBVariant.h"
#include "persist/DayNumber.h"
#include "persist/data/DBValue.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/base/TestSharedSettings.h"
#include "tests/persist/codes/LoadedCodeTables.h"
#include "tests/persist/data/LoadedMetabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using ValuePtr = std::unique_ptr<COVValue>;

// Values of a metabase whose code tables are built in memory; nothing is stored.
class OVValueTest : public ::testing::Test {
protected:
    CDBValueSubType* SubType(long nID) const { return FindDBValueSubTypeInDatabase(nID, &m_metabase.database); }
    // The factory returns a raw pointer that the caller owns, so it is wrapped at once.
    ValuePtr Make(long nSubType) const { return ValuePtr(COVValue::CreateValue(SubType(nSubType))); }
    // A value of the kind read from the text; "? - NULL", "+inf" and "-inf" give the special values.
    ValuePtr Parse(long nSubType, const std::string& text) const {
        // Special texts are tried first, because SetFromText of a string takes a text such as
        // "inf" as plain characters.
        ValuePtr pValue = Make(nSubType);
        if (!pValue->SetSpecialFromText(text)) {
            EXPECT_TRUE(pValue->SetFromText(text)) << text;
        }
        return pValue;
    }
    // Makes a float straight from the number, without the reading of text in between.
    ValuePtr Float(double dValue) { return ValuePtr(new COVValueFloat(dValue, &m_metabase.database)); }

    // The values point to this database through their records, so it has to outlive them; the
    // locals of a test body end before the fixture does.
    LoadedMetabase m_metabase;
    TestSharedSettings m_settings;
};

TEST_F(OVValueTest, EachKindReadsItsTextsAndWritesItsOwnForm) {
    // The column accepted is what SetFromText returns and text is what the value shows afterwards,
    // also when the input was refused. A refused number becomes NULL, as with 99999999999, which
    // does not fit a 32-bit integer, while a refused date keeps its old value. Numbers are read up
    // to the first character that does not fit, so "-7 apples" gives -7. An empty text is accepted
    // by strings and truth values and makes them NULL.
    const struct {
        long subType;
        const char* input;
        bool accepted;
        const char* text;
    } cases[] = {
        {COVValue::SubTypeInteger, " 12 ", true, "12"},
        {COVValue::SubTypeInteger, "-7 apples", true, "-7"},
        {COVValue::SubTypeInteger, "+5", true, "5"},
        {COVValue::SubTypeInteger, "x", false, "? - NULL"},
        {COVValue::SubTypeInteger, "", false, "? - NULL"},
        {COVValue::SubTypeInteger, "99999999999", false, "? - NULL"},
        {COVValue::SubTypeInteger, "inf", true, "+inf"},
        {COVValue::SubTypeInteger, " -inf ", true, "-inf"},
        {COVValue::SubTypeInteger, "? - null", true, "? - NULL"},
        {COVValue::SubTypeFloat, "1,5", true, "1.5"},
        {COVValue::SubTypeFloat, "3.5", true, "3.5"},
        {COVValue::SubTypeFloat, "0.1234567", true, "0.123457"},
        {COVValue::SubTypeFloat, "1234567.26", true, "1234567.3"},
        {COVValue::SubTypeFloat, "12345678.6", true, "12345679"},
        {COVValue::SubTypeFloat, "-2e3x", true, "-2000"},
        {COVValue::SubTypeFloat, "nan", false, "? - NULL"},
        {COVValue::SubTypeFloat, "abc", false, "? - NULL"},
        {COVValue::SubTypeFloat, "+inf", true, "+inf"},
        {COVValue::SubTypeString, " a b ", true, " a b "},
        {COVValue::SubTypeString, "inf", true, "inf"},
        {COVValue::SubTypeString, "", true, "? - NULL"},
        {COVValue::SubTypeBoolean, "Ano", true, "yes"},
        {COVValue::SubTypeBoolean, " t", true, "yes"},
        {COVValue::SubTypeBoolean, "1", true, "yes"},
        {COVValue::SubTypeBoolean, "no", true, "no"},
        {COVValue::SubTypeBoolean, "0", true, "no"},
        {COVValue::SubTypeBoolean, "  ", true, "? - NULL"},
        {COVValue::SubTypeBoolean, "inf", true, "+inf"},
        {COVValue::SubTypeDateTime, "1.1.2000", false, "14.12.2026 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.subType) + " '" + c.input + "'");
        ValuePtr pValue = Make(c.subType);
        ASSERT_NE(pValue, nullptr);
        EXPECT_EQ(pValue->GetSubTypeCode(), c.subType);
        // Start from a finite, non-NULL value, so that what the text leaves shows.
        pValue->SetDouble(DateTimeToDayNumber({2026, 12, 14, 0, 0, 0}));
        EXPECT_EQ(pValue->SetFromText(c.input), c.accepted);
        EXPECT_EQ(pValue->GetText(), c.text);
        // The parameter must give the same text as GetText, for NULL and infinity as well.
        std::string param;
        EXPECT_TRUE(pValue->GetParam(param, "Value"));
        EXPECT_EQ(param, c.text);
    }
}

TEST_F(OVValueTest, TheTextOfATruthValueFollowsTheLanguage) {
    ValuePtr pYes = Parse(COVValue::SubTypeBoolean, "y");
    ValuePtr pNo = Parse(COVValue::SubTypeBoolean, "n");
    const struct {
        int language;
        const char* yes;
        const char* no;
    } cases[] = {{0, "yes", "no"}, {1, "ano", "ne"}, {2, "ano", "ne"}, {3, "yes", "no"}, {4, "ano", "ne"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language changes after the values were made, so this passes only if the word is
        // chosen when the text is asked for and not kept in the value.
        m_settings.m_nLanguageType = c.language;
        EXPECT_EQ(pYes->GetText(), c.yes);
        EXPECT_EQ(pNo->GetText(), c.no);
    }
}

TEST_F(OVValueTest, OneOrderPutsNullFirstThenMinusInfinityTheValuesAndPlusInfinity) {
    std::vector<ValuePtr> values;
    for (const char* text : {"? - NULL", "-inf", "3", "+inf", "? - NULL"}) {
        values.push_back(Parse(COVValue::SubTypeInteger, text));
    }
    // Sorting needs a strict order, so CompareValues must give 0 for two NULLs; if either came
    // before the other, the result of the sort would be undefined.
    std::ranges::stable_sort(values, [](const ValuePtr& a, const ValuePtr& b) { return CompareValues(*a, *b) < 0; });
    std::vector<std::string> texts;
    for (const ValuePtr& pValue : values) {
        texts.push_back(pValue->GetText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"? - NULL", "? - NULL", "-inf", "3", "+inf"}));

    // Integers compare as numbers, so 2 comes before 10. Floats have a tolerance: 1.000004 and
    // 1.000001 differ by 0.000003 and are equal, while 1.0004 and 1.0009 differ by 0.0005 and are
    // not. Strings ignore case and put á before b, which a comparison of bytes would not do.
    const struct {
        long subType;
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {COVValue::SubTypeInteger, "? - NULL", "? - NULL", 0},
        {COVValue::SubTypeInteger, "? - NULL", "-inf", -1},
        {COVValue::SubTypeInteger, "+inf", "+inf", 0},
        {COVValue::SubTypeInteger, "-inf", "-inf", 0},
        {COVValue::SubTypeInteger, "-inf", "-2000000000", -1},
        {COVValue::SubTypeInteger, "+inf", "2000000000", 1},
        {COVValue::SubTypeInteger, "2", "10", -1},
        {COVValue::SubTypeFloat, "1.000004", "1.000001", 0},
        {COVValue::SubTypeFloat, "1.0004", "1.0009", -1},
        {COVValue::SubTypeFloat, "2", "1.5", 1},
        {COVValue::SubTypeString, "abc", "ABD", -1},
        {COVValue::SubTypeString, "Čaj", "čaj", 0},
        {COVValue::SubTypeString, "b", "á", 1},
        {COVValue::SubTypeBoolean, "n", "y", -1},
        {COVValue::SubTypeBoolean, "y", "t", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        ValuePtr pA = Parse(c.subType, c.a);
        ValuePtr pB = Parse(c.subType, c.b);
        EXPECT_EQ(CompareValues(*pA, *pB), c.order);
        // Swapping the two values must turn the sign around, and 0 must stay 0.
        EXPECT_EQ(CompareValues(*pB, *pA), -c.order);
    }
}

TEST_F(OVValueTest, ASortedArrayKeepsOneOfEqualValuesAndItsSearchesCompareFieldsExactly) {
    CSortOVValueArray floats;
    for (const char* text : {"2", "+inf", "? - NULL", "1.000004", "-inf"}) {
        // AddSorted gives the index of the new element, and the array then owns it. Releasing the
        // pointer in the call is right only because none of these values equals another.
        EXPECT_GE(floats.AddSorted(Parse(COVValue::SubTypeFloat, text).release()), 0) << text;
    }
    ValuePtr pClose = Float(1.000001);
    // The pointer is lent with get and not released, because -1 means that the array did not take
    // the value and pClose still owns it.
    EXPECT_EQ(floats.AddSorted(pClose.get()), -1) << "equal within the tolerance";
    int nIndex = -1;
    EXPECT_TRUE(floats.FindValue(*pClose, nIndex));
    // The order is NULL, -inf, 1.000004, 2, +inf, so the value that equals pClose within the
    // tolerance stands at index 2.
    EXPECT_EQ(nIndex, 2);
    EXPECT_FALSE(floats.ContainsDouble(1.000001)) << "the search has no tolerance";
    EXPECT_TRUE(floats.ContainsDouble(1.000004));
    EXPECT_TRUE(floats.ContainsDouble(2));
    EXPECT_FALSE(floats.ContainsDouble(3));
    // A number below all the finite ones leads the search to the NULL and -inf entries, which must
    // not count as a match.
    EXPECT_FALSE(floats.ContainsDouble(-1e300));
    EXPECT_TRUE(floats.HasNullValue());

    CSortOVValueArray texts;
    for (const char* text : {"beta", "Alpha", "gamma", "ALPHA"}) {
        ValuePtr pValue = Parse(COVValue::SubTypeString, text);
        // "ALPHA" equals "Alpha" when case is ignored, so it is refused; ownership passes on only
        // after success, and the refused value is freed by its pointer. That leaves 3 of the 4
        // texts.
        if (texts.AddSorted(pValue.get()) >= 0) {
            pValue.release();
        }
    }
    EXPECT_EQ(texts.GetSize(), 3);
    EXPECT_TRUE(texts.ContainsString("BETA"));
    EXPECT_TRUE(texts.ContainsString("alpha"));
    EXPECT_FALSE(texts.ContainsString("delta"));
    EXPECT_FALSE(texts.HasNullValue());

    CSortOVValueArray numbers;
    for (const char* text : {"-inf", "7", "-3"}) {
        numbers.AddSorted(Parse(COVValue::SubTypeInteger, text).release());
    }
    EXPECT_TRUE(numbers.ContainsLong(-3));
    EXPECT_TRUE(numbers.ContainsLong(7));
    // 0 lies between the stored -3 and 7, so the search has to end without a match.
    EXPECT_FALSE(numbers.ContainsLong(0));

    CSortOVValueArray truths;
    truths.AddSorted(Parse(COVValue::SubTypeBoolean, "y").release());
    EXPECT_TRUE(truths.ContainsBool(true));
    EXPECT_FALSE(truths.ContainsBool(false));
}

TEST_F(OVValueTest, NumbersGoInAndOutByKind) {
    ValuePtr pNum = Make(COVValue::SubTypeInteger);
    // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3, and 1e12 stops at the largest
    // 32-bit integer instead of overflowing.
    const struct {
        double in;
        int stored;
    } rounding[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {1e12, 2147483647}};
    for (const auto& c : rounding) {
        SCOPED_TRACE(c.in);
        pNum->SetDouble(c.in);
        EXPECT_EQ(pNum->GetLong(), c.stored);
        EXPECT_EQ(pNum->GetValueAsDouble(), c.stored);
    }
    EXPECT_TRUE(pNum->IsNumeric());
    // A NULL integer no longer counts as numeric and gives NaN as its number, so that it cannot
    // pass for a real 0.
    pNum->SetNull(true);
    EXPECT_FALSE(pNum->IsNumeric());
    EXPECT_TRUE(std::isnan(pNum->GetDouble()));
    pNum->SetInfinityType(COVValue::InfinityPlus);
    pNum->SetDouble(4);
    EXPECT_EQ(pNum->GetText(), "4") << "a number makes the value finite and not NULL";

    ValuePtr pBool = Make(COVValue::SubTypeBoolean);
    // A number very near zero counts as false: 0.000004 gives no, but 0.0005 gives yes. The sign
    // does not matter, and the undefined number makes the value NULL.
    const struct {
        double in;
        const char* text;
    } truths[] = {{0.000004, "no"}, {0.0005, "yes"}, {-1, "yes"}, {0, "no"}, {kUndefinedDouble, "? - NULL"}};
    for (const auto& c : truths) {
        SCOPED_TRACE(c.in);
        pBool->SetDouble(c.in);
        EXPECT_EQ(pBool->GetText(), c.text);
    }
    pBool->SetFromText("y");
    EXPECT_EQ(pBool->GetDouble(), 1.0);
    // Having a number is not the same as being numeric: a truth value gives 1.0 and yet is not
    // numeric. A string is neither, even when its text is "5".
    EXPECT_FALSE(pBool->IsNumeric());
    EXPECT_FALSE(Parse(COVValue::SubTypeString, "5")->IsNumeric());
    EXPECT_TRUE(std::isnan(Parse(COVValue::SubTypeString, "5")->GetDouble()));

    // A date is its day number; its text and key round the number to the nearest day.
    ValuePtr pDate = Make(COVValue::SubTypeDateTime);
    EXPECT_TRUE(pDate->IsNumeric());
    // Day 0 is 1.1.2000. 0.4 rounds to day 0 and 0.5 to day 1, while -0.5 goes away from zero to
    // day -1, which is 31.12.1999. The time 07:05 is about 0.295 of a day, so it does not move the
    // date.
    const struct {
        double dayNumber;
        const char* text;
        const char* key;
    } dates[] = {{0.4, "1.1.2000 00:00:00", "20000101"},
                 {0.5, "2.1.2000 00:00:00", "20000102"},
                 {-0.5, "31.12.1999 00:00:00", "19991231"},
                 {DateTimeToDayNumber({2026, 12, 14, 7, 5, 0}), "14.12.2026 00:00:00", "20261214"}};
    for (const auto& c : dates) {
        SCOPED_TRACE(c.dayNumber);
        pDate->SetDouble(c.dayNumber);
        EXPECT_EQ(pDate->GetText(), c.text);
        EXPECT_EQ(FormatDateKey(static_cast<COVValueDBDate&>(*pDate).GetDate()), c.key);
        // Rounding is for the text and the key alone; the value keeps the fraction, and with it
        // the time of day.
        EXPECT_EQ(pDate->GetDouble(), c.dayNumber);
    }
}

TEST_F(OVValueTest, AddingSumsNumbersAppendsTextsAndPassesOnInfinity) {
    // An integer sum stops at the largest 32-bit value instead of wrapping round, so 2147483647 +
    // 1 stays as it is. For truth values the sum is yes when one of them is yes, and an infinity
    // on the right replaces the finite value on the left, for truth values too.
    const struct {
        long subType;
        const char* a;
        const char* b;
        const char* sum;
    } cases[] = {
        {COVValue::SubTypeInteger, "2", "3", "5"},       {COVValue::SubTypeInteger, "2147483647", "1", "2147483647"},
        {COVValue::SubTypeInteger, "2", "+inf", "+inf"}, {COVValue::SubTypeFloat, "0.25", "1,5", "1.75"},
        {COVValue::SubTypeFloat, "1", "-inf", "-inf"},   {COVValue::SubTypeString, "ab", "cd", "abcd"},
        {COVValue::SubTypeBoolean, "y", "n", "yes"},     {COVValue::SubTypeBoolean, "y", "+inf", "+inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " + " + c.b);
        ValuePtr pA = Parse(c.subType, c.a);
        // Add changes the left value in place; the right one is a temporary that lives until the
        // end of this statement.
        pA->Add(*Parse(c.subType, c.b));
        EXPECT_EQ(pA->GetText(), c.sum);
    }
}

TEST_F(OVValueTest, TheFactoryMakesTheKindOfTheSubtypeAndCopiesAreIndependent) {
    // The temporary pointer lasts until the end of the whole expression, so the cast still sees a
    // living object.
    EXPECT_NE(dynamic_cast<COVValueNum*>(Make(1).get()), nullptr);
    EXPECT_NE(dynamic_cast<COVValueFloat*>(Make(2).get()), nullptr);
    EXPECT_NE(dynamic_cast<COVValueStr*>(Make(3).get()), nullptr);
    EXPECT_NE(dynamic_cast<COVValueBool*>(Make(4).get()), nullptr);
    EXPECT_NE(dynamic_cast<COVValueDBDate*>(Make(5).get()), nullptr);
    EXPECT_EQ(COVValue::CreateValue(nullptr), nullptr);
    EXPECT_EQ(Make(1)->GetSubTypeName(), "Integer");
    EXPECT_EQ(Make(1)->GetRecord()->GetDatabase(), &m_metabase.database);

    // Here a refused text gives no value at all, whereas SetFromText on an existing integer
    // returns false and leaves it NULL.
    EXPECT_EQ(CreateValueFromText(SubType(1), "x"), nullptr);
    ValuePtr pRead(CreateValueFromText(SubType(2), "2,5"));
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetText(), "2.5");

    // A copy has a record of its own: changing the original leaves it as it was.
    CSortOVValueArray source;
    for (const char* text : {"? - NULL", "-inf", "7"}) {
        source.AddSorted(Parse(COVValue::SubTypeInteger, text).release());
    }
    COVValueArray copies;
    // The array is made owning before the copies go in, so that it frees them; otherwise nobody
    // here would.
    copies.SetOwning(true);
    ASSERT_TRUE(CopyValueArray(copies, source));
    ASSERT_EQ(copies.GetSize(), 3);
    // The source is sorted as NULL, -inf, 7, so index 2 is the 7. If the copy shared its record,
    // it would show 8 below.
    source.GetAt(2)->SetFromText("8");
    const char* const expected[] = {"? - NULL", "-inf", "7"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copies.GetAt(i)->GetText(), expected[i]);
        EXPECT_NE(copies.GetAt(i)->GetRecord(), source.GetAt(i)->GetRecord());
        EXPECT_NE(dynamic_cast<COVValueNum*>(copies.GetAt(i)), nullptr);
    }

    // CopyFrom takes the NULL flag, the infinity and the content.
    ValuePtr pTarget = Parse(COVValue::SubTypeString, "old");
    pTarget->CopyFrom(*Parse(COVValue::SubTypeString, "new"));
    EXPECT_EQ(pTarget->GetText(), "new");
    // The empty string is NULL, so copying it must also replace the "new" that the target held.
    pTarget->CopyFrom(*Parse(COVValue::SubTypeString, ""));
    EXPECT_TRUE(pTarget->IsNull());
}

TEST_F(OVValueTest, AFieldValueFillsTheKindAndANullFieldMakesItNull) {
    CDBVariant stamp;
    stamp.type = DBVariantType::Date;
    stamp.dateValue = {2026, 12, 14, 7, 5, 0};
    CDBVariant midnight = stamp;
    midnight.dateValue = {2026, 12, 14, 0, 0, 0};
    CDBVariant timeOnly = stamp;
    // A date part of zeros stands for a field that has a time only.
    timeOnly.dateValue = {0, 0, 0, 7, 5, 9};
    CDBVariant number;
    number.type = DBVariantType::Long;
    number.longValue = 42;
    CDBVariant real;
    real.type = DBVariantType::Double;
    real.doubleValue = 2.5;
    // A variant that is left as constructed stands for a NULL field.
    const CDBVariant null;
    // A string made from a stamp keeps just the parts that are there: date and time give 14
    // digits, midnight gives the 8 of the date, and a time without a date gives 6. A date value
    // shows the day alone. The number 42 becomes yes as a truth value, since it is not zero.
    const struct {
        long subType;
        const CDBVariant* field;
        const char* text;
    } cases[] = {
        {COVValue::SubTypeString, &stamp, "20261214070500"},
        {COVValue::SubTypeString, &midnight, "20261214"},
        {COVValue::SubTypeString, &timeOnly, "070509"},
        {COVValue::SubTypeDateTime, &stamp, "14.12.2026 00:00:00"},
        {COVValue::SubTypeInteger, &number, "42"},
        {COVValue::SubTypeFloat, &number, "42"},
        {COVValue::SubTypeFloat, &real, "2.5"},
        {COVValue::SubTypeBoolean, &number, "yes"},
        {COVValue::SubTypeInteger, &null, "? - NULL"},
        {COVValue::SubTypeString, &null, "? - NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.subType) + " " + c.text);
        ValuePtr pValue(CreateValueFromVariant(SubType(c.subType), *c.field));
        ASSERT_NE(pValue, nullptr);
        EXPECT_EQ(pValue->GetText(), c.text);
        // A field read into an infinite value makes it finite.
        pValue->SetInfinityType(COVValue::InfinityPlus);
        pValue->SetFromDBVariant(*c.field);
        EXPECT_EQ(pValue->GetText(), c.text);
    }
}

// Values stored in the metabase and read back, and fields of every type read from the store's own columns.
class OVValueStoreTest : public LoadedMetabaseTest {};

TEST_P(OVValueStoreTest, StoredValuesAndStoreFieldsComeBackEqual) {
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    // The set covers NULL, both infinities, accented letters and quotes, which an insert has to
    // escape or bind properly to bring back unchanged.
    const struct {
        long subType;
        const char* text;
    } stored[] = {{1, "-12"},  {1, "? - NULL"},         {1, "+inf"}, {2, "0.125"},
                  {2, "-inf"}, {3, "Čeština 'quoted'"}, {4, "yes"},  {4, "no"}};
    std::vector<std::pair<long, std::string>> expected;
    for (const auto& c : stored) {
        ValuePtr pValue(COVValue::CreateValue(FindDBValueSubTypeInDatabase(c.subType, m_pMetabase.get())));
        if (!pValue->SetSpecialFromText(c.text)) {
            pValue->SetFromText(c.text);
        }
        ASSERT_TRUE(pValue->Insert()) << m_reports.Log();
        // The ID is noted together with the text that the value itself gives, so the loaded value
        // is compared with the state that was stored and not with the input.
        expected.emplace_back(pValue->GetID(), pValue->GetText());
    }
    ValuePtr pDate(COVValue::CreateValue(FindDBValueSubTypeInDatabase(5, m_pMetabase.get())));
    const double dDayNumber = DateTimeToDayNumber({2026, 12, 14, 7, 5, 0});
    pDate->SetDouble(dDayNumber);
    ASSERT_TRUE(pDate->Insert());
    const long nDateID = pDate->GetID();
    // With this reset, no value built on the metabase is left when it is reopened; the others
    // ended with their pass of the loop.
    pDate.reset();

    ASSERT_TRUE(Reopen()) << m_reports.Log();
    auto& records = Table<CSortDBValueArray>();
    // Eight values from the table and the date make 9 records, so a missing or doubled insert
    // shows here.
    ASSERT_EQ(records.GetSize(), static_cast<int>(expected.size()) + 1);
    for (const auto& [nID, text] : expected) {
        SCOPED_TRACE(text);
        ValuePtr pLoaded(CreateValueFromRecord(records.FindByID(nID)));
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->GetText(), text);
    }
    ValuePtr pLoadedDate(CreateValueFromRecord(records.FindByID(nDateID)));
    // The text of a date shows midnight, so the time of day is checked through the number. The
    // allowed 1e-9 of a day is less than a tenth of a millisecond.
    EXPECT_NEAR(pLoadedDate->GetDouble(), dDayNumber, 1e-9);

    // The columns of the store's own types, read as the data columns read them; an empty text is a value, not NULL.
    Execute(IsPostgreSql() ? "CREATE TABLE Fields (k INTEGER, i INTEGER, f DOUBLE PRECISION, s TEXT, b SMALLINT, "
                             "d TIMESTAMP)"
                           : "CREATE TABLE Fields (k INTEGER, i INTEGER, f REAL, s TEXT, b INTEGER, d TIMESTAMP)");
    // The three rows hold ordinary values, then the largest integer with an empty text and a
    // false, and last NULL in each column but the key.
    Execute("INSERT INTO Fields VALUES (1, -7, 0.5, 'Ano', 1, '2026-12-14 07:05:00')");
    Execute("INSERT INTO Fields VALUES (2, 2147483647, 1234567.26, '', 0, '2026-12-14 00:00:00')");
    Execute("INSERT INTO Fields VALUES (3, NULL, NULL, NULL, NULL, NULL)");
    // Column is the position in the SELECT, counted from 1, and rows gives the expected text for
    // each fetched row. The first five entries must stay in the order of columns 2 to 6, because
    // the reading loop finds the kind of a column by that position. The sixth reads column 6 once
    // more, as a string, and so has to come after them.
    const struct {
        int column;
        int kind;
        long subType;
        const char* rows[3];
    } columns[] = {
        {2, kDBKindInteger, 1, {"-7", "2147483647", "? - NULL"}},
        {3, kDBKindDouble, 2, {"0.5", "1234567.3", "? - NULL"}},
        {4, kDBKindText, 3, {"Ano", "", "? - NULL"}},
        {5, kDBKindBoolean, 4, {"yes", "no", "? - NULL"}},
        {6, kDBKindDateTime, 5, {"14.12.2026 00:00:00", "14.12.2026 00:00:00", "? - NULL"}},
        {6, kDBKindDateTime, 3, {"20261214070500", "20261214", "? - NULL"}},
    };
    OdbcStatement statement(m_pMetabase->GetConnection());
    // Sorting by k fixes the order of the rows, so that nRow can serve as the index into the
    // expected texts.
    ASSERT_TRUE(statement.executeDirect("SELECT k, i, f, s, b, d FROM Fields ORDER BY k"))
        << statement.lastError().text;
    std::vector<OdbcColumnDescription> description;
    for (int nRow = 0; nRow < 3; ++nRow) {
        ASSERT_EQ(statement.fetch(), OdbcFetch::Row) << statement.lastError().text;
        if (nRow == 0) {
            // The description holds for the whole result, so it is fetched once, with the first
            // row.
            ASSERT_TRUE(statement.describeResult(description));
        }
        // A driver gives each field of a row once.
        CDBVariant fields[7];
        // The array is indexed by column number, so places 0 and 1 stay unused, and the key in
        // column 1 is not read.
        for (int nColumn = 2; nColumn <= 6; ++nColumn) {
            const int nKind = columns[nColumn - 2].kind;
            // The description counts from 0 while columns count from 1, hence the - 1.
            ASSERT_TRUE(ReadDBVariant(statement, nColumn, description[nColumn - 1].sqlType, nKind, fields[nColumn]))
                << statement.lastError().text;
        }
        // The values are made from the fields read above and not from the statement, which lets
        // column 6 serve both as a date and as a string.
        for (const auto& c : columns) {
            SCOPED_TRACE(std::to_string(nRow) + ": " + c.rows[nRow]);
            ValuePtr pValue(
                CreateValueFromVariant(FindDBValueSubTypeInDatabase(c.subType, m_pMetabase.get()), fields[c.column]));
            EXPECT_EQ(pValue->GetText(), c.rows[nRow]);
        }
    }
}

// Without this line the store test above would have no store to run on.
OV_METABASE_STORES(OVValueStoreTest);

} // namespace
