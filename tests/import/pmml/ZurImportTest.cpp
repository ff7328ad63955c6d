// The PMML import on the people of tests/model/AnalysedDataStore.h, keyed by ID: damaged and hostile files each
// with their coded error and the metabase as it was, a complete 4ft task, the primary key from the data
// dictionary, the fields of the transformation dictionary that are skipped, and the alias file.
#include "tests/import/pmml/ZurImportFixture.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVAttributeGroup.h"
#include "model/OVCategoryKinds.h"
#include "model/OVInterval.h"
#include "model/OVMetabase.h"
#include "model/OVTask.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "model/tasks/OVTaskFT.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskFT.h"
#include "persist/tasks/DBTaskGroup.h"
#include "tests/persist/ReportCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Settings of a task over the attributes above: an antecedent of two literals in one class of equivalence and
// a succedent of one category.
constexpr const char* kSettings = R"(
  <BBASettings>
    <BBASetting id="ages"><FieldRef>AGES</FieldRef><Coefficient><Type>subset</Type></Coefficient></BBASetting>
    <BBASetting id="long"><FieldRef>Nicks</FieldRef><Coefficient><Type>one</Type><Category>LONG</Category>
      </Coefficient></BBASetting>
  </BBASettings>
  <DBASettings>
    <DBASetting id="ante"><MinimalLength>1</MinimalLength><BASettingRef>first</BASettingRef>
      <BASettingRef>SECOND</BASettingRef></DBASetting>
    <DBASetting id="first"><Name>First</Name><BASettingRef>l1</BASettingRef><BASettingRef>l2</BASettingRef>
      </DBASetting>
    <DBASetting id="second"><Name>Second</Name></DBASetting>
    <DBASetting id="l1"><BASettingRef>ages</BASettingRef><EquivalenceClass>same</EquivalenceClass>
      <LiteralType>remaining</LiteralType></DBASetting>
    <DBASetting id="l2"><BASettingRef>long</BASettingRef><EquivalenceClass>SAME</EquivalenceClass>
      <LiteralSign>negative</LiteralSign></DBASetting>
    <DBASetting id="succ"><BASettingRef>third</BASettingRef></DBASetting>
    <DBASetting id="third"><Name>Third</Name><BASettingRef>l2</BASettingRef></DBASetting>
  </DBASettings>
  <AntecedentSetting>ante</AntecedentSetting>
  <ConsequentSetting>succ</ConsequentSetting>)";
// The thresholds stand in the reverse of their final order: confidence comes first but carries
// Order 1, BASE comes second and carries none. ACompleteTaskIsStoredWithItsSettingsAndMarkedValid
// relies on this, expecting BASE at index 0 and confidence at index 1. The decimal comma in 0,95
// must be read as 0.95, and the word none as a significance level must not be refused.
constexpr const char* kQuantifiers = R"(<InterestMeasureSetting>
  <InterestMeasureThreshold><InterestMeasure>confidence</InterestMeasure><Threshold>0,95</Threshold>
    <CompareType>&gt;=</CompareType><Extension name="Order">1</Extension></InterestMeasureThreshold>
  <InterestMeasureThreshold><InterestMeasure>BASE</InterestMeasure><Threshold type="Abs">2</Threshold>
    <CompareType>GreaterOrEqual</CompareType><SignificanceLevel>none</SignificanceLevel></InterestMeasureThreshold>
</InterestMeasureSetting>)";

// Pastes both arguments into the XML unescaped, so the caller must pass well-formed content. A
// caller may put an Extension element before the settings in taskSetting. The guha prefix is
// written out literally because other tests rewrite the tags by replacing "<guha:" and "</guha:".
std::string Task(const std::string& name, const std::string& taskSetting) {
    return "<guha:AssociationModel modelName=\"" + name + "\"><TaskSetting>" + taskSetting +
           "</TaskSetting></guha:AssociationModel>";
}

