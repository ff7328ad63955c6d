/*
 * Checks how columns of the People table give their values: row by row, as distinct values with
 * frequencies, and as a value list with a histogram. It also covers expression columns and their
 * copies, the answers for template export, the validator and the making of column objects from
 * records. The fixture keys People by ID before a test starts, because reads go in key order and
 * fail when the key is not unique. Tests change the data or the model, look their columns up again
 * after Reload(), and read failures from the shared report log. That log is put into lower case
 * where it names a table or column, as the server folds such names.
 */
#include "model/OVDataColumn.h"

#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVDataColumnDBField.h"
#include "model/OVValidator.h"
#include "model/OVValue.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBTask.h"
#include "tests/model/AnalysedDataStore.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// People initialised and keyed by ID, so that rows are numbered 0 .. 3 for the IDs 1 .. 4.
class OVDataColumnTest : public AnalysedDataStoreTest {
protected:
    void SetUp() override {
        AnalysedDataStoreTest::SetUp();
        // A skip or a fatal failure in the base SetUp() ends only that function, so it has to be
        // asked for here. Without the return the key would be set on a store that was not made
        // ready.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        KeyPeopleByID();
    }
    // The values of the column in row order, as texts.
    std::vector<std::string> Values(const std::string& strColumn) { return Values(*Column("People", strColumn)); }
    // Takes the column itself, for columns that a name cannot tell apart, such as a clone and its
    // source. The checks are EXPECT because ASSERT needs a function that returns void; after a
    // failed read the caller still gets a list to compare.
    std::vector<std::string> Values(COVDataColumn& column) {
        CExtObArray values;
        bool bLimit = false;
        EXPECT_TRUE(column.LoadValues(values, false, 0, bLimit)) << m_reports.Log();
        EXPECT_FALSE(bLimit);
        std::vector<std::string> texts;
        for (int i = 0; i < values.GetSize(); ++i) {
            texts.push_back(static_cast<COVValue*>(values.GetAt(i))->GetText());
        }
        return texts;
    }
    // "value:frequency" of the distinct values, in the values' order.
    std::vector<std::string> Distinct(const std::string& strColumn) {
        // The two arrays run in parallel: frequencies[i] is the number of rows that hold
        // values[i].
        CSortOVValueArray values;
        CLongArray frequencies;
        bool bLimit = false;
        EXPECT_TRUE(Column("People", strColumn)->LoadDistinctValues(values, frequencies, false, 20000, bLimit))
            << m_reports.Log();
        std::vector<std::string> texts;
        for (int i = 0; i < values.GetSize(); ++i) {
            texts.push_back(values.GetAt(i)->GetText() + ":" + std::to_string(frequencies[i]));
        }
        return texts;
    }
    // The text GetText() gives for a NULL value. In the sorted lists NULL stands before the other
    // values.
    static constexpr const char* kNull = "? - NULL";
};

