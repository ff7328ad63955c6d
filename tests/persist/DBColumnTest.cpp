/*
 * Checks how single columns turn a bound member into text and SQL, and how they store a value read
 * from a variant or from text. A column holds a pointer to the member, so the cases set a value
 * through the column and then look at the variable itself. Reference columns come in two forms:
 * one resolves an ID to a record of the small table below, the other keeps the bare number.
 */
#include "persist/DBColumn.h"

#include "persist/DBDatabase.h"
#include "persist/DBReferencedTable.h"
#include "persist/DBVariant.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A referenced table of three records with the IDs 1 to 3.
struct Row : CObject {
    explicit Row(long nID) : id(nID) {}
    long id;
};

class Rows : public CDBReferencedTable {
public:
    Rows() {
        for (long id = 1; id <= 3; ++id) {
            m_rows.push_back(std::make_unique<Row>(id));
        }
    }
    // An unknown ID gives null, which the reference test relies on when it reads the ID 99.
    CObject* FindRecordByID(long nID) const override {
        for (const auto& row : m_rows) {
            if (row->id == nID) {
                return row.get();
            }
        }
        return nullptr;
    }
    // The downcast holds because this table creates nothing but Row objects.
    long GetRecordID(const CObject& record) const override { return static_cast<const Row&>(record).id; }
    Row* At(long nID) const { return static_cast<Row*>(FindRecordByID(nID)); }

private:
    std::vector<std::unique_ptr<Row>> m_rows;
};

// Builds the variant a numeric result would give; a default CDBVariant stands for NULL in the
// cases below.
CDBVariant Long(std::int64_t value) {
    CDBVariant variant;
    variant.type = DBVariantType::Long;
    variant.longValue = value;
    return variant;
}

TEST(DBColumnTest, ValueTextsAndLiteralsOfEveryKind) {
    bool flag = true;
    std::int32_t count = -5;
    double ratio = 0.1;
    SDate day;
    day.Set(2012, 3, 5);
    std::string name = "O'Neil";
    std::string empty;
    std::string notice = "first\r\nsecond";
    SDateTime created;
    created.Set(2026, 12, 14, 7, 5, 0);

    struct Case {
        const char* name;
        int kind;
        DBValuePointer member;
        const char* plain;     // without a database: the dump form
        const char* plainInDb; // plain with a database
        const char* literal;
    };
    // The three texts differ where the target matters: a Boolean is Y in a dump but 1 in SQL, an
    // empty text is NULL only as a literal, and a memo's line break becomes || in all three.
    const Case cases[] = {
        {"Flag", kDBKindBoolean, &flag, "Y", "Y", "1"},
        {"Count", kDBKindInteger, &count, "-5", "-5", "-5"},
        {"Ratio", kDBKindDouble, &ratio, "0.1", "0.1", "0.1"},
        // A date keeps the database's format even in the plain form.
        {"Day", kDBKindDate, &day, "05-03-2012", "'2012-03-05'", "'2012-03-05'"},
        {"Name", kDBKindText, &name, "O'Neil", "O'Neil", "'O''Neil'"},
        {"Empty", kDBKindText, &empty, "", "", "NULL"},
        {"Notice", kDBKindMemo, &notice, "first||second", "first||second", "'first||second'"},
        {"Created", kDBKindDateTime, &created, "14-12-2026-07-05-00", "14-12-2026-07-05-00", "'2026-12-14 07:05:00'"},
    };
    const CDBDatabase database;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDBColumn column(c.name, c.kind);
        ASSERT_TRUE(column.Bind(c.member));
        EXPECT_EQ(column.GetValueText(nullptr, true), c.plain);
        EXPECT_EQ(column.GetValueText(&database, true), c.plainInDb);
        EXPECT_EQ(column.GetSQLValue(&database), c.literal);
        EXPECT_EQ(column.GetAssignment(&database), std::string(c.name) + " = " + c.literal);
    }
}

TEST(DBColumnTest, BindsOnlyMembersThatHoldItsKind) {
    std::string text;
    std::int32_t number = 0;
    long id = 0;
    CDBColumn integer("Count", kDBKindInteger);
    EXPECT_FALSE(integer.Bind(&text));
    // After a refused bind the column has no member, so its text is empty and storing a value into
    // it must do no harm.
    EXPECT_EQ(integer.GetValueText(nullptr, true), "");
    integer.SetFromVariant(Long(4));
    EXPECT_TRUE(integer.Bind(&number));
    // An integer column accepts both widths, since IDs are long while other numbers are 32-bit.
    EXPECT_TRUE(integer.Bind(&id));
    CDBColumn memo("Notice", kDBKindMemo);
    EXPECT_TRUE(memo.Bind(&text));
    CDBColumnRef reference("TaskID", nullptr, 1);
    // A resolving reference needs a record pointer, which is set with BindRecord, so a plain
    // number is refused.
    EXPECT_FALSE(reference.Bind(&number));
}

TEST(DBColumnTest, IDColumnsAddTheOffsetToWhatTheyRead) {
    long id = 0;
    CDBColumnID column("ParamsID", 0);
    ASSERT_TRUE(column.Bind(&id));
    EXPECT_TRUE(column.IsIDColumn());
    column.SetIDOffset(100);
    column.SetFromVariant(Long(7));
    // The offset is added to what was read, not to what the member held: 7 + 100 is 107, and the
    // next read gives 8 + 100, not 107 + 8.
    EXPECT_EQ(id, 107);
    column.SetFromText("8");
    EXPECT_EQ(id, 108);
    EXPECT_EQ(column.GetValueText(nullptr, true), "108");
}

TEST(DBColumnTest, ReferenceColumnsResolveIDsToRecords) {
    const Rows rows;
    Row* target = nullptr;
    CDBColumnRef column("TaskID", &rows, 1);
    column.BindRecord(target);
    const CDBDatabase database;

    column.SetFromVariant(Long(2));
    EXPECT_EQ(target, rows.At(2));
    EXPECT_EQ(column.GetSQLValue(&database), "2");
    // NULL clears the reference left by the read before, and the SQL value follows the pointer
    // back to NULL.
    column.SetFromVariant(CDBVariant{});
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(column.GetSQLValue(&database), "NULL");
    // An ID that is not in the table leaves the reference empty without a word.
    column.SetFromVariant(Long(99));
    EXPECT_EQ(target, nullptr);
    column.SetIDOffset(1);
    column.SetFromText("2");
    // The offset is applied before the lookup: 2 + 1 finds record 3.
    EXPECT_EQ(target, rows.At(3));
    column.SetFromText("null");
    EXPECT_EQ(target, nullptr);
}

TEST(DBColumnTest, IndirectReferencesKeepTheBareIDWithTheOffset) {
    struct Case {
        const char* text;
        long expected;
    };
    // Both -1 and NULL mean no reference and give 0 without the offset, whereas 0 counts as an ID
    // and becomes 0 + 100.
    const Case cases[] = {{"7", 107}, {"-1", 0}, {"NULL", 0}, {"0", 100}};
    std::int32_t id = 5;
    CDBColumnRefIndirect column("SourceID", "tiHypothesis", 0);
    ASSERT_TRUE(column.Bind(&id));
    EXPECT_EQ(column.GetMapName(), "tiHypothesis");
    column.SetIDOffset(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        column.SetFromText(c.text);
        EXPECT_EQ(id, c.expected);
    }
    column.SetFromVariant(CDBVariant{});
    EXPECT_EQ(id, 0);
    column.SetFromVariant(Long(3));
    EXPECT_EQ(id, 103);
}

} // namespace