// Runs a table of bad files through one importer setup. After each file the import must have
// returned false, reported the expected coded error and left the fingerprint of the metabase equal
// to the one taken before the first file.
TEST_P(ZurImportTest, DamagedFilesGetTheirCodedErrorAndLeaveTheMetabaseAsItWas) {
    // This task must be in the metabase before the loop, since the entry "a task name taken"
    // collides with it. That entry writes the name as EXISTING, so the collision also has to be
    // found without regard to case. Its settings refer to the attributes Nicks and Ages, which
    // SetUp imported.
    ASSERT_TRUE(Import(Document(std::string(kHeader) + Task("Existing", kSettings)))) << Errors();
    // The base text of the Replaced calls below. Each of them swaps one fragment, so the error it
    // expects comes from that fragment and not from the rest of the file. A change to kHeader,
    // kDataDictionary, kSettings or kQuantifiers must keep the exact fragments that these calls
    // search for.
    const std::string good =
        Document(std::string(kHeader) + kDataDictionary + Task("T", kSettings + std::string(kQuantifiers)));
    // Elements nested 300 deep and closed again in equal number, so the text stays well-formed and
    // only its depth can be the reason for the refusal.
    std::string nested;
    for (int i = 0; i < 300; ++i)
        nested += "<a>";
    for (int i = 0; i < 300; ++i)
        nested += "</a>";
    // The message that closes a failure inside the task named T. It follows the message with the
    // real cause, so the loop finds it as the last error and the cause one place before it. The %s
    // is left for Expected to fill in.
    const std::string frame = "(ZurImport.ImportPMML.001) ZurImport.ImportPMML - error importing 4ft-task (T, %s)";
    // The final flag of an entry says whether the failure comes once the import is working on the
    // task. With false the entry's error is the last one reported; with true the last one is the
    // frame and the entry's error precedes it. A missing TaskSetting or a taken name still counts
    // as false. The numbers sit just past or far past a limit: 4294967296 is 2 to the 32nd,
    // -2147483649 is one below the smallest signed 32-bit value, and 1e400 exceeds the largest
    // double.
    const DamagedFile files[] = {
        {"truncated", good.substr(0, good.size() / 2),
         "CXMLSimpleParser::ReadTextTillTagNameEnd - tag end not found (43, PMML)", false},
        {"entity declarations", "<!DOCTYPE PMML [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n" + good,
         "(General.003) Error parsing the import file '%s'", false},
        {"nested deeply", Replaced(good, "<Header>", "<Header>" + nested),
         "CXMLSimpleParser::ParseXMLUzel - elements nested too deep (3, a)", false},
        {"no header", Document(""), "(DataTable.001) ZurImport.LookupDataTable - XML Header tag not found", false},
        {"no dataset among two tables", Replaced(good, kHeader, "<Header/>"),
         "(DataTable.002) ZurImport.LookupDataTable - XML tag 'Header' extension 'dataset' not found", false},
        {"a table name with SQL", Replaced(good, "value=\"People\"", "value=\"People; DROP TABLE People --\""),
         "(DataTable.003) ZurImport.LookupDataTable - data matrix 'People; DROP TABLE People --' not found in the "
         "metabase",
         false},
        {"nothing to import", Document(kHeader),
         "(General.005) ZurImport.ImportPMML - no task or dictionary found in the import file '%s'", false},
        {"a model under the prefix of the PMML namespace",
         "<PMML xmlns=\"urn:pmml\" xmlns:p=\"urn:pmml\">" + std::string(kHeader) +
             Replaced(Replaced(Task("T", kSettings), "<guha:", "<p:"), "</guha:", "</p:") + "</PMML>",
         "(General.005) ZurImport.ImportPMML - no task or dictionary found in the import file '%s'", false},
        {"a geographic column over no such column",
         Replaced(good, kHeader,
                  std::string(kHeader) + R"(<MiningBuildTask><Extension name="DatabaseDictionary"><Table name="PEOPLE">
                     <DerivedColumns><DerivedColumn name="Twice" datePartSubType="-" dataType="long"
                       columnType="Expr." formula="Age * 2"/><DerivedColumn name="G" datePartSubType="-"
                       dataType="float" columnType="Geo" geoXAttributeID="999" geoYAttributeID="1"/></DerivedColumns>
                     </Table></Extension></MiningBuildTask>)"),
         "(DataDictionary.201) ZurImport.DatabaseDictionary - unknown geoXColumn '999' for column 'G'", false},
        {"a multi-value position too large",
         Replaced(good, kHeader,
                  std::string(kHeader) + R"(<MiningBuildTask><Extension name="DatabaseDictionary"><Table name="PEOPLE">
                     <DerivedColumns><DerivedColumn name="M" datePartSubType="-" dataType="text"
                       columnType="MC Field" formula="Nick" MCPosition="4294967296" MCLength="1"/></DerivedColumns>
                     </Table></Extension></MiningBuildTask>)"),
         "(General.004) ZurImport.ReadNumber - the number '4294967296' of <MCPosition> does not fit its column", false},
        {"a derived column of an unknown type",
         Replaced(good, kHeader,
                  std::string(kHeader) + R"(<MiningBuildTask><Extension name="DatabaseDictionary"><Table name="People">
                     <DerivedColumns><DerivedColumn name="Q" datePartSubType="NotSet" dataType="long"
                       columnType="DROP TABLE People"/></DerivedColumns></Table></Extension></MiningBuildTask>)"),
         "(DataDictionary.010) ZurImport.DatabaseDictionary - unknown columnType 'DROP TABLE People' for derived "
         "column 'Q'",
         false},
        {"a field that is no column", Replaced(good, "<DataField name=\"Age\"/>", "<DataField name=\"Age2\"/>"),
         "(DataDictionary.005) ZurImport.DataDictionary - column 'Age2' not found in the table '%t'", false},
        {"a key column twice at one position",
         Replaced(good, "<DataField name=\"Nick\"/>",
                  R"(<DataField name="Nick"><Extension name="PrimaryKeyPosition" value="1"/></DataField>
                     <DataField name="ID"><Extension name="PrimaryKeyPosition" value="1"/></DataField>)"),
         "(DataDictionary.006) ZurImport.DataDictionary - primary key position of attribute 'ID' already taken in the "
         "matrix '%t'",
         false},
        {"a task name taken", Replaced(good, "modelName=\"T\"", "modelName=\"EXISTING\""),
         "(4ftTask.040) ZurImport.4ftTask - task with name 'EXISTING' already exists", false},
        {"no task setting", Replaced(Replaced(good, "<TaskSetting>", "<Settings>"), "</TaskSetting>", "</Settings>"),
         "(4ftTask.020) ZurImport.4ftTask - <TaskSetting> tag not found", false},
        {"an unknown quantifier", Replaced(good, "<InterestMeasure>BASE", "<InterestMeasure>Lift"),
         "(4ftTask.050) ZurImport.4ftTask.FTQuantifier - unknown quantifier name (Lift)", true},
        {"a threshold beyond any number", Replaced(good, "0,95", "1e400"),
         "(4ftTask.060) ZurImport.4ftTask.FTQuantifier - could not read the quantifier threshold value "
         "(PImplication, 1e400)",
         true},
        {"a significance beyond any number", Replaced(good, "<SignificanceLevel>none", "<SignificanceLevel>-1e999"),
         "(General.004) ZurImport.ReadNumber - the number '-1e999' of <SignificanceLevel> does not fit its column",
         true},
        {"a maximal length too large",
         Replaced(good, "<MinimalLength>1</MinimalLength>", "<MaximalLength>99999999999</MaximalLength>"),
         "(General.004) ZurImport.ReadNumber - the number '99999999999' of <MaximalLength> does not fit its column",
         true},
        {"a hypotheses count too large",
         Replaced(good, "<TaskSetting>",
                  "<TaskSetting><Extension name=\"Orveda\"><HypothesesCountMax>1000000000000000000000000"
                  "</HypothesesCountMax></Extension>"),
         "(General.004) ZurImport.ReadNumber - the number '1000000000000000000000000' of <HypothesesCountMax> does "
         "not fit its column",
         true},
        {"an order below any column's",
         Replaced(good, "<Extension name=\"Order\">1<", "<Extension name=\"Order\">-2147483649<"),
         "(General.004) ZurImport.ReadNumber - the number '-2147483649' of <Order> does not fit its column", true},
        {"a threshold that is no number", Replaced(good, "0,95", "0.9.5"),
         "(4ftTask.060) ZurImport.4ftTask.FTQuantifier - could not read the quantifier threshold value "
         "(PImplication, 0.9.5)",
         true},
        {"the second quantifier's comparison unknown", Replaced(good, "GreaterOrEqual", "about"),
         "(4ftTask.070) ZurImport.4ftTask.FTQuantifier - unknown quantifiers value compare type (BASE, about)", true},
        {"a cedent whose setting is missing", Replaced(good, "<AntecedentSetting>ante", "<AntecedentSetting>nowhere"),
         "(FTCedentBagD.003) ZurImport.FTCedentBagD - <DBASetting> tag 'nowhere' not found (T)", true},
        {"a partial cedent whose setting is missing", Replaced(good, "<BASettingRef>SECOND", "<BASettingRef>third'"),
         "(FTCedentD.001) ZurImport.FTCedentD - <DBASetting> tag 'third'' not found (T, ante)", true},
        {"an attribute name with path characters", Replaced(good, "<FieldRef>AGES", "<FieldRef>../../etc/passwd"),
         "(FTLiteralD.003) ZurImport.FTLiteralD - attribute '../../etc/passwd' not found (T, ante, first, ages)", true},
        {"a one-category coefficient without its category", Replaced(good, "<Category>LONG</Category>", ""),
         "(FTLiteralD.006) ZurImport.FTLiteralD - no category defined for coefficient type of 'One category' (T, "
         "ante, first, long)",
         true},
        {"an unknown literal sign", Replaced(good, ">negative<", ">sideways<"),
         "(FTLiteralD.008) ZurImport.FTLiteralD - unknown literal sign 'sideways' for Nicks (T, ante, first, long)",
         true},
    };
    // Taken once, after the task Existing was stored, and used for the whole loop. Anything a file
    // leaves behind therefore fails its own check and those of the files after it.
    const std::vector<std::string> before = Fingerprint();
    // Some entries fail only after earlier parts were accepted: the geographic one defines the
    // column Twice before the faulty column G, and the one with an unknown comparison has a good
    // first quantifier. They test that work already done is undone, not just that bad input is
    // noticed.
    for (const DamagedFile& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_FALSE(Import(file.text));
        // Reads the newest error. For a failure inside the task that is the frame naming T,
        // otherwise it is the entry's own message.
        EXPECT_EQ(LastError(), Expected(file.bTaskMade ? frame : file.error)) << Errors();
        if (file.bTaskMade) {
            // One step back from the newest error is the cause. It is compared without Expected,
            // so the error text of an entry flagged true must hold no placeholder.
            EXPECT_EQ(LastError(1), file.error);
        }
        EXPECT_EQ(Fingerprint(), before);
        // The name T is shared by the entries built from the unchanged model name, so a task left
        // over from one of them would also make later ones fail with a name already taken instead
        // of their own error.
        EXPECT_EQ(FindTask("T"), nullptr);
    }

    // This trace stays in force to the end of the test, so it also labels the checks after the two
    // file errors.
    SCOPED_TRACE("missing, and far too large");
    EXPECT_FALSE(ImportFile(m_folder.Path("none.pmml")));
    EXPECT_EQ(LastError(), "(General.001) Error reading the import file '" + m_folder.Path("none.pmml") + "'");
    // Grows the file that Import last wrote to 65 MiB, which is 68157440 bytes; the added part
    // reads as zeros. ImportFile is called directly afterwards because Import would write a new
    // text over it. The expected message is the same as for a file that does not exist.
    std::filesystem::resize_file(Path(), 65u * 1024u * 1024u);
    EXPECT_FALSE(ImportFile(Path()));
    EXPECT_EQ(LastError(), "(General.001) Error reading the import file '" + Path() + "'");
    EXPECT_EQ(Fingerprint(), before);
    // The entry with DROP TABLE in the table name must have been treated as a name to look up and
    // nothing more. The table has to be there still, with its 4 records; the assertion comes first
    // because the next line dereferences the result.
    ASSERT_NE(Table("People"), nullptr);
    EXPECT_EQ(Table("People")->GetRecordCount(), 4);
}