TEST_P(OVDataColumnTest, ValuesComeInKeyOrderWhateverTheStoredOrder) {
    EXPECT_EQ(Values("ID"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Values("Nick"), (std::vector<std::string>{"a", "bo", "bo", kNull}));
    EXPECT_EQ(Values("Age"), (std::vector<std::string>{kNull, "20", "30", "40"}));
    EXPECT_EQ(Values("Score"), (std::vector<std::string>{"2.5", kNull, "1.5", "0.5"}));
    // The texts of booleans are compared with one another and not with a literal, so the test does
    // not depend on the words used for true and false.
    const std::vector<std::string> vip = Values("Vip");
    ASSERT_EQ(vip.size(), 4u);
    EXPECT_EQ(vip[0], vip[3]) << "both false";
    EXPECT_EQ(vip[1], vip[2]) << "both true";
    EXPECT_NE(vip[0], vip[1]);
    // 2023-11-15 is a Wednesday, 2024-02-03 a Saturday, 2024-01-01 a Monday.
    EXPECT_EQ(Values("Born.DayOfWeek"), (std::vector<std::string>{"3", "6", "1", kNull}));
    // The range starts with the earliest date, 2023-11-15, as day 1 and month 1. 2024-02-03 is 15
    // + 31 + 31 + 3 = 80 days later, so day 81; 2024-01-01 is 47 days later, so day 48. Months
    // count by the calendar: November 1, December 2, January 3, February 4.
    EXPECT_EQ(Values("Born.DayOfRange"), (std::vector<std::string>{"1", "81", "48", kNull}));
    EXPECT_EQ(Values("Born.MonthOfRange"), (std::vector<std::string>{"1", "4", "3", kNull}));

    // Stopping at a maximum is no failure.
    CExtObArray values;
    bool bLimit = false;
    // Age has four rows, so a maximum of 2 cuts the read short: two values come back and bLimit
    // tells the caller that there were more.
    ASSERT_TRUE(Column("People", "Age")->LoadValues(values, true, 2, bLimit));
    EXPECT_TRUE(bLimit);
    EXPECT_EQ(values.GetSize(), 2);
}

TEST_P(OVDataColumnTest, DistinctValuesCountTheirRowsNullIncluded) {
    EXPECT_EQ(Distinct("Nick"), (std::vector<std::string>{std::string(kNull) + ":1", "a:1", "bo:2"}));
    EXPECT_EQ(Distinct("Age"), (std::vector<std::string>{std::string(kNull) + ":1", "20:1", "30:1", "40:1"}));
    // A part of a date is computed by the program, from the dates in key order.
    EXPECT_EQ(Distinct("Born.Year"), (std::vector<std::string>{std::string(kNull) + ":1", "2023:1", "2024:2"}));
    // November 2023 lies in quarter 4, January and February 2024 both in quarter 1, so two rows
    // share the value 1.
    EXPECT_EQ(Distinct("Born.Quarter"), (std::vector<std::string>{std::string(kNull) + ":1", "1:2", "4:1"}));

    // The short list for template export is for columns that are not cardinal.
    ASSERT_TRUE(Column("People", "Nick")->LoadColumnInfo());
    EXPECT_EQ(Column("People", "Nick")->GetDistinctList().GetSize(), 3);
    // For a cardinal column the call still succeeds and just leaves the list empty, so an empty
    // list is no sign of failure.
    ASSERT_TRUE(Column("People", "Age")->LoadColumnInfo());
    EXPECT_EQ(Column("People", "Age")->GetDistinctList().GetSize(), 0);
}

TEST_P(OVDataColumnTest, TheValueListHoldsRowValuesAndAHistogram) {
    COVDataColumn* pAge = Column("People", "Age");
    ASSERT_TRUE(pAge->PrepareValueList()) << m_reports.Log();
    EXPECT_TRUE(pAge->HasValueList());
    // The list counts NULL as a value of its own: NULL, 20, 30, 40.
    EXPECT_EQ(pAge->GetValueList().GetSize(), 4);
    ASSERT_EQ(pAge->GetRowValues().GetSize(), 4);
    // A numeric column keeps the number itself for each row, unlike the text column below.
    EXPECT_EQ(pAge->GetRowValues()[1], 20);
    EXPECT_EQ(pAge->GetRowValues()[3], 40);
    // 100 bins between 20 and 40: the minimum in the first, the maximum in the last, NULL in none.
    const CLongArray& histogram = pAge->GetHistogram();
    ASSERT_EQ(histogram.GetSize(), 100);
    EXPECT_EQ(histogram[0], 1);
    // 30 lies midway between 20 and 40 and is expected in bin 49, not 50. This fits a scale up to
    // the last index: 10 / 20 * 99 = 49.5, cut to 49.
    EXPECT_EQ(histogram[49], 1);
    EXPECT_EQ(histogram[99], 1);
    // The sum over all bins would show a NULL counted in any of them: four rows, but only three
    // numbers.
    long nCounted = 0;
    for (int i = 0; i < histogram.GetSize(); ++i) {
        nCounted += histogram[i];
    }
    EXPECT_EQ(nCounted, 3);

    // A text row holds the position of its value in the sorted list: NULL, a, bo.
    COVDataColumn* pNick = Column("People", "Nick");
    ASSERT_TRUE(pNick->EnsureValueList()) << m_reports.Log();
    ASSERT_EQ(pNick->GetRowValues().GetSize(), 4);
    // The rows are a, bo, bo, NULL, which gives the positions 1, 2, 2, 0. Position 0 is a real
    // entry, the NULL, and not a mark for a missing one.
    EXPECT_EQ((std::vector<double>{pNick->GetRowValues()[0], pNick->GetRowValues()[1], pNick->GetRowValues()[2],
                                   pNick->GetRowValues()[3]}),
              (std::vector<double>{1, 2, 2, 0}));
    EXPECT_EQ(pNick->GetHistogram().GetSize(), 0) << "no histogram of texts";
    pNick->ClearValues();
    EXPECT_FALSE(pNick->HasValueList());
    EXPECT_EQ(pNick->GetValueList().GetSize(), 0);
}

TEST_P(OVDataColumnTest, NoValuesFromATableWithoutAUniqueKeyOrFromAColumnThatIsNotReady) {
    // A second row with ID 4 makes the key ambiguous. Init(true) still succeeds, so it is the
    // reads below that refuse the table.
    Write("INSERT INTO People VALUES (4, 'dup', NULL, 50, 1.0, " + std::string(IsPostgreSql() ? "FALSE" : "0") + ")");
    ASSERT_TRUE(Table("People")->Init(true)) << m_reports.Log();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    CExtObArray values;
    bool bLimit = false;
    EXPECT_FALSE(Column("People", "Age")->LoadValues(values, false, 0, bLimit));
    EXPECT_EQ(values.GetSize(), 0);
    EXPECT_NE(ToLowerAscii(m_reports.Log()).find("duplicit values found in the primary key of the matrix 'people'!"),
              std::string::npos)
        << m_reports.Log();
    CSortOVValueArray list;
    CLongArray frequencies;
    // Distinct values depend on the unique key too, although their result has no row order.
    EXPECT_FALSE(Column("People", "Nick")->LoadDistinctValues(list, frequencies, false, 100, bLimit));

    Write("DELETE FROM People WHERE Nick = 'dup'");
    // With the duplicate gone, a reload is enough for the key to pass again, as the read of Nick
    // at the end shows. The failure for Age therefore comes from its ready flag alone, which
    // leaves the other columns readable.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    Column("People", "Age")->SetReady(false);
    EXPECT_FALSE(Column("People", "Age")->LoadValues(values, false, 0, bLimit));
    EXPECT_NE(ToLowerAscii(m_reports.Log()).find("database column 'age' is not available in the table 'people'!"),
              std::string::npos);
    EXPECT_TRUE(Column("People", "Nick")->LoadValues(values, false, 0, bLimit)) << m_reports.Log();
}

TEST_P(OVDataColumnTest, AnExpressionColumnIsOneStatementOrNothing) {
    auto* pTwice = new COVDataColumnVyraz(Table("People"), "Twice");
    ASSERT_TRUE(pTwice->Insert()) << m_reports.Log();
    // Until a formula is set, the column stands in a statement as a constant.
    EXPECT_EQ(pTwice->GetSQLExpression(), "(0)");
    pTwice->SetFormula("Age*2", ValueSubType::Integer, true);
    EXPECT_TRUE(pTwice->IsReady()) << m_reports.Log();
    // No LoadStatInfo() is called here: SetFormula() has measured the column already. The ages 20,
    // 30 and 40 double to 40, 60 and 80, and the NULL row stays out of the range.
    EXPECT_EQ(pTwice->GetValueMin(), 40);
    EXPECT_EQ(pTwice->GetValueMax(), 80);
    EXPECT_EQ(Values("Twice"), (std::vector<std::string>{kNull, "40", "60", "80"}));

    pTwice->SetFormula("Age; DELETE FROM People", ValueSubType::Integer, true);
    EXPECT_FALSE(pTwice->IsReady());
    EXPECT_NE(m_reports.Log().find("it is not part of one SQL statement (Age; DELETE FROM People)"), std::string::npos)
        << m_reports.Log();
    // Counted through the writing connection, to show that the second statement in the formula
    // never ran.
    EXPECT_EQ(CountRows(m_writer, "People"), 4);
}

// A copy of an expression column is stored beside it under its name, with its expression and type, and reads
// the same values, also after reopening.
TEST_P(OVDataColumnTest, AnExpressionColumnClonesIntoAStoredCopy) {
    auto* pTwice = new COVDataColumnVyraz(Table("People"), "Twice");
    ASSERT_TRUE(pTwice->Insert()) << m_reports.Log();
    pTwice->SetFormula("Score*2", ValueSubType::Float, true);
    ASSERT_TRUE(pTwice->IsReady()) << m_reports.Log();
    // The IDs are kept as numbers to find both columns again after Reload(). The name would not
    // do, since the source and its copy are both called "Twice".
    const long nSource = pTwice->GetID();
    COVDataColumn* pClone = pTwice->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    const long nClone = pClone->GetID();
    EXPECT_NE(nClone, nSource);
    EXPECT_TRUE(pClone->IsValid());

    const std::vector<std::string> expected{"5", kNull, "3", "1"};
    ASSERT_TRUE(Reload()) << m_reports.Log();
    for (const long nID : {nSource, nClone}) {
        SCOPED_TRACE(nID);
        auto* pLoaded = static_cast<COVDataColumn*>(Table("People")->GetColumns().FindID(static_cast<int>(nID)));
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_TRUE(pLoaded->IsFormula());
        EXPECT_EQ(pLoaded->GetName(), "Twice");
        EXPECT_EQ(pLoaded->GetDefinition(), "Score*2");
        EXPECT_EQ(pLoaded->GetValueSubType(), ValueSubType::Float);
        EXPECT_EQ(Values(*pLoaded), expected);
    }
}

TEST_P(OVDataColumnTest, TemplateExportAnswersTheKindTheKeyAndTheDistinctValues) {
    COVDataColumn* pNick = Column("People", "Nick");
    // Inserted before LoadColumnInfo(), so that the loaded information can list this attribute
    // under "Quantity".
    auto* pAttribute = new COVAttributeColumn(pNick, "Nick", nullptr);
    ASSERT_TRUE(pAttribute->Insert()) << m_reports.Log();
    ASSERT_TRUE(pNick->LoadColumnInfo()) << m_reports.Log();
    // Parameter names match in any case. The number after # counts from 0 in the list NULL, a, bo:
    // #2 is bo with 2 rows, #3 lies past the end, and no number means the first entry. A key
    // position of -1 means that the column is not in the key. When GetParam() fails, the same
    // string receives the error text.
    const struct {
        const char* pszColumn;
        const char* pszName;
        bool bAnswered;
        std::string strText;
    } cases[] = {
        {"Nick", "PrimaryKey", true, "No"},
        {"ID", "primarykey", true, "Yes"},
        {"ID", "PrimaryKeyPosition", true, "0"},
        {"Nick", "PrimaryKeyPosition", true, "-1"},
        {"Nick", "DerivedColumn", true, "No"},
        {"Born.Year", "DerivedColumn", true, "Yes"},
        {"Nick", "MCColumn", true, "No"},
        {"Nick", "Cardinality", true, "Nominal"},
        {"Age", "Cardinality", true, "Cardinal"},
        {"Nick", "DistinctValuesMax", true, "1000"},
        {"Nick", "DistinctValue.Value", true, kNull},
        {"Nick", "DistinctValue.Value#2", true, "bo"},
        {"Nick", "DistinctValue.Frequency#2", true, "2"},
        {"Nick", "DistinctValue.Count#2", false, "Unknown param name - DistinctValue.Count#2"},
        {"Nick", "DistinctValue.Value#3", false, "Error parsing loop index number - DistinctValue.Value#3"},
        {"Nick", "Name", true, Column("People", "Nick")->GetName()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszColumn) + " " + c.pszName);
        std::string strText;
        EXPECT_EQ(Column("People", c.pszColumn)->GetParam(strText, c.pszName), c.bAnswered);
        EXPECT_EQ(strText, c.strText);
    }
    CExtObArray* pArray = nullptr;
    // Distinct values are no array of objects: the name is known, so the answer is true, but the
    // pointer stays null and a loop has to take its length from GetArrayCount().
    ASSERT_TRUE(pNick->GetArray(pArray, "DistinctValue"));
    EXPECT_EQ(pArray, nullptr);
    EXPECT_EQ(pNick->GetArrayCount(pArray, "DistinctValue"), 3);
    ASSERT_TRUE(pNick->GetArray(pArray, "Quantity"));
    ASSERT_NE(pArray, nullptr);
    ASSERT_EQ(pArray->GetSize(), 1);
    EXPECT_EQ(pArray->GetAt(0), pAttribute);
    ASSERT_TRUE(Table("People")->GetArray(pArray, "Attribute"));
    // The table hands out its own column array and not a copy, so the caller must not delete or
    // change it.
    EXPECT_EQ(pArray, &Table("People")->GetColumns());
    ASSERT_TRUE(Table("People")->GetArray(pArray, "MatrixJoin"));
    EXPECT_EQ(pArray->GetSize(), 0);
    pNick->ClearColumnInfo();
    // After clearing, the name is still known but has no array behind it. A caller has to test the
    // pointer as well as the result.
    EXPECT_TRUE(pNick->GetArray(pArray, "Quantity"));
    EXPECT_EQ(pArray, nullptr);

    // The attribute reads the distinct values of its column while the column is ready.
    CSortOVValueArray values;
    CLongArray frequencies;
    bool bLimit = false;
    ASSERT_TRUE(pAttribute->LoadDistinctValues(values, frequencies, false, bLimit)) << m_reports.Log();
    EXPECT_EQ(values.GetSize(), 3);
    // The attribute sorts by the key of its table, so its rows come in the same order as those of
    // the column.
    EXPECT_EQ(pAttribute->GetSQLOrderBy(), Table("People")->GetPrimaryKeyList());
    EXPECT_EQ(pAttribute->GetSQLWhere(), "");
    pNick->SetReady(false);
    EXPECT_FALSE(pAttribute->LoadDistinctValues(values, frequencies, false, bLimit));
}

