/*
 * Writes small text files into the test's temporary folder, runs CTxtImport over them and checks
 * what each stage of an import produces. An import goes in a fixed order: source path, ReadSample,
 * ReadMetadata when there is metadata, PrepareColumns, and only then names, columns and the values
 * of a line. The fixture's helpers run these stages on one shared importer, which keeps its
 * settings between calls within a test. Table-driven tests mostly build a new importer per case,
 * so that nothing carries over from the case before. Refusals are checked twice, by the returned
 * false and by the message in the log file, which grows over the whole test.
 */
#include "import/text/TxtImport.h"

#include "base/ExtStdioFile.h"
#include "base/QuietMode.h"
#include "tests/base/TempAppLog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// The importer over a text file written by the test: the sample read, and the metadata when given.
class TxtImportTest : public TempAppLogTest {
protected:
    void SetUp() override {
        TempAppLogTest::SetUp();
        g_bQuietMode = true;
    }
    void TearDown() override {
        // The flag is a global that outlives the fixture, so it has to be cleared here or later
        // tests in the same program would run in quiet mode too.
        g_bQuietMode = false;
        TempAppLogTest::TearDown();
    }
    // Without metadata the importer keeps whatever metadata an earlier call gave it. A failing
    // ASSERT here leaves only this helper, not the calling test, so the test's later checks still
    // run.
    void Read(const std::string& content, const std::string& metadata = {}) {
        m_folder.WriteFile("data.txt", content);
        m_importer.SetSourcePath(m_folder.Path("data.txt"));
        ASSERT_TRUE(m_importer.ReadSample());
        if (!metadata.empty()) {
            m_folder.WriteFile("data.meta", metadata);
            m_importer.SetMetadataPath(m_folder.Path("data.meta"));
            ASSERT_TRUE(m_importer.ReadMetadata());
        }
    }
    // PrepareColumns needs the sample, and the metadata if there is any, to be read first. It is
    // still called when Read has failed, because a fatal failure returns only from the function it
    // occurs in.
    void Prepare(const std::string& content, const std::string& metadata = {}) {
        Read(content, metadata);
        ASSERT_TRUE(m_importer.PrepareColumns());
    }
    // "name kind/subtype" of every column, members in brackets after their multi-column.
    std::string Describe(const CTxtImportColumnArray& columns) const {
        // Kinds and subtypes are printed as plain numbers, so the expected strings in the tests
        // depend on the values of the constants. A skipped column gets a trailing "-", and a
        // multi-column calls this method again for its members: "M:997/0[a:8/0 c:8/0]" is M with
        // the two members a and c.
        std::string text;
        for (int i = 0; i < columns.GetSize(); ++i) {
            const CTxtImportColumn& column = *columns.GetColumn(i);
            text += (text.empty() ? "" : " ") + column.GetName() + ":" + std::to_string(column.GetKind()) + "/" +
                    std::to_string(column.GetDateSubType()) + (column.IsSkipped() ? "-" : "");
            if (column.IsMultiColumn())
                text += "[" + Describe(column.GetMembers()) + "]";
        }
        return text;
    }
    std::string Log() const { return m_folder.ReadFile("app.log"); }

    CTxtImport m_importer;
};