// The fault sits in the last model of the file, so the parts before it have been processed when
// the import fails. Undoing only the failing CF task would not be enough: the column, the
// attribute, its group, the flag and the 4ft task all have to go as well.
TEST_P(ZurImportTest, AFailureLateInTheFileTakesBackEverythingTheImportStored) {
    // A formula column, the local data cache flag, an attribute in a new group and a 4ft task are all stored
    // before the CF task names an attribute that does not exist.
    const std::string text =
        Document(std::string(kHeader) + R"(<MiningBuildTask><Extension name="DatabaseDictionary"><Table name="People"
          LocalDataCache="Yes"><DerivedColumns><DerivedColumn name="Twice" datePartSubType="-" dataType="long"
          columnType="Expr." formula="Age * 2"/></DerivedColumns></Table></Extension></MiningBuildTask>)" +
                 Replaced(kDataDictionary, "</DataDictionary>", "<DataField name=\"Twice\"/></DataDictionary>") +
                 R"(<TransformationDictionary><DerivedField name="Twices">
          <Extension name="ParentGroup" value="New group"/><Discretize field="Twice"><DiscretizeBin binValue="all">
          <Interval leftMargin="0" rightMargin="100"/></DiscretizeBin></Discretize></DerivedField>
        </TransformationDictionary>)" +
                 Task("T", kSettings + std::string(kQuantifiers)) +
                 R"(<guha:CFDelvoModel modelName="C"><TaskSetting><CFAttributesSettings><CFPartialGroupSetting>
          <Name>G</Name><CFAttributeSetting><FieldRef>Nowhere</FieldRef></CFAttributeSetting>
        </CFPartialGroupSetting></CFAttributesSettings></TaskSetting></guha:CFDelvoModel>)");
    // Remembers the flag held by the table's record in memory. The file asks for Yes, and the
    // check after the failure compares with this earlier value, so the import must restore what
    // was there and not simply clear the flag.
    const bool bCache = Table("People")->GetRecord()->m_bLocalDataCache;
    const std::vector<std::string> before = Fingerprint();
    EXPECT_FALSE(Import(text));
    // The error frame names the CF task C, which shows that the 4ft task T before it was got
    // through without an error and that the import stopped at the unknown attribute Nowhere.
    EXPECT_EQ(LastError(),
              Expected("(ZurImport.ImportPMML.002) ZurImport.ImportPMML - error importing CF-task (C, %s)"))
        << Errors();
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_EQ(FindTask("T"), nullptr);
    // These lookups go through the loaded objects of the metabase. An import that took back its
    // rows but kept the new column, attribute or group in memory would be caught here.
    EXPECT_EQ(Table("People")->GetColumns().FindName("Twice"), nullptr);
    EXPECT_EQ(g_OVMetabase.GetAttributes().FindName("Twices"), nullptr);
    EXPECT_EQ(g_OVMetabase.GetAttributeGroups().FindName("New group"), nullptr);
    EXPECT_EQ(Table("People")->GetRecord()->m_bLocalDataCache, bCache);

    // The same file without the bad task stores it all.
    ASSERT_TRUE(Import(Replaced(text, "Nowhere", "Nicks"))) << Errors();
    // Only the attribute name differs from the failed text: Nicks exists since SetUp. Success now
    // shows that Nowhere was the sole obstacle, and also that the failed attempt left no name
    // behind that would block a second import.
    EXPECT_NE(FindTask("T"), nullptr);
    EXPECT_NE(g_OVMetabase.GetAttributes().FindName("Twices"), nullptr);
}

