/*
 * Runs small made-up upgrade programs against a real metabase on each store and checks which
 * columns, version number and messages they leave. A test stores a version, hands a program to
 * RunSchemaUpgrade or RunDataFixes, then looks in the catalog and in tpParamsDB for the outcome.
 * The two row programs differ only in their last row, so a run that fails with one can be repeated
 * with the other on the same metabase.
 */
#include "persist/upgrade/SchemaUpgrade.h"

#include "base/QuietMode.h"
#include "base/Texts.h"
#include "persist/CatalogColumns.h"
#include "persist/DBParams.h"
#include "tests/persist/MetabaseStore.h"

#include <string>
#include <vector>

namespace {

// The rows of a small upgrade over two tables of the metabase: one row per version from 25 to 40, the row of 40
// failing unless the fixed statement is chosen.
constexpr const char* kFailing[] = {"SELECT NoSuchColumn FROM tmMatrix"};
constexpr const char* kWorking[] = {"SELECT MatrixID FROM tmMatrix"};
// Neither 98 nor 99 is a candidate of ReadVersion, so if either UPDATE stayed in force it would
// answer -1 instead of the expected version.
constexpr const char* kIgnored[] = {"UPDATE tpParamsDB SET longValue = 98 WHERE Name = 'VersionDB'",
                                    "SELECT NoSuchColumn FROM tmMatrix",
                                    "UPDATE tpParamsDB SET longValue = 99 WHERE Name = 'VersionDB'"};

// The only row that writes a version: a run that includes it ends at 26, and one that starts later
// keeps the number it started with.
constexpr UpgradeChange kRow25[] = {{.op = UpgradeOp::AddColumn, .table = "tmMatrix", .name = "UpgradeOld"},
                                    {.op = UpgradeOp::SetVersion, .version = 26}};
// The defaults are SQL literals, so the text one carries its own quotes.
constexpr UpgradeChange kRow30[] = {
    {.op = UpgradeOp::AddColumn, .table = "tmMatrix", .name = "UpgradeText", .defaultLiteral = "'x'"},
    {.op = UpgradeOp::AddColumn, .table = "tmMatrix", .name = "UpgradeCount", .kind = ColumnKind::Integer,
     .defaultLiteral = "0", .indexed = true}};
constexpr UpgradeChange kMissingFlag[] = {
    {.op = UpgradeOp::AddColumn, .table = "taTaskGroup", .name = "UpgradeFlag", .kind = ColumnKind::Boolean}};
constexpr const char* kProbeFlag[] = {"SELECT UpgradeFlag FROM taTaskGroup"};
// The second probe falls back on the whole oldest row. If it ran by mistake in an upgrade from 30,
// UpgradeOld would appear and the version would become 26, and the first test checks both.
constexpr UpgradeChange kRow35[] = {
    {.op = UpgradeOp::RunStatements, .statements = kIgnored, .rule = BlockRule::Ignoring},
    {.op = UpgradeOp::Probe, .statements = kProbeFlag, .whenMissing = kMissingFlag},
    {.op = UpgradeOp::Probe, .statements = kProbeFlag, .whenMissing = kRow25}};
// The column comes before the failing statement so that there is something to undo. The fixed
// number 41 is the one the error message must name, whatever version is stored.
constexpr UpgradeChange kRow40Failing[] = {
    {.op = UpgradeOp::AddColumn, .table = "tmMatrix", .name = "UpgradeLate", .kind = ColumnKind::Float},
    {.op = UpgradeOp::RunStatements, .statements = kFailing, .messageVersion = MessageVersion::Fixed, .version = 41}};
constexpr UpgradeChange kRow40Working[] = {
    {.op = UpgradeOp::AddColumn, .table = "tmMatrix", .name = "UpgradeLate", .kind = ColumnKind::Float},
    {.op = UpgradeOp::RunStatements, .statements = kWorking, .messageVersion = MessageVersion::Fixed, .version = 41}};

constexpr UpgradeRow kFailingRows[] = {{25, kRow25}, {30, kRow30}, {35, kRow35}, {40, kRow40Failing}};
constexpr UpgradeRow kWorkingRows[] = {{25, kRow25}, {30, kRow30}, {35, kRow35}, {40, kRow40Working}};
// No data fixes, and 20 as the oldest version accepted: 24 is still upgraded although the first
// row is 25, while 19 is refused.
const UpgradeProgram kFailingProgram{kFailingRows, {}, 20};
const UpgradeProgram kWorkingProgram{kWorkingRows, {}, 20};

class SchemaUpgradeTest : public MetabaseStoreTest {
protected:
    void SetUp() override {
        MetabaseStoreTest::SetUp();
        // A skip in the base class only returns from its own SetUp, so without this check the
        // metabase would be opened with no store behind it.
        if (IsSkipped())
            return;
        Open(m_metabase);
        ASSERT_TRUE(m_metabase.GetParams().DBLoadTable());
    }
    // GoogleTest calls this after a skipped or failed SetUp too, so these calls also meet a
    // metabase that was never opened.
    void TearDown() override {
        m_metabase.UnloadData();
        m_metabase.DBDone();
        MetabaseStoreTest::TearDown();
    }