TEST_F(TxtImportTest, FieldsOfALine) {
    // A quote has a meaning only as the first character of a field: in a"b and p""q the quotes
    // stay as they are, and a lone quote is kept as text. A separator at the end opens one more
    // empty field, so "a;b;" has the fields 0 to 2, and an empty line still has the field 0.
    const struct {
        const char* line;
        char separator;
        int index;
        bool exists;
        const char* field;
    } cases[] = {
        {"a;b;c", ';', 0, true, "a"},
        {"a;b;c", ';', 2, true, "c"},
        {"a;b;c", ';', 3, false, ""},
        {"a;;c", ';', 1, true, ""},
        {"a;b;", ';', 2, true, ""},
        {"a;b;", ';', 3, false, ""},
        {"\"x;y\";z", ';', 0, true, "x;y"},
        {"\"x;y\";z", ';', 1, true, "z"},
        {"\"say \"\"hi\"\"\";z", ';', 0, true, "say \"hi\""},
        {"a\"b;c", ';', 0, true, "a\"b;c"},
        {"\"x\"\"y\";p\"\"q", ';', 1, true, "p\"\"q"},
        {"\"", ';', 0, true, "\""},
        {"", ';', 0, true, ""},
        {"", ';', 1, false, ""},
        {"a\tb", '\t', 1, true, "b"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.line) + " #" + std::to_string(test.index));
        m_importer.SetColumnSeparator(test.separator);
        // The old text must be gone even when the field does not exist: the cases that expect
        // false also expect an empty string.
        std::string field = "old";
        EXPECT_EQ(m_importer.GetField(test.line, test.index, field), test.exists);
        EXPECT_EQ(field, test.field);
    }
}

// Walking forward, going back and stepping past the end give what a fresh scan of each field gives.
TEST_F(TxtImportTest, FieldsInAnyOrderMatchAFreshScan) {
    m_importer.SetColumnSeparator(',');
    // Decoded, the five fields are 1, then a,b then an empty one, then q" and end. A separator
    // inside quotes and a doubled quote right before a closing one are the places where a
    // remembered position could go wrong.
    const std::string line = "1,\"a,b\",,\"q\"\"\",end";
    std::vector<std::string> fresh;
    // Index 5 is one past the last field, so the last entry of fresh is the empty text of a field
    // that does not exist.
    for (int k = 0; k < 6; ++k) {
        // A new importer for each index leaves no position from an earlier field to continue from.
        CTxtImport other;
        other.SetColumnSeparator(',');
        std::string field;
        other.GetField(line, k, field);
        fresh.push_back(field);
    }
    m_importer.SetLine(line);
    // The order covers a step forward, a jump over a field (2 to 4), going back (4 to 1), a read
    // past the end (5) and a return from there (5 to 4).
    for (int k : {0, 1, 2, 4, 1, 3, 5, 4, 0, 5}) {
        SCOPED_TRACE(k);
        std::string field;
        EXPECT_EQ(m_importer.GetField(k, field), k < 5);
        EXPECT_EQ(field, fresh[static_cast<std::size_t>(k)]);
    }
    // Both ways of reading could be wrong in the same manner and still agree, so the two difficult
    // fields are also compared with fixed texts.
    EXPECT_EQ(fresh[1], "a,b");
    EXPECT_EQ(fresh[3], "q\"");
}

TEST_F(TxtImportTest, SeparatorChosenFromTheSample) {
    // The more frequent separator wins: in "a,b;c;d" two semicolons beat one comma. A tie between
    // comma and semicolon, as in "a,b;c", goes to the semicolon, and so does a sample without any
    // separator.
    const struct {
        const char* sample;
        char separator;
    } cases[] = {
        {"a,b,c\n1,2,3\n", ','},
        {"a,b;c;d\n", ';'},
        {"a,b;c\n", ';'},
        {"a\tb\tc|d\n", '\t'},
        {"a|b|c\n", '|'},
        {"abc\n", ';'},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.sample);
        CTxtImport importer;
        m_folder.WriteFile("sample.txt", test.sample);
        importer.SetSourcePath(m_folder.Path("sample.txt"));
        ASSERT_TRUE(importer.ReadSample());
        EXPECT_EQ(importer.GetColumnSeparator(), test.separator);
    }
}