// Makes the database itself refuse one chosen UPDATE at a time through a trigger, and imports the
// same valid file each time. This reaches the error paths of writing, which no fault in the file
// could reach. A last import without a trigger then has to succeed.
TEST_P(ZurImportTest, AnUpdateTheStoreRefusesFailsTheImportAndTakesBackEverything) {
    // A formula column, the local data cache flag, a second key column, an attribute and a 4ft task, each changed
    // by an UPDATE after its row was inserted, and the change stamps of the metabase.
    const std::string text =
        Document(std::string(kHeader) + R"(<MiningBuildTask><Extension name="DatabaseDictionary"><Table name="People"
          LocalDataCache="Yes"><DerivedColumns><DerivedColumn name="Twice" datePartSubType="-" dataType="long"
          columnType="Expr." formula="Age * 2"/></DerivedColumns></Table></Extension></MiningBuildTask>)" +
                 R"(<DataDictionary><DataField name="ID"><Extension name="PrimaryKeyPosition" value="1"/></DataField>
          <DataField name="Nick"><Extension name="PrimaryKeyPosition" value="2"/></DataField><DataField name="Age"/>
          <DataField name="Twice"/></DataDictionary>)"
                 R"(<TransformationDictionary><DerivedField name="Refused"><Discretize field="Twice">
          <DiscretizeBin binValue="all"><Interval leftMargin="0" rightMargin="100"/></DiscretizeBin></Discretize>
          </DerivedField></TransformationDictionary>)" +
                 Task("T", "<Extension name=\"Orveda\"><HypothesesCountMax>250</HypothesesCountMax>"
                           "<TaskNotice>refused</TaskNotice></Extension>" +
                               std::string(kSettings) + kQuantifiers));
    // Each row gives a table, the SQL condition under which an update of it is refused, and the
    // error to expect. The conditions match values that this file brings, such as the formula Age
    // * 2 or the notice refused, so that other updates pass. Key positions are stored from 0: ID
    // gets 0 and Nick gets 1, so PrimaryKeyPosition = 1 refuses the second key column, after the
    // first one was written.
    const struct {
        const char* table;
        // The store refuses an UPDATE of the table that gives the column this value.
        const char* condition;
        std::string error;
    } cases[] = {
        {"tmMatrix", "NEW.LocalDataCache = 1", "(General.007) ZurImport.Update - error storing the data matrix '%t'"},
        {"tmAttribute", "NEW.Formula = 'Age * 2'", "(General.007) ZurImport.Update - error storing the column 'Twice'"},
        {"tmAttribute", "NEW.PrimaryKeyPosition = 1",
         "(General.007) ZurImport.Update - error storing the primary key of the data matrix '%t'"},
        {"tmQuantity", "NEW.Name = 'Refused'",
         "(General.007) ZurImport.Update - error storing the attribute 'Refused'"},
        {"taTask", "NEW.Notice = 'refused'", "(General.007) ZurImport.Update - error storing the task 'T'"},
        // The stamp that tells other programs of a new task.
        {"tpParamsDB", "NEW.Name = 'LastMetaControlPanelChange'", "Error creating task 'T'"},
    };
    const std::vector<std::string> before = Fingerprint();
    // The fingerprint from before the first trigger serves every pass. The passes therefore depend
    // on each other: each must leave the metabase unchanged for the next one to start from the
    // same state.
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.condition);
        // The two databases need different trigger syntax. PostgreSQL runs a separate function
        // from the trigger, while the other branch puts the condition and the refusal into the
        // trigger itself.
        if (IsPostgreSql()) {
            // The function outlives the trigger that is dropped after each pass, hence OR REPLACE,
            // which gives it the next condition. RETURN NEW lets the other updates go through; a
            // BEFORE trigger that returned null would silently skip the row instead.
            Run(GetMainMetabase(), std::string("CREATE OR REPLACE FUNCTION refuse_update() RETURNS trigger AS $$ BEGIN "
                                               "IF ") +
                                       refused.condition +
                                       " THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
            Run(GetMainMetabase(), std::string("CREATE TRIGGER refuse_update BEFORE UPDATE ON ") + refused.table +
                                       " FOR EACH ROW EXECUTE FUNCTION refuse_update()");
        } else {
            // RAISE(ABORT) fails the statement and undoes that statement alone; what the same
            // transaction did before stays. Taking back the earlier inserts and updates is thus
            // left to the import, which is what the fingerprint checks.
            Run(GetMainMetabase(), std::string("CREATE TRIGGER refuse_update BEFORE UPDATE ON ") + refused.table +
                                       " WHEN " + refused.condition + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        // An expectation and not an assertion: should the import succeed by mistake, the test must
        // still go on to drop the trigger below.
        EXPECT_FALSE(Import(text));
        // PostgreSQL wants the table in DROP TRIGGER, the other database takes the name alone. The
        // drop has to come before the next pass, which creates a trigger of the same name, and
        // before the final import, which must meet no refusal.
        Run(GetMainMetabase(), std::string("DROP TRIGGER refuse_update") + (IsPostgreSql() ? " ON " : "") +
                                   (IsPostgreSql() ? refused.table : ""));
        // Of these cases only the refused update of taTask is followed by another message, so its
        // cause is one place back. In the other cases, the change stamp included, the expected
        // text is the newest error.
        const bool bTask = std::string(refused.table) == "taTask";
        EXPECT_EQ(LastError(bTask ? 1 : 0), Expected(refused.error)) << Errors();
        EXPECT_EQ(Fingerprint(), before);
        EXPECT_EQ(FindTask("T"), nullptr);
    }
    // Nothing else stood in the way.
    ASSERT_TRUE(Import(text)) << Errors();
    COVTaskFT* pTask = FindTask("T");
    ASSERT_NE(pTask, nullptr);
    // The notice is read from the object in memory and the hypotheses count from the row in the
    // store. Both values come from the Extension element of the task, so the final import is shown
    // to have written them in full.
    EXPECT_EQ(pTask->GetRecord()->m_strNotice, "refused");
    EXPECT_EQ(Count("SELECT HypothesesCountMax FROM taTask WHERE Name = 'T'"), 250);
}

// Imports one task that uses most kinds of setting and then checks the result piece by piece,
// partly in memory and partly by SQL. At the end it deletes the task to see that the use of a
// category is counted back down.
TEST_P(ZurImportTest, ACompleteTaskIsStoredWithItsSettingsAndMarkedValid) {
    // The task group named here does not exist. The import is expected to go on regardless and put
    // the task into the group with ID 1. The two flags are written yes and YES, as both spellings
    // have to count.
    const std::string orveda = R"(<Extension name="Orveda"><TaskGroup>none such</TaskGroup>
        <HypothesesCountMax>250</HypothesesCountMax><TaskNotice>from a file</TaskNotice>
        <FTMissingsType>Opt</FTMissingsType><FTTaskParamPrimeCheck>yes</FTTaskParamPrimeCheck>
        <FTTaskParamIncludeSymetricFlag>YES</FTTaskParamIncludeSymetricFlag></Extension>)";
    ASSERT_TRUE(Import(Document(std::string(kHeader) + Task("Full", orveda + kSettings + kQuantifiers)))) << Errors();
    // The file calls the task Full; the lookup in lower case must find it too.
    COVTaskFT* pTask = FindTask("full");
    ASSERT_NE(pTask, nullptr);
    const CDBTask& record = *pTask->GetRecord();
    EXPECT_TRUE(record.m_bDBObjectValid);
    // The valid mark is checked in memory by the line above and here in the row itself, because a
    // new load would see only the row.
    EXPECT_EQ(Count("SELECT DBObjectValid FROM taTask WHERE Name = 'Full'"), 1);
    EXPECT_FALSE(record.m_bSettingsReplacing);
    EXPECT_EQ(record.m_nHypothesesCountMax, 250);
    EXPECT_EQ(record.m_strNotice, "from a file");
    EXPECT_TRUE(record.m_bPrimeCheck);
    EXPECT_TRUE(pTask->GetProcedureRecord()->m_bIncludeSymetric);
    EXPECT_EQ(record.m_pTaskGroup->GetID(), 1);

    // The quantifiers of the file replace the defaults, in their orders.
    const CSortOVFTQuantifierSettingsOrderArray& quantifiers = pTask->GetQuantifiers();
    // Exactly two, those of kQuantifiers. Had the import added them to a new task's default
    // quantifiers, the count would be higher.
    ASSERT_EQ(quantifiers.GetSize(), 2);
    // BASE has no Order and comes first although the file lists it second. Confidence with Order 1
    // follows, and its parameter shows that 0,95 was read with the comma as the decimal point.
    EXPECT_EQ(quantifiers.GetQuantifierAt(0)->GetTypeID(), 18);
    EXPECT_EQ(quantifiers.GetQuantifierAt(1)->GetTypeID(), 1);
    EXPECT_DOUBLE_EQ(quantifiers.GetQuantifierAt(1)->GetRecord()->m_dParamP, 0.95);

    // Two partial cedents in reference order, the second empty; two literals sharing one class.
    const CSortOVSettingsOrderArray& antecedent = pTask->GetCedentSettingsArray(FindDBCedentType(2));
    // The setting ante refers to first and SECOND, and the reference in capitals must still find
    // the element with the id second.
    ASSERT_EQ(antecedent.GetSize(), 2);
    auto* pFirst = static_cast<COVFTCedentSettings*>(antecedent.GetAt(0));
    EXPECT_EQ(pFirst->GetName(), "First");
    // The element second holds only a name. It still becomes a partial cedent, with no literals in
    // it, instead of being dropped or refused.
    EXPECT_EQ(static_cast<COVFTCedentSettings*>(antecedent.GetAt(1))->GetLiterals().GetSize(), 0);
    // The minimal length stands in the element ante, so it belongs to the whole antecedent and is
    // stored with the bag, not with the partial cedent First.
    EXPECT_EQ(pTask->GetCedentBags().FindByCedentType(FindDBCedentType(2))->GetRecord()->m_nMinLen, 1);
    ASSERT_EQ(pFirst->GetLiterals().GetSize(), 2);
    // The literals write their class as same and SAME. One class in the list means that the names
    // were matched without regard to case and that the second literal joined the class made for
    // the first.
    EXPECT_EQ(pFirst->GetEquivalenceClasses().GetSize(), 1);
    const COVFTLiteralSettings* pAges = pFirst->GetLiteralAt(0);
    const COVFTLiteralSettings* pLong = pFirst->GetLiteralAt(1);
    EXPECT_EQ(pAges->GetClassOfEquivalence(), pLong->GetClassOfEquivalence());
    // The literal l1 is of the type remaining and l2 has the negative sign; both settings are
    // looked up as codes, and each happens to have the ID 2 in its own table.
    EXPECT_EQ(pAges->GetRecord()->m_pLiteralType->GetID(), 2);
    EXPECT_EQ(pLong->GetRecord()->m_pGaceType->GetID(), 2);
    ASSERT_NE(pLong->GetOneCategory(), nullptr);
    // The file asks for LONG and the category is called long, so the name is matched in any case
    // and the literal points to the existing category.
    EXPECT_EQ(pLong->GetOneCategory()->GetName(), "long");
    // The condition had no element: it keeps the default partial cedent.
    EXPECT_EQ(pTask->GetCedentSettingsArray(FindDBCedentType(4)).GetSize(), 1);

    // The category is used by the literal of the antecedent and that of the succedent, once each, in memory and
    // in the store; deleting the task frees it.
    COVCategory* pCategory = pLong->GetOneCategory();
    // Returns the count in memory and the count in the store side by side, so that one comparison
    // shows both the right value and their agreement. It reads afresh on each call and can be used
    // again after the task is gone.
    const auto used = [&] {
        return std::vector<long>{
            *pCategory->GetDBObject()->GetUsedCounter(),
            Count("SELECT wSavedCountUsed FROM tmCategory WHERE CategoryID = " + std::to_string(pCategory->GetID()))};
    };
    // The setting l2 is reached twice, from first in the antecedent and from third in the
    // succedent. Each reference makes a literal of its own with the category long, hence 2 in both
    // places.
    EXPECT_EQ(used(), (std::vector<long>{2, 2}));
    // Delete removes the task from the metabase, and the object itself is freed separately in the
    // next line. From there on pFirst, pAges and pLong must not be used; pCategory belongs to the
    // attribute Nicks and remains valid.
    ASSERT_TRUE(pTask->Delete());
    delete pTask;
    EXPECT_EQ(used(), (std::vector<long>{0, 0}));
    // With no user left the category has to be free for deletion again. A count that stayed above
    // 0 would lock it for good.
    EXPECT_TRUE(pCategory->CanDelete(false));
}