    void StoreVersion(long nVersion) { ASSERT_TRUE(m_metabase.GetParams().SetVersionDB(nVersion)); }
    bool HasColumn(const char* table, const char* column) { return CatalogColumnExists(m_metabase, table, column); }
    // Asks the table itself and not the loaded parameters, so it shows what was really stored.
    // Only the listed numbers are recognised; any other gives -1, and a test that expects a new
    // number must add it here.
    long ReadVersion() {
        long version = -1;
        for (long candidate : {26L, 30L, 157L})
            if (Count(m_metabase, "tpParamsDB", "Name = 'VersionDB' AND longValue = " + std::to_string(candidate)))
                version = candidate;
        return version;
    }

    CDBMetabase m_metabase;
};

} // namespace

TEST_P(SchemaUpgradeTest, OnlyTheRowsFromTheStoredVersionOnRun) {
    StoreVersion(30);
    m_reports.Clear();
    ASSERT_TRUE(RunSchemaUpgrade(m_metabase, kWorkingProgram)) << m_reports.Log();
    EXPECT_FALSE(HasColumn("tmMatrix", "UpgradeOld"));
    EXPECT_TRUE(HasColumn("tmMatrix", "UpgradeText"));
    EXPECT_TRUE(HasColumn("tmMatrix", "UpgradeCount"));
    EXPECT_TRUE(HasColumn("tmMatrix", "UpgradeLate"));
    // The missing column was added by its probe; the second probe then found it and left the other row alone.
    EXPECT_TRUE(HasColumn("taTaskGroup", "UpgradeFlag"));
    // Only the oldest row writes a version, and the ignoring block stopped at its failing statement: the UPDATE
    // before it was undone, the one after it never ran, and the row's later changes stand.
    EXPECT_EQ(ReadVersion(), 30);
    EXPECT_TRUE(m_reports.Boxes().empty());
}

TEST_P(SchemaUpgradeTest, AVersionBelowTheOldestRowIsUpgradedFromTheFirstRow) {
    StoreVersion(24);
    ASSERT_TRUE(RunSchemaUpgrade(m_metabase, kWorkingProgram)) << m_reports.Log();
    EXPECT_TRUE(HasColumn("tmMatrix", "UpgradeOld"));
    EXPECT_EQ(ReadVersion(), 26);
    // The loaded parameters must follow the table, or later code would still see 24.
    EXPECT_EQ(m_metabase.GetParams().GetVersionDB(), 26);
}