TEST_F(TxtImportTest, SampleSizeAndMissingFiles) {
    // A sample size of 0 still reads one line, since the columns cannot be worked out from
    // nothing.
    m_importer.SetSampleSize(0);
    Read("first\nsecond\n");
    EXPECT_EQ(m_importer.GetSample().GetSize(), 1);
    m_importer.SetSampleSize(200);
    // The empty line in the middle counts as a line of the sample, and a file shorter than the
    // limit simply gives all its lines.
    Read("a\n\nb\n");
    EXPECT_EQ(m_importer.GetSample().GetSize(), 3);

    // The importer has already read a good sample here, so a false result shows that the new path
    // is really tried.
    m_importer.SetSourcePath(m_folder.Path("missing.txt"));
    EXPECT_FALSE(m_importer.ReadSample());
    m_importer.SetMetadataPath(m_folder.Path("missing.meta"));
    EXPECT_FALSE(m_importer.ReadMetadata());
    EXPECT_NE(Log().find("Could not find the file '" + m_folder.Path("missing.txt") + "' for reading a sample!"),
              std::string::npos);
    EXPECT_NE(Log().find("Could not find the file '" + m_folder.Path("missing.meta") + "' for reading metadata!"),
              std::string::npos);
}

// What is no text file of lines is refused with the line or the file named, at once and without holding the
// input: a device that never ends, a pipe that no program writes, a line without end, a NUL byte.
TEST_F(TxtImportTest, SourcesThatAreNoTextFilesAreRefused) {
    // Opening a pipe for reading normally waits until some program opens it for writing, so an
    // importer that just opened this path would hang the test instead of failing it.
    const std::string fifo = m_folder.Path("pipe.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The second line is one byte over the limit, the smallest length that must be refused. The
    // good first line makes the message prove that the lines are counted.
    m_folder.WriteFile("endless.txt", "a;b\n" + std::string(CExtStdioFile::kMaxLineLength + 1, 'x'));
    m_folder.WriteFile("nul.txt", std::string("a;b\n1;2\n3;x\0y\n", 15));
    // The device, the pipe and the folder all exist, yet they get the message of a file that was
    // not found; only a regular file gets as far as the messages about a line.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {"/dev/zero", "Could not find the file '/dev/zero' for reading a sample!"},
        {fifo, "Could not find the file '" + fifo + "' for reading a sample!"},
        {m_folder.Path(), "Could not find the file '" + m_folder.Path() + "' for reading a sample!"},
        {m_folder.Path("endless.txt"), "Line 2 of the file '" + m_folder.Path("endless.txt") + "' is longer than " +
                                           std::to_string(CExtStdioFile::kMaxLineLength) + " bytes!"},
        {m_folder.Path("nul.txt"), "Line 3 of the file '" + m_folder.Path("nul.txt") + "' holds a NUL character!"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        CTxtImport importer;
        importer.SetSourcePath(test.path);
        EXPECT_FALSE(importer.ReadSample());
        // The log still holds the messages of the earlier cases, but every expected message
        // contains its own path and so cannot be matched by another case.
        EXPECT_NE(Log().find(test.message), std::string::npos) << Log();
    }
    // The message about the line is followed up by a general one that names the file, so both are
    // in the log.
    EXPECT_NE(Log().find("Error reading sample data from '" + m_folder.Path("nul.txt") + "'!"), std::string::npos);
}

// Lines end at LF, CR LF or a lone CR, and the byte-order mark of a UTF-8 file is no part of the first name.
TEST_F(TxtImportTest, LineEndsAndByteOrderMark) {
    // The first literal is split after the byte-order mark because a hex escape takes in all hex
    // digits that follow it, and the "a" of the first name is one. The second text has no line end
    // after its last line, which must still be read.
    for (const char* content : {"\xEF\xBB\xBF" "a;b\n1;2\n3;4\n", "a;b\r1;2\r3;4", "a;b\r\n1;2\r\n3;4\r\n"}) {
        SCOPED_TRACE(content);
        CTxtImport importer;
        m_folder.WriteFile("ends.txt", content);
        importer.SetSourcePath(m_folder.Path("ends.txt"));
        ASSERT_TRUE(importer.ReadSample());
        ASSERT_TRUE(importer.PrepareColumns());
        // Three lines, not more, show that CR LF is taken as one line end and not as two with an
        // empty line between them.
        EXPECT_EQ(importer.GetSample().GetSize(), 3);
        EXPECT_EQ(Describe(importer.GetColumns()), "a:4/0 b:4/0");
    }
}

TEST_F(TxtImportTest, FileNamesFromTheSourcePath) {
    m_importer.SetSourcePath("/data/in/data.2020.txt");
    EXPECT_TRUE(m_importer.MakeFileNames());
    // Only the last extension is cut off. The dot left in "data.2020" becomes an underscore in the
    // table name but stays in the name of the database, which goes into the folder of the source.
    EXPECT_EQ(m_importer.GetTableName(), "data_2020");
    EXPECT_EQ(m_importer.GetDestination(), "/data/in/data.2020.Data.mdb");

    CTxtImport open;
    open.SetMode(CTxtImport::kModeOpenDatabase);
    open.SetSourcePath("sales.txt");
    EXPECT_TRUE(open.MakeFileNames());
    EXPECT_EQ(open.GetTableName(), "sales");
    // With an open database no file name is derived; the destination is a fixed text instead.
    EXPECT_EQ(open.GetDestination(), "<currently opened database>");
}

TEST_F(TxtImportTest, KindsInferredFromTheSample) {
    // All values of a field must fit a kind, or it becomes text: "abc" beside 12 is enough. Empty
    // values do not count, so an empty line before 7 leaves an integer. Nine digits are kept as
    // text, and "1.000" is an integer only when the dot is the thousands separator.
    const struct {
        const char* values; // the field's values, one per line
        const char* thousands;
        int kind;
        int dateSubType;
    } cases[] = {
        {"12\n-5\n+7", "", kTxtKindInteger, 0},
        {"123456789", "", kTxtKindText, 0},
        {"1,5", "", kTxtKindDouble, 0},
        {"1.5\n2", "", kTxtKindDouble, 0},
        {"12.3.2020", "", kTxtKindDateTime, kTxtDateOnly},
        {"12.3.2020 10:15", "", kTxtKindDateTime, kTxtDateAndTime},
        {"10:15\n10:15 PM", "", kTxtKindDateTime, kTxtTimeOnly},
        {"2020-03-12", "", kTxtKindText, 0},
        {"1,5,6", "", kTxtKindText, 0},
        {"1.000\n2.500", ".", kTxtKindInteger, 0},
        {"abc\n12", "", kTxtKindText, 0},
        {"\n7\n", "", kTxtKindInteger, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.values);
        CTxtImport importer;
        // The files hold values from their first line on; with a title line the first value would
        // be taken for the column's name and not be looked at.
        importer.SetTitleLine(false);
        // Set by hand, since a sample such as "1,5" would otherwise make the comma the separator
        // and give two columns instead of one.
        importer.SetColumnSeparator(';');
        importer.SetThousandsSeparator(test.thousands);
        m_folder.WriteFile("kinds.txt", test.values);
        importer.SetSourcePath(m_folder.Path("kinds.txt"));
        ASSERT_TRUE(importer.ReadSample());
        ASSERT_TRUE(importer.PrepareColumns());
        ASSERT_EQ(importer.GetColumns().GetSize(), 1);
        EXPECT_EQ(importer.GetColumns().GetColumn(0)->GetKind(), test.kind);
        EXPECT_EQ(importer.GetColumns().GetColumn(0)->GetDateSubType(), test.dateSubType);
    }
}

// A few values that are not numbers ('?' for a missing value) make a column of numbers text; the log says which.
// Columns that are text for other reasons are not mentioned.
TEST_F(TxtImportTest, AColumnOfNumbersMadeTextByAFewOtherValuesIsLogged) {
    // Non-numbers against numbers per column: age has 2 against 3 and amount 1 against 3, so both
    // are reported. The column word has 4 against 1 and even has 2 against 2, too many to look
    // like numbers with gaps. The nine-digit values of big would be text even without the '?'.
    // Empty fields count on neither side.
    Prepare("age;amount;word;even;big\n"
            "30;1.5;abc;1;123456789\n"
            "?;NA;def;x;?\n"
            "41;2,5;7;2;223456789\n"
            "?;3;ghi;y;323456789\n"
            "52;;jkl;;\n");
    EXPECT_EQ(Describe(m_importer.GetColumns()), "age:8/0 amount:8/0 word:8/0 even:8/0 big:8/0");
    const std::string log = Log();
    EXPECT_NE(log.find("TxtImport - column 'age' is imported as text: 2 of its values in the first 6 lines are not "
                       "numbers, the first '?' on line 3 (a missing value is an empty field)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("column 'amount' is imported as text: 1 of its values in the first 6 lines are not numbers, "
                       "the first 'NA' on line 3"),
              std::string::npos)
        << log;
    for (const char* other : {"'word'", "'even'", "'big'"})
        EXPECT_EQ(log.find(other), std::string::npos) << other << "\n" << log;
}

TEST_F(TxtImportTest, LiteralsOfRawTexts) {
    const struct {
        int kind;
        int dateSubType;
        const char* raw;
        bool yearFirst;
        bool monthFirst;
        const char* literal; // null: cannot be converted
    } cases[] = {
        {kTxtKindText, 0, "O'Brien", false, false, "'O''Brien'"},
        {kTxtKindText, 0, " x ", false, false, "' x '"},
        {kTxtKindText, 0, "", false, false, "NULL"},
        {kTxtKindInteger, 0, " 1.000 ", false, false, "1000"},
        {kTxtKindInteger, 0, "   ", false, false, "NULL"},
        {kTxtKindInteger, 0, "12a", false, false, nullptr},
        {kTxtKindDouble, 0, "1,5", false, false, "1.5"},
        {kTxtKindDouble, 0, "-2.5e3", false, false, "-2.5e3"},
        {kTxtKindDouble, 0, "1.2.3", false, false, nullptr},
        {kTxtKindDateTime, kTxtDateOnly, "5.3.2020", false, false, "'5-3-2020 0:0:0'"},
        {kTxtKindDateTime, kTxtDateOnly, "5.3.2020", false, true, "'3-5-2020 0:0:0'"},
        {kTxtKindDateTime, kTxtDateOnly, "5.3.2020", true, false, "'2020-3-5 0:0:0'"},
        {kTxtKindDateTime, kTxtDateAndTime, "5.3.2020 10:15:30", false, false, "'5-3-2020 10:15:30'"},
        {kTxtKindDateTime, kTxtDateAndTime, "5.3.2020", false, false, "'5-3-2020 0:0:0'"},
        {kTxtKindDateTime, kTxtTimeOnly, "10:15", false, false, "'1-1-1 10:15:0'"},
        {kTxtKindDateTime, kTxtDateOnly, "31.2.2020", false, false, nullptr},
        {kTxtKindDateTime, kTxtTimeOnly, "25:00", false, false, nullptr},
        {kTxtKindBoolean, 0, " -1 ", false, false, "1"},
        {kTxtKindBoolean, 0, "False", false, false, "0"},
        {kTxtKindBoolean, 0, "maybe", false, false, nullptr},
        {kTxtKindBoolean, 0, "1.5", false, false, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.raw) + " as " + std::to_string(test.kind));
        CTxtImport importer;
        // The dot is the thousands separator for integers only: "1.000" has to give 1000, while
        // the dot in "-2.5e3" has to stay a decimal point.
        importer.SetThousandsSeparator(test.kind == kTxtKindInteger ? "." : "");
        importer.SetDateYearFirst(test.yearFirst);
        importer.SetDateMonthFirst(test.monthFirst);
        const CTxtImportColumn column("c", 0, test.kind, test.dateSubType);
        std::string literal;
        ASSERT_EQ(column.ToSQLLiteral(test.raw, importer, literal), test.literal != nullptr);
        if (test.literal != nullptr) {
            EXPECT_EQ(literal, test.literal);
        }
    }
}