// A whole number counts by its leading digits, whatever follows them, and a text without digits is 0: only digits
// too many for the column are refused (above).
TEST_P(ZurImportTest, WholeNumbersAreReadByTheirLeadingDigits) {
    // The inner call turns the minimal length into 1x, the outer one adds a maximal length of 2x
    // in front of the first reference. Both end up in the element ante, so both are read back from
    // the antecedent's bag below.
    const std::string settings =
        Replaced(Replaced(kSettings, "<MinimalLength>1<", "<MinimalLength>1x<"), "<BASettingRef>first",
                 "<MaximalLength>2x</MaximalLength><BASettingRef>first");
    // Each number has a different tail: 1.7 as a key position, 1e24 as a hypotheses count and 2
    // apples after a space as an order. The count shows the difference best: read as a
    // floating-point number 1e24 would not fit, read by its leading digits it is 1.
    const std::string text =
        Document(std::string(kHeader) +
                 R"(<DataDictionary><DataField name="ID"><Extension name="PrimaryKeyPosition" value="1.7"/>
                      </DataField><DataField name="Nick"/></DataDictionary>)" +
                 Task("Digits", "<Extension name=\"Orveda\"><HypothesesCountMax>1e24</HypothesesCountMax></Extension>" +
                                    settings + Replaced(kQuantifiers, ">1</Extension>", "> 2 apples</Extension>")));
    ASSERT_TRUE(Import(text)) << Errors();
    COVTaskFT* pTask = FindTask("Digits");
    ASSERT_NE(pTask, nullptr);
    // The reading stops at the letter e, so 1e24 gives 1. The same amount written out in digits is
    // refused in the table of damaged files.
    EXPECT_EQ(pTask->GetRecord()->m_nHypothesesCountMax, 1);
    const CDBFTCedentBagSettings& antecedent =
        *pTask->GetCedentBags().FindByCedentType(FindDBCedentType(2))->GetRecord();
    EXPECT_EQ(antecedent.m_nMinLen, 1);
    EXPECT_EQ(antecedent.m_nMaxLen, 2);
}

