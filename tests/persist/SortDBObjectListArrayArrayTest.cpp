/*
 * Two small code tables are loaded from their built-in rows, and the collection that their
 * database keeps of them is exported as XML and as Lua. The fixture attaches both tables to one
 * database object, loads them outside database mode and points two global paths at files in a
 * temporary folder. Each test then runs one export, reads the file back and compares its text, so
 * order, indentation and escaping all count. The paths are global state, so they are set before a
 * test and cleared after it.
 */
#include "persist/SortDBObjectListArrayArray.h"

#include "base/AutoGuards.h"
#include "persist/DBCodeTableRow.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DatabaseMode.h"
#include "persist/codes/CodeTableData.h"
#include "tests/base/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The number before the last text sets the order of the exported items: 5, 10 and 9000 put rows 4,
// 1 and 2 in that sequence, whatever their IDs. Row 3, with 9999, is in neither expected file,
// while row 2, with 9000, is in both.
constexpr CodeRowDef kShapeRows[] = {
    {1, "round", "Circle", "O", 10, "-"},
    {2, "sq", "Square & <Box>", "[]", 9000, "Four \"equal\" sides"},
    {3, "hidden", "Hidden", "H", 9999, "-"},
    // A note of two lines and a key that is no Lua name must not become code.
    {4, "not a name", "Dot", ".", 5, "one line\r\nos.exit(1)"},
};
const CodeTableDef kShapeTable = {
    950,     "tsShape", "ShapeID", "CDBShape", CodeTableHolder::Metabase, CodeTableLoad::Always, CodeTableLookup::None,
    "Shape", kShapeRows};

// A table that keeps its old name and is exported under its current one.
constexpr CodeRowDef kQuantifierRows[] = {
    {1, "FUI", "Founded implication", "=>", 1, "-"},
};
const CodeTableDef kQuantifierTable = {112,
                                       "tsQuantifierType",
                                       "QuantifierTypeID",
                                       "CDBFTQuantifierType",
                                       CodeTableHolder::EveryDatabase,
                                       CodeTableLoad::Always,
                                       CodeTableLookup::None,
                                       "FTQuantifierType",
                                       kQuantifierRows};

// Two code tables built in memory, as the documentation generator builds them; the list orders them by their
// code-table names, so the renamed quantifier table comes first.
class CodeTableExportTest : public ::testing::Test {
protected:
    // Attaching comes first, because the exports reach the tables only through
    // m_database.GetCodeTables().
    void SetUp() override {
        m_shapes.SetDatabase(&m_database);
        m_quantifiers.SetDatabase(&m_database);
        // Database mode must be off while the tables load, since m_database is never opened here
        // and the rows have to come from the definitions. The guard covers the rest of SetUp, an
        // early return from a failed ASSERT included.
        CAutoOffOn fileMode(&g_bDatabaseMode);
        ASSERT_TRUE(m_shapes.DBLoadTable());
        ASSERT_TRUE(m_quantifiers.DBLoadTable());
        g_strCodeTablesXMLPath = m_folder.Path("OVCodesDef.xml");
        g_strCodeTablesLuaPath = m_folder.Path("OVCodesDef.lua");
    }
    // GoogleTest calls this even after a fatal failure in SetUp, so the paths do not stay pointed
    // at a folder that goes away with the fixture.
    void TearDown() override {
        g_strCodeTablesXMLPath.clear();
        g_strCodeTablesLuaPath.clear();
    }

    TempFolder m_folder;
    CDBObjectDatabase m_database;
    // Both tables are declared after the database they are attached to, so they are destroyed
    // before it.
    CSortDBCodeTableArray m_shapes{kShapeTable};
    CSortDBCodeTableArray m_quantifiers{kQuantifierTable};
};

TEST_F(CodeTableExportTest, TheXMLExportHasARootAndEscapedTexts) {
    ASSERT_TRUE(m_database.GetCodeTables().ExportXML());
    // The whole file is compared, the version line included, so a new version text has to be
    // entered here too. Markup characters and quotes become entities, while the line break in row
    // 4's description stays as it is.
    EXPECT_EQ(m_folder.ReadFile("OVCodesDef.xml"), "<?xml version=\"1.0\"?>\n"
                                                   "<OVCodesDef>\n"
                                                   "<OVVersion>1.0 of 14.12.2026</OVVersion>\n"
                                                   "<CodeTable name=\"FTQuantifierType\">\n"
                                                   " <Item id=\"1\">\n"
                                                   "  <Name>Founded implication</Name>\n"
                                                   "  <KeyName>FUI</KeyName>\n"
                                                   "  <ShortName>=&gt;</ShortName>\n"
                                                   "  <Description>-</Description>\n"
                                                   " </Item>\n"
                                                   "</CodeTable>\n"
                                                   "<CodeTable name=\"Shape\">\n"
                                                   " <Item id=\"4\">\n"
                                                   "  <Name>Dot</Name>\n"
                                                   "  <KeyName>not a name</KeyName>\n"
                                                   "  <ShortName>.</ShortName>\n"
                                                   "  <Description>one line\r\nos.exit(1)</Description>\n"
                                                   " </Item>\n"
                                                   " <Item id=\"1\">\n"
                                                   "  <Name>Circle</Name>\n"
                                                   "  <KeyName>round</KeyName>\n"
                                                   "  <ShortName>O</ShortName>\n"
                                                   "  <Description>-</Description>\n"
                                                   " </Item>\n"
                                                   " <Item id=\"2\">\n"
                                                   "  <Name>Square &amp; &lt;Box&gt;</Name>\n"
                                                   "  <KeyName>sq</KeyName>\n"
                                                   "  <ShortName>[]</ShortName>\n"
                                                   "  <Description>Four &quot;equal&quot; sides</Description>\n"
                                                   " </Item>\n"
                                                   "</CodeTable>\n"
                                                   "</OVCodesDef>\n");
}

TEST_F(CodeTableExportTest, TheLuaExportKeepsEveryTextInsideItsKeyOrComment) {
    ASSERT_TRUE(m_database.GetCodeTables().ExportLua());
    const std::string content = m_folder.ReadFile("OVCodesDef.lua");
    // Only the fixed start of the header is checked. The body begins after the line break that
    // ends the version line, so the version text itself does not matter here.
    const std::string head = "-- OVCodesDef.lua\n-- Version ";
    ASSERT_EQ(content.rfind(head, 0), 0u) << content;
    const std::string body = content.substr(content.find('\n', head.size()) + 1);
    // A key that is no Lua name is written as a quoted index. The line break in its note becomes
    // the visible characters \r\n, because a real one would end the Lua comment and leave
    // os.exit(1) as a statement. A description of "-" adds no parentheses, as the line for Circle
    // shows.
    EXPECT_EQ(body, "\n"
                    "ov.codes.FTQuantifierType = {\n"
                    "\t\tFUI= 1,                               -- Founded implication\n"
                    "};\n"
                    "\n"
                    "ov.codes.Shape = {\n"
                    "\t\t[\"not a name\"]= 4,                    -- Dot (one line\\r\\nos.exit(1))\n"
                    "\t\tround= 1,                             -- Circle\n"
                    "\t\tsq= 2,                                -- Square & <Box> (Four \"equal\" sides)\n"
                    "};\n"
                    "\n");
}

} // namespace
