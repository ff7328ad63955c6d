/*
 * Feeds fields to a CColumnValueIndex row by row and checks the value number it keeps for each row
 * and the sorted list of distinct values with their frequencies. Both tests go through Add, which
 * calls Finish only once every row was accepted. Values that the index keeps apart may still
 * compare as equal, and then the list is refused while the row numbers stay valid.
 */
#include "model/ColumnValueIndex.h"

#include "model/OVValue.h"
#include "model/OVValueArray.h"
#include "persist/DBVariant.h"
#include "tests/base/TestSharedSettings.h"
#include "tests/persist/codes/LoadedCodeTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fields as a read of a column gives them, and values of the column's kind made from them.
class ColumnValueIndexTest : public ::testing::Test {
protected:
    static CDBVariant Text(const std::string& strText) {
        CDBVariant field;
        field.type = DBVariantType::String;
        field.textValue = strText;
        return field;
    }
    static CDBVariant Number(double dValue) {
        CDBVariant field;
        field.type = DBVariantType::Double;
        field.doubleValue = dValue;
        return field;
    }
    // Adds the fields as rows, values of the subtype; false at the first refused row.
    bool Add(CColumnValueIndex& index, long nSubType, const std::vector<CDBVariant>& fields, int nMaxValues) {
        // Passed along with each row, since the index itself is not told the subtype; the subtype
        // is looked up for the database of m_metabase.
        const auto make = [&](const CDBVariant& field) {
            COVValue* pValue = COVValue::CreateValue(FindDBValueSubTypeInDatabase(nSubType, &m_metabase.database));
            pValue->SetFromDBVariant(field);
            return pValue;
        };
        for (const CDBVariant& field : fields) {
            if (!index.AddRow(field, nMaxValues, make)) {
                // Leaves before Finish; the rows accepted so far stay counted in the index.
                return false;
            }
        }
        index.Finish();
        return true;
    }
    static std::string Listed(const CSortOVValueArray& values, const CLongArray& frequencies) {
        std::string strList;
        for (int i = 0; i < values.GetSize(); ++i) {
            // A blank follows every entry, the last one too, so the expected lists end in a blank.
            // The two arrays run in parallel.
            strList += values.GetAt(i)->GetText() + ":" + std::to_string(frequencies[i]) + " ";
        }
        return strList;
    }

    LoadedMetabase m_metabase;
    TestSharedSettings m_settings;
};

TEST_F(ColumnValueIndexTest, RowsNameTheirValuesAndTheListIsTheGroupedReadsUnlessTwoValuesCompareAsEqual) {
    const CDBVariant null;
    const struct {
        const char* name;
        long nSubType;
        std::vector<CDBVariant> fields;
        // The value number of each row, given in order of first appearance: bo, a, null, bo
        // becomes 0, 1, 2, 0. Null counts as a value of its own.
        std::vector<int> rows;
        const char* list; // empty: the list is refused
    } cases[] = {
        {"texts", COVValue::SubTypeString, {Text("bo"), Text("a"), null, Text("bo")}, {0, 1, 2, 0},
         "? - NULL:1 a:1 bo:2 "},
        // Equal without regard to case: which one a list shows is the database's order.
        {"cases", COVValue::SubTypeString, {Text("bo"), Text("Bo")}, {0, 1}, ""},
        // Within the tolerance of the comparison of numbers.
        {"near numbers", COVValue::SubTypeFloat, {Number(1.0), Number(1.0 + 1e-12), Number(2)}, {0, 1, 2}, ""},
        {"numbers", COVValue::SubTypeFloat, {Number(2), Number(0.5), Number(2)}, {0, 1, 0}, "0.5:1 2:2 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CColumnValueIndex index;
        ASSERT_TRUE(Add(index, c.nSubType, c.fields, CColumnValueIndex::kValuesMax));
        ASSERT_EQ(index.GetRowCount(), static_cast<int>(c.rows.size()));
        for (int r = 0; r < index.GetRowCount(); ++r) {
            EXPECT_EQ(index.GetValueOfRow(r), c.rows[static_cast<std::size_t>(r)]) << r;
        }
        CSortOVValueArray values;
        CLongArray frequencies;
        EXPECT_EQ(index.CopyDistinctValues(values, frequencies), *c.list != '\0');
        // For a refused list this compares with the empty string, so both arrays must have been
        // left without entries.
        EXPECT_EQ(Listed(values, frequencies), c.list);
    }
}

TEST_F(ColumnValueIndexTest, AValueBeyondTheMaximumIsRefusedAKnownOneNot) {
    CColumnValueIndex index;
    // x and y fill the maximum of two, the second x is already known and passes as the third row,
    // and z is refused. That leaves two values and three rows.
    EXPECT_FALSE(Add(index, COVValue::SubTypeString, {Text("x"), Text("y"), Text("x"), Text("z")}, 2));
    EXPECT_EQ(index.GetValueCount(), 2);
    EXPECT_EQ(index.GetRowCount(), 3);
}

} // namespace