TEST_P(ZurImportTest, ATaskModelIsFoundUnderAnyPrefixOfItsOwnNamespace) {
    // The first text declares the prefix on the root beside a default namespace. The second has no
    // default namespace, declares the prefix on the model itself and writes the element in
    // capitals. Opening and closing tags are replaced by separate calls, and both must change or
    // the document is no longer well-formed. The opposite case, a prefix bound to the document's
    // own namespace, is among the damaged files.
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"a prefix of its own", "<PMML xmlns=\"urn:pmml\" xmlns:x=\"urn:tasks\">" + std::string(kHeader) +
                                    Replaced(Replaced(Task("X", kSettings), "<guha:", "<x:"), "</guha:", "</x:") +
                                    "</PMML>"},
        {"declared on the model", "<PMML>" + std::string(kHeader) +
                                      Replaced(Replaced(Task("Y", kSettings), "<guha:AssociationModel",
                                                        "<m:ASSOCIATIONMODEL xmlns:m=\"urn:tasks\""),
                                               "</guha:AssociationModel", "</m:ASSOCIATIONMODEL") +
                                      "</PMML>"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_TRUE(Import(file.text)) << Errors();
    }
    // Checked after both imports, so the second file must also have left the task of the first one
    // in place.
    EXPECT_NE(FindTask("X"), nullptr);
    EXPECT_NE(FindTask("Y"), nullptr);
}

// The last line of the log that begins with the text.
std::string LastLogLine(const std::string& log, const std::string& begin) {
    // Stays empty when the text does not occur, so a comparison with an expected line then fails
    // plainly.
    std::string last;
    // Each match overwrites the one before, which leaves the last. The search goes on one
    // character after the match, so it always advances. If no line break follows, the length
    // computed from npos is huge and substr cuts it at the end of the log.
    for (std::size_t at = log.find(begin); at != std::string::npos; at = log.find(begin, at + 1))
        last = log.substr(at, log.find('\n', at) - at);
    return last;
}

// A file of which the readers take nothing still imports, as the file may hold only dictionaries; the log names
// each model and field passed over with its reason and ends with what was imported: here nothing.
TEST_P(ZurImportTest, TheLogNamesWhatIsPassedOverAndEndsWithWhatWasImported) {
    // The import that SetUp made is already in the log. Its closing line lists each attribute with
    // its number of categories, which the later imports of this test, having no new attributes, do
    // not show.
    EXPECT_EQ(LastLogLine(m_reports.Log(), "ZurImport - imported"),
              "ZurImport - imported from '" + Path() +
                  "': 0 tasks, 2 attributes (Nicks: 2 categories, Ages: 2 categories), 0 columns");
    // Four parts of this file are passed over, each for another reason: a derived field computed
    // by Apply, a rule model without a prefix, a tree model and a second 4ft model. Only the task
    // Rules is taken, and the import still succeeds.
    const std::string file = Document(std::string(kHeader) + kDataDictionary + R"(<TransformationDictionary>
          <DerivedField name="Older"><Apply function="+"><FieldRef field="Age"/><Constant>1</Constant></Apply>
          </DerivedField></TransformationDictionary>
        <AssociationModel modelName="Plain rules"><AssociationRule support="0.5" confidence="1"/></AssociationModel>
        <TreeModel modelName="Tree"/>)" + Task("Rules", kSettings) + Task("Second rules", kSettings));
    ASSERT_TRUE(Import(file)) << Errors();
    const std::string log = m_reports.Log();
    for (const std::string& line : {
             std::string("ZurImport - passed over <DerivedField> 'Older': it names no column (a column is read from <Discretize "
             "field=\"...\"> or <MapValues><FieldColumnPair field=\"...\">); it holds <Apply>"),
             std::string("ZurImport - passed over <AssociationModel> 'Plain rules': a task model is read only under "
                         "a prefix bound to a namespace other than the document's own, as <t:AssociationModel "
                         "xmlns:t=\"...\">"),
             std::string("ZurImport - passed over <TreeModel> 'Tree': the program has no reader for this kind of "
                         "model"),
             std::string("ZurImport - passed over <guha:AssociationModel> 'Second rules': only the first "
                         "<AssociationModel> of a file is read"),
         })
        EXPECT_NE(log.find(line + "\n"), std::string::npos) << line << "\n" << log;
    // Exactly one task is reported although the file holds two 4ft models under the prefix. The
    // import of SetUp wrote a similar line earlier, which is why the last one is looked for.
    EXPECT_EQ(LastLogLine(log, "ZurImport - imported"), "ZurImport - imported from '" + Path() +
                                                             "': 1 task (Rules), 0 attributes, 0 columns");

    // Nothing taken at all: the file is read, and the log says so.
    ASSERT_TRUE(Import(Document(std::string(kHeader) + kDataDictionary +
                                R"(<AssociationModel modelName="Plain rules"/>)")))
        << Errors();
    EXPECT_EQ(LastLogLine(m_reports.Log(), "ZurImport - imported"),
              "ZurImport - imported from '" + Path() + "': 0 tasks, 0 attributes, 0 columns");
}