TEST_F(TxtImportTest, NamesFromTitleMetadataAndDefaults) {
    // The second Nick gets a number, and the empty fifth title becomes Field05, named by its
    // position in the line counted from 1.
    Prepare("Nick;Nick;Sales_2019;Field;;ID_OV\n1;2;3;4;x;6\n");
    EXPECT_EQ(Describe(m_importer.GetColumns()), "Nick:4/0 Nick_1:4/0 Sales_2019:4/0 Field:4/0 Field05:8/0 ID_OV:4/0");
    m_importer.AutoIDColumn();
    EXPECT_FALSE(m_importer.IsAddIDColumn());
    // The data already has a column ID_OV, so no ID column is to be added, and the name for one
    // steps aside to ID_OV_1.
    EXPECT_EQ(m_importer.GetIDColumnName(), "ID_OV_1");

    CTxtImportColumnArray columns;
    for (const char* name : {"Name", "Name_3"})
        columns.Add(new CTxtImportColumn(name, 0, kTxtKindText, 0));
    // Names are compared without regard to case, while the requested spelling is kept. A number at
    // the end is counted on instead of getting a second one: name_3 clashes with Name_3 and
    // becomes name_4, not name_3_1.
    EXPECT_EQ(columns.MakeUniqueName("name_3"), "name_4");
    EXPECT_EQ(columns.MakeUniqueName("NAME"), "NAME_1");
    EXPECT_EQ(columns.MakeUniqueName("Other"), "Other");
}