TEST_P(SchemaUpgradeTest, AFailingRowIsUndoneAndARerunGoesOnFromIt) {
    StoreVersion(30);
    m_reports.Clear();
    // The flag is global, so it is put back right after the call; the check between is an EXPECT,
    // which goes on after a failure, where an ASSERT would leave the later tests quiet.
    g_bQuietMode = true;
    EXPECT_FALSE(RunSchemaUpgrade(m_metabase, kFailingProgram));
    g_bQuietMode = false;
    EXPECT_TRUE(HasColumn("tmMatrix", "UpgradeCount")) << "the rows before it stay done";
    EXPECT_FALSE(HasColumn("tmMatrix", "UpgradeLate")) << "its own changes are undone";
    // Quiet, the two boxes that are shown regardless go to the log.
    EXPECT_TRUE(m_reports.Boxes().empty());
    EXPECT_NE(m_reports.Log().find("Error updating database to new version 41!\n"), std::string::npos);
    // PostgreSQL folds unquoted names to lower case in its messages and SQLite keeps them as
    // written, hence the comparison in lower case.
    EXPECT_NE(ToLowerAscii(m_reports.Log()).find("nosuchcolumn"), std::string::npos) << m_reports.Log();

    m_reports.Clear();
    // The stored version is still 30, since no row from 30 on writes one, so the rerun meets
    // columns that are already there.
    ASSERT_TRUE(RunSchemaUpgrade(m_metabase, kWorkingProgram)) << m_reports.Log();
    EXPECT_TRUE(HasColumn("tmMatrix", "UpgradeLate"));
    EXPECT_EQ(m_reports.Log(), "") << "nothing that the first run made is made again";
}

TEST_P(SchemaUpgradeTest, AVersionOlderThanTheProgramReachesIsRefusedUntouched) {
    StoreVersion(19);
    m_reports.Clear();
    EXPECT_FALSE(RunSchemaUpgrade(m_metabase, kWorkingProgram));
    EXPECT_FALSE(HasColumn("tmMatrix", "UpgradeOld"));
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"Error updating database to new version 20!"});
}

TEST_P(SchemaUpgradeTest, TheDataFixesOfThePassedVersionsRunBeforeEachNextNumberIsStored) {
    // Static, so that the lambdas can reach it without a capture; it therefore outlives one
    // store's run and is cleared first.
    static std::vector<long> s_seen;
    s_seen.clear();
    // The sign tells the fixes apart: the one of 150 would add a positive number, the one of 152
    // adds a negative. Starting from 151, the single -152 shows that the first was passed over and
    // that the second ran with 152 as the current version.
    constexpr DataFix kFixes[] = {
        {150, [](CDBMetabase& metabase) { s_seen.push_back(metabase.GetParams().GetVersionDB()); }},
        {152, [](CDBMetabase& metabase) { s_seen.push_back(-metabase.GetParams().GetVersionDB()); }}};
    const UpgradeProgram program{{}, kFixes, 20};
    StoreVersion(151);
    EXPECT_TRUE(RunDataFixes(m_metabase, program));
    EXPECT_EQ(s_seen, std::vector<long>{-152});
    EXPECT_EQ(ReadVersion(), 157);
}

TEST_P(SchemaUpgradeTest, TypeNamesAndBooleanTextsOfTheParametersAreTakenOnlyInTheKnownForms) {
    CSortDBParamsMBArray& params = m_metabase.GetParams();
    params.FindOrAddParam("SQLTextName")->m_strValue = "VARCHAR(40)";
    params.FindOrAddParam("SQLFloatName")->m_strValue = "FLOAT; DROP TABLE tmMatrix";
    params.FindOrAddParam("TRUEStr")->m_strValue = "1 OR 1=1";
    params.FindOrAddParam("FALSEStr")->m_strValue = "false";
    EXPECT_EQ(m_metabase.GetSQLTextName(), "VARCHAR(40)");
    // The qualified call bypasses the metabase's own version and gives the base class's answer,
    // which must replace a parameter text of unknown form.
    EXPECT_EQ(m_metabase.GetSQLFloatName(), m_metabase.CDBDatabase::GetSQLFloatName());
    EXPECT_EQ(m_metabase.GetTRUEStr(), m_metabase.CDBDatabase::GetTRUEStr());
    EXPECT_EQ(m_metabase.GetFALSEStr(), "false");
}

OV_METABASE_STORES(SchemaUpgradeTest);