// Combines a key given by positions with gaps, derived columns of which only one can be made, and
// derived fields with errors. Unlike the damaged files, this import returns true: a bad field, row
// or bin is reported and left out while the rest is stored.
TEST_P(ZurImportTest, TheDataDictionaryOrdersTheKeyByPositionAndTheTransformationDictionarySkipsBadFields) {
    // The positions 7, 5 and 3 run against the order of the fields, so only sorting by position
    // gives Age, Nick, ID. They count as ranks and need not be consecutive, the blanks around 5
    // are ignored, and Score without a position stays out of the key.
    const std::string dictionary = R"(<DataDictionary>
        <DataField name="ID"><Extension name="PrimaryKeyPosition" value="7"/></DataField>
        <DataField name="nick"><Extension name="PrimaryKeyPosition" value=" 5 "/></DataField>
        <DataField name="Age"><Extension name="PrimaryKeyPosition" value="3"/></DataField>
        <DataField name="Score"/></DataDictionary>)";
    // The field nicks collides with the attribute Nicks of SetUp, and Vips names no column. In
    // Scores the rows give low the value 0.5, then x, which is no number, then 0.5 again, then
    // 1.5; the last row has no column. The bin LOW offers an interval to a category that already
    // holds single values, while top is a new category and is accepted.
    const std::string fields = R"(<TransformationDictionary>
        <DerivedField name="nicks"><MapValues><FieldColumnPair field="Nick"/></MapValues></DerivedField>
        <DerivedField name="Vips"><Extension name="ShortName" value="V"/></DerivedField>
        <DerivedField name="Scores"><Extension name="ParentGroup" value="Numbers"/>
          <MapValues><FieldColumnPair field="Score"/><InlineTable>
            <row><field>low</field><column>0.5</column></row>
            <row><field>low</field><column>x</column></row>
            <row><field>low</field><column>0.5</column></row>
            <row><field>low</field><column>1.5</column></row>
            <row><field>high</field></row>
          </InlineTable></MapValues>
          <Discretize field="Score"><DiscretizeBin binValue="LOW"><Interval leftMargin="2" rightMargin="3"/>
            </DiscretizeBin><DiscretizeBin binValue="top"><Interval leftMargin="2" rightMargin="3"/>
          </DiscretizeBin></Discretize></DerivedField>
        </TransformationDictionary>)";
    // The column ID repeats a name that the table has, with the formula 0. If it were taken, it
    // would replace a key column, so the check below makes sure that ID is still not derived.
    const std::string derived = R"(<MiningBuildTask><Extension name="DatabaseDictionary"><Table name="people">
        <DerivedColumns>
          <DerivedColumn name="Twice" datePartSubType="Not set" dataType="Integer" columnType="Expr."
            formula="Age * 2"/>
          <DerivedColumn name="Year" datePartSubType="Year" dataType="Integer" columnType="DatePart"/>
          <DerivedColumn name="ID" datePartSubType="NotSet" dataType="Float" columnType="Derived" formula="0"/>
        </DerivedColumns></Table></Extension></MiningBuildTask>)";
    ASSERT_TRUE(Import(Document(std::string(kHeader) + derived + dictionary + fields))) << Errors();
    // A formula column is made; a part of a date is passed over, and so is a column the table has.
    const auto* pTwice = static_cast<COVDataColumn*>(Table("People")->GetColumns().FindName("Twice"));
    ASSERT_NE(pTwice, nullptr);
    EXPECT_EQ(pTwice->GetFormula(), "Age * 2");
    EXPECT_EQ(Table("People")->GetColumns().FindName("Year"), nullptr);
    EXPECT_FALSE(static_cast<COVDataColumn*>(Table("People")->GetColumns().FindName("ID"))->IsDerived());
    const COVDataColumnArray& key = Table("People")->GetPrimaryKey();
    ASSERT_EQ(key.GetSize(), 3);
    EXPECT_EQ(CompareNoCase(key.GetAt(0)->GetName(), "Age"), 0);
    EXPECT_EQ(CompareNoCase(key.GetAt(1)->GetName(), "Nick"), 0);
    EXPECT_EQ(CompareNoCase(key.GetAt(2)->GetName(), "ID"), 0);
    // The store counts positions from 0 without gaps: Age is 0, Nick is 1 and ID, given as 7 in
    // the file, is 2.
    EXPECT_EQ(Count("SELECT PrimaryKeyPosition FROM tmAttribute WHERE LOWER(Name) = 'id'"), 2);

    // The complete list in the order in which the faults occur. The repeated value 0.5, the part
    // of a date and the second ID are not in it, so these are passed over without an error.
    const std::vector<std::string> expected = {
        "(TransformationDictionary.003) ZurImport.Attribute - no attribute name found or the name already exists "
        "('DerivedField', 'nicks')",
        "(TransformationDictionary.006) ZurImport.Attribute - datafield name not found ()",
        "(TransformationDictionary.009) ZurImport.Category.Enum - error parsing category value (low, x)",
        "(TransformationDictionary.008) ZurImport.Category.Enum - field and/or column name not found (row)",
        "(TransformationDictionary.013) ZurImport.Category.Enum - category 'LOW' is not type of Interval (Scores)",
    };
    // An assertion, because the loop below indexes both lists by the same number and must not run
    // past the shorter one.
    ASSERT_EQ(m_importer->GetErrors().GetSize(), static_cast<int>(expected.size())) << Errors();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(m_importer->GetErrors()[static_cast<int>(i)], expected[i]);

    auto* pScores = static_cast<COVAttribute*>(g_OVMetabase.GetAttributes().FindName("Scores"));
    ASSERT_NE(pScores, nullptr);
    EXPECT_EQ(pScores->GetGroup()->GetName(), "Numbers");
    // Two categories, low and top. The refused bin LOW must neither add a third one nor turn low
    // into an interval category.
    ASSERT_EQ(pScores->GetCategories().GetSize(), 2);
    auto* pLow = dynamic_cast<COVCategoryEnum*>(pScores->GetCategories().GetAt(0));
    ASSERT_NE(pLow, nullptr);
    // The values 0.5 and 1.5. The repeated 0.5 is kept once, and the row with x adds nothing.
    EXPECT_EQ(pLow->GetValues().GetSize(), 2);
    auto* pTop = dynamic_cast<COVCategoryInterval*>(pScores->GetCategories().GetAt(1));
    ASSERT_NE(pTop, nullptr);
    // The bin top gives no closure for its interval. Both brackets then get the code 1, the closed
    // one, as the comparison with the bins of SetUp below shows.
    EXPECT_EQ(pTop->GetIntervals().GetAt(0)->GetLeftBracket(), 1);
    EXPECT_EQ(pTop->GetIntervals().GetAt(0)->GetRightBracket(), 1);

    // The brackets of the bins that SetUp imported: closed-open, and open-closed written in capitals.
    auto* pAges = static_cast<COVAttribute*>(g_OVMetabase.GetAttributes().FindName("Ages"));
    const auto* pYoung = static_cast<COVCategoryInterval*>(pAges->GetCategories().GetAt(0));
    const auto* pOld = static_cast<COVCategoryInterval*>(pAges->GetCategories().GetAt(1));
    EXPECT_EQ(pYoung->GetIntervals().GetAt(0)->GetLeftBracket(), 1);
    EXPECT_EQ(pYoung->GetIntervals().GetAt(0)->GetRightBracket(), 2);
    EXPECT_EQ(pOld->GetIntervals().GetAt(0)->GetLeftBracket(), 2);
    EXPECT_EQ(pOld->GetIntervals().GetAt(0)->GetRightBracket(), 1);
}