// Metadata names, types and skips the fields; a type word reaches past the data; members gather into their
// multi-column at the place of the first one.
TEST_F(TxtImportTest, ColumnsFromMetadata) {
    // The metadata lines hold, in this order, names, types, skip marks and multi-columns, with one
    // entry per field. So "no" leaves out d, and M gathers a and c. The column b has no type word
    // and gets its kind from the sample; extra has no field in the data but exists because of its
    // type word.
    Prepare("h1;h2;h3;h4;h5\n1;2;3;4;5\n", "id;a;b;c;d;extra\ninteger;text;;text;bool;date\n;;;;no\n;M;;M\n");
    EXPECT_EQ(Describe(m_importer.GetColumns()), "id:4/0 M:997/0[a:8/0 c:8/0] b:4/0 extra:998/1");

    m_importer.SetTitleLine(false);
    Prepare("1;2\n", "a;b\ndate;\n;\nM;M\n");
    // A date cannot be a member of a multi-column. The preparation still succeeds, but no column
    // is left, not even b.
    EXPECT_EQ(Describe(m_importer.GetColumns()), "");
    EXPECT_NE(Log().find("An unsupported data-type for a column 'a' to be a part of a multi-column"),
              std::string::npos);

    Prepare("1;2\n", "M;b\n\n\n;M\n");
    // The first field is itself named M and is an integer, so b cannot join it: b is dropped and M
    // stays as it was.
    EXPECT_EQ(Describe(m_importer.GetColumns()), "M:4/0");
    EXPECT_NE(Log().find("Multi-column 'M' for 'b' is not of type 'memo'"), std::string::npos);
}