TEST_P(OVDataColumnTest, AColumnMissingFromTheDatabaseFailsItsCheckIntoTheValidator) {
    COVValidator validator;
    validator.m_bCollecting = true;
    EXPECT_TRUE(Column("People", "Age")->CheckInDatabase(validator));
    // The database is not changed here: the ready flag alone decides what CheckInDatabase()
    // answers. The check before it added no item, hence the single error.
    Column("People", "Age")->SetReady(false);
    EXPECT_FALSE(Column("People", "Age")->CheckInDatabase(validator));
    ASSERT_EQ(validator.GetErrorCount(), 1);
    EXPECT_EQ(ToLowerAscii(validator.GetItems().GetItemAt(0)->m_strText),
              "database column 'age' not found in the database table 'people'.");
}

TEST_P(OVDataColumnTest, AColumnFromAHypothesisHasAModelObjectOnlyForTheProceduresThatGiveValues) {
    CDBTask task;
    CDBHypothesis hypothesis;
    // The factory reaches the task type through the record and its hypothesis, so the loop below
    // changes only the task. The three objects live on the stack and must outlast the calls that
    // follow these pointers.
    hypothesis.m_pTask = &task;
    CDBDataColumn record;
    record.m_pSubType = FindDBDataColumnSubType(COVDataColumn::KindHypothesis);
    record.m_pSourceHypothesis = &hypothesis;
    const struct {
        long nTaskType;
        bool bObject;
    } cases[] = {{1, true}, {3, false}, {6, true}, {13, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nTaskType);
        task.m_pTaskSubType = FindDBTaskSubType(c.nTaskType);
        // The column is never inserted into the table, so the test owns it and has to delete it.
        std::unique_ptr<COVDataColumn> pColumn(CreateDataColumnObject(Table("People"), &record));
        ASSERT_EQ(pColumn != nullptr, c.bObject);
        if (pColumn) {
            EXPECT_TRUE(pColumn->IsHypothesisDerived());
            EXPECT_TRUE(pColumn->IsDerived());
            EXPECT_FALSE(pColumn->IsQuery());
        }
    }
    // The last task type tried was 2, which gives no object. Without a source hypothesis there is
    // no task to ask, and the column is made.
    record.m_pSourceHypothesis = nullptr;
    EXPECT_NE(std::unique_ptr<COVDataColumn>(CreateDataColumnObject(Table("People"), &record)), nullptr);
}

// TEST_P bodies run only for an instantiated suite, so a new fixture of this kind needs such a
// line too.
OV_METABASE_STORES(OVDataColumnTest);

} // namespace