TEST_P(ZurImportTest, EveryKindOfDerivedColumnIsStoredWithItsSettings) {
    // The columns refer to others by ID, and the IDs are read from the metabase here because the
    // file text has to name columns that exist in this store. An unknown one would fail the
    // import, as the entry with 999 among the damaged files does.
    const std::string age = std::to_string(Table("People")->GetColumns().FindName("Age")->GetID());
    const std::string score = std::to_string(Table("People")->GetColumns().FindName("Score")->GetID());
    const std::string pca = "0;" + age + "," + score + ",;0.5,0.5,;30,1.5,";
    // The five columns differ in the attributes they carry, and those an element leaves out must
    // get default values. The part of a date is given as - and as NotSet, both meaning that there
    // is none.
    const std::string columns = R"(<DerivedColumn name="Twice" datePartSubType="-" dataType="long" columnType="Expr."
          formula="Age * 2"/>
        <DerivedColumn name="Second" datePartSubType="NotSet" dataType="text" columnType="MCField" formula="Nick"
          MCPosition="1" MCLength="0" MCDelimiter=";"/>
        <DerivedColumn name="Component" datePartSubType="-" dataType="float" columnType="PCA" PCAparams=")" +
                                pca + R"("/>
        <DerivedColumn name="Asked" datePartSubType="-" dataType="long" columnType="SQLQuery"
          formula="SELECT ID, Age FROM People" autoHandleNULLFlag="no"/>
        <DerivedColumn name="Place" datePartSubType="-" dataType="float" columnType="Geo" geoXAttributeID=")" +
                                age + R"(" geoYAttributeID=")" + score + R"(" geoColumnSubType="PointDistance"
          geoDistanceType="Eucl" geoPathName="regions.kml" geoThresholdValue="2,5"/>)";
    ASSERT_TRUE(Import(Document(std::string(kHeader) +
                                R"(<MiningBuildTask><Extension name="DatabaseDictionary"><Table name="People">
          <DerivedColumns>)" + columns +
                                "</DerivedColumns></Table></Extension></MiningBuildTask>")))
        << Errors();
    // What the store holds, read back by a new load.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    // Puts the settings of a column into one text, so that a single comparison covers them all and
    // a failure shows every value at once. The table is looked up on each call, which matters
    // after the reload. A missing column gives none instead of a null dereference.
    const auto described = [this](const char* name) {
        const auto* pColumn = static_cast<COVDataColumn*>(Table("People")->GetColumns().FindName(name));
        if (pColumn == nullptr)
            return std::string("none");
        const CDBDataColumn& record = *pColumn->GetRecord();
        return std::to_string(pColumn->GetKind()) + " " + std::to_string(pColumn->GetValueSubType()) + " " +
               record.m_strFormula + " " + std::to_string(record.m_nMCPosition) + record.m_strMCDelimiter + " " +
               record.m_strPCAParams + " " + std::to_string(record.m_bAutoHandleNULLFlag) + " " +
               std::to_string(record.m_nGeoXAttributeID) + "," + std::to_string(record.m_nGeoYAttributeID) + " " +
               (record.m_pGeoColumnSubType ? std::to_string(record.m_pGeoColumnSubType->GetID()) : "-") +
               (record.m_pGeoDistanceType ? std::to_string(record.m_pGeoDistanceType->GetID()) : "-") + " " +
               record.m_strGeoPathName + " " + FormatDoubleTrim(record.m_dGeoThresholdValue, 3);
    };
    // Read from the left: kind 2, value type 1, the formula, position 0 with an empty delimiter,
    // empty component parameters, NULL handling on, no geographic columns (-1,-1), the codes 1 and
    // 1 for the geographic types, an empty path and the threshold 1. The double blanks mark the
    // empty texts.
    EXPECT_EQ(described("Twice"), "2 1 Age * 2 0  1 -1,-1 11  1");
    EXPECT_EQ(described("Second"), "3 3 Nick 1;  1 -1,-1 11  1");
    EXPECT_EQ(described("Component"), "6 2  0 " + pca + " 1 -1,-1 11  1");
    // The query column was told not to handle NULLs.
    EXPECT_EQ(described("Asked"), "7 1 SELECT ID, Age FROM People 0  0 -1,-1 11  1");
    // The codes 4 and 2 replace the defaults 1 and 1, and the threshold 2,5 is read with a decimal
    // comma and shown as 2.5. The empty formula leaves two blanks after the value type.
    EXPECT_EQ(described("Place"), "8 2  0  1 " + age + "," + score + " 42 regions.kml 2.5");
}

OV_METABASE_STORES(ZurImportTest);

TEST(ZurImportAliasTest, AliasLinesReplaceCaseSensitivelyInTheirOrder) {
    const ReportCapture reports; // the refused alias file is logged
    TempFolder folder;
    const std::string alias = folder.Path("alias.txt");
    // The first column is the replacement and the second the text to be replaced. The unnamed
    // stream is closed at the end of this statement, so the file is complete before CheckAlias
    // opens it.
    std::ofstream(alias) << "heading\tx\nB\ta\ny\tx\tignored\nz\ty\nno tab\n\tgone\n";
    CExtStringArray lines;
    for (const char* line : {"aA x", "ungone", "<a>"})
        lines.Add(line);
    CZurImport importer;
    ASSERT_TRUE(importer.CheckAlias(lines, alias));
    // Each rule works on the result of those before it: a becomes B, then x becomes y, then y
    // becomes z. The capital A stays, as case counts. The heading is not applied, or x would have
    // become heading, and the third column of the rule for x has no effect.
    EXPECT_EQ(lines[0], "BA z");
    // The last alias line has an empty replacement, which deletes gone from the text. The line
    // without a tab before it is skipped and does not end the reading.
    EXPECT_EQ(lines[1], "un");
    EXPECT_EQ(lines[2], "<B>");

    // A path that is given but leads to no file is an error, and the message repeats the path.
    EXPECT_FALSE(importer.CheckAlias(lines, folder.Path("none.txt")));
    EXPECT_EQ(importer.GetErrors()[0],
              "(General.002) Could not find the alias file '" + folder.Path("none.txt") + "'!");
}

// The whole text has to be the word: no trimming, so a blank after it makes it a no, and neither
// 1, true nor the single letter counts. The flags in the imported files, such as LocalDataCache,
// are written in this form.
TEST(ZurImportAliasTest, OnlyYesInAnyCaseIsAYes) {
    for (const char* yes : {"Yes", "yes", "YeS"})
        EXPECT_TRUE(CZurImport::IsYes(yes)) << yes;
    for (const char* no : {"Y", "true", "No", "1", "", "Yes "})
        EXPECT_FALSE(CZurImport::IsYes(no)) << no;
}

} // namespace