// With fields 1 and 3 in one multi-column, its value joins their texts; a field missing from a line is NULL.
TEST_F(TxtImportTest, ValuesOfALine) {
    m_importer.SetTitleLine(false);
    // The empty names in the metadata give the default names Field01 to Field04. The second and
    // the fourth field go into M, which takes the place of the second.
    Prepare("x;1;y;2\n", ";\n\n\n;M;;M\n");
    ASSERT_EQ(Describe(m_importer.GetColumns()), "Field01:8/0 M:997/0[Field02:4/0 Field04:4/0] Field03:8/0");
    // The literals follow the order of the columns, not of the fields, so the value of M comes
    // before Field03. The joining semicolon is written once there is text before it: an empty
    // first member gives '2', and a missing second one leaves '1;'. An empty line builds no values
    // at all.
    const struct {
        const char* line;
        bool built;
        std::vector<std::string> literals;
    } cases[] = {
        {"x;1;y;2", true, {"'x'", "'1;2'", "'y'"}},
        {"x;;y;2", true, {"'x'", "'2'", "'y'"}},
        {"x;1", true, {"'x'", "'1;'", "NULL"}},
        {"", false, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        std::vector<STxtImportValue> values;
        ASSERT_EQ(m_importer.GetColumns().BuildValues(test.line, values), test.built);
        std::vector<std::string> literals;
        for (const STxtImportValue& value : values)
            literals.push_back(SQLLiteralOf(value, m_importer));
        EXPECT_EQ(literals, test.literals);
    }
}

// The fields past the limit are not prepared at all: a file of thousands of columns is cut as fast as one of 300.
TEST_F(TxtImportTest, TooManyColumnsAreCutAt254) {
    for (int width : {300, 20000}) {
        SCOPED_TRACE(width);
        std::string line;
        for (int k = 0; k < width; ++k)
            line += (k > 0 ? ";" : "") + std::to_string(k);
        CTxtImport importer;
        m_folder.WriteFile("wide.txt", line + "\n" + line + "\n");
        importer.SetSourcePath(m_folder.Path("wide.txt"));
        ASSERT_TRUE(importer.ReadSample());
        ASSERT_TRUE(importer.PrepareColumns());
        // One column past the limit is kept in the array but not imported, so the two counts
        // differ by one.
        EXPECT_EQ(importer.GetColumns().GetSize(), 255);
        EXPECT_EQ(importer.GetColumns().CountImported(), 254);
    }
    const std::string log = Log();
    const std::string message = "'" + m_folder.Path("wide.txt") + "' too many columns. Data were truncated!";
    std::size_t nMessages = 0;
    // Both widths use the same file name, so the same message is expected once from each import;
    // the search goes on one character after each hit.
    for (std::size_t at = log.find(message); at != std::string::npos; at = log.find(message, at + 1))
        ++nMessages;
    EXPECT_EQ(nMessages, 2u) << "once per import";
}

TEST_F(TxtImportTest, NameChecksRefuseBeforeAnythingIsWritten) {
    const struct {
        const char* table;
        const char* content;
        const char* message; // null: the names pass
    } cases[] = {
        {"sales", "a;b\n1;2\n", nullptr},
        {"x\"; DROP TABLE t; --", "a;b\n1;2\n", "Name of the table 'x\"; DROP TABLE t; --' doesn't obey"},
        {"a.b", "a;b\n1;2\n", "Name of the table 'a.b' doesn't obey"},
        {"select", "a;b\n1;2\n", "Name of the table 'select' doesn't obey"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.table);
        CTxtImport importer;
        m_folder.WriteFile("names.txt", test.content);
        importer.SetSourcePath(m_folder.Path("names.txt"));
        ASSERT_TRUE(importer.ReadSample());
        ASSERT_TRUE(importer.PrepareColumns());
        importer.SetTableName(test.table);
        // CheckNames must return true exactly in the case without a message: a plain word passes,
        // while quotes, a dot or a reserved word in the table name are refused.
        EXPECT_EQ(importer.CheckNames(), test.message == nullptr);
        if (test.message != nullptr) {
            EXPECT_NE(Log().find(test.message), std::string::npos);
        }
    }

    // This table name is acceptable, so the refusal below can only come from the columns.
    m_importer.SetTableName("t");
    // Both "skip" and "no" leave out their field, so the columns are prepared but none of them
    // remains to be created.
    Prepare("a;b\n1;2\n", "a;b\n\nskip;no\n");
    EXPECT_FALSE(m_importer.CheckNames());
    EXPECT_NE(Log().find("No columns to create!"), std::string::npos);
}

} // namespace
