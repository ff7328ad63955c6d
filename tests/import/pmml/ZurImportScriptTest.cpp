// The PMML import as a user meets it: ovexec running tests/scripts/pmml_import.lua, which makes a metabase from
// the loans text, imports tests/data/pmml/loans.pmml (with a derived column of each kind) into it, refuses a file
// with nothing to import, defines the same 4ft task itself, runs both in the
// pooler and compares what they found, and does the same with a CF, an ETree and an MCluster task; the ETree and
// MCluster tasks are compared setting for setting as well.
#include "tests/base/TempFolder.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/pooler/LoanTaskStore.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

class ZurImportScriptTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    ScopedOdbcIni m_odbcIni{m_folder.Path("odbc.ini")};
};

TEST_F(ZurImportScriptTest, ImportedTaskFindsWhatTheSameTaskDefinedByTheScriptFinds) {
    {
        std::ofstream loans(m_folder.Path("loans.txt"));
        loans << "ID;Amount;Region;Paid\n";
        for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
            const std::optional<int> region = RegionOf(nLoan);
            loans << nLoan << ";" << AmountOf(nLoan) << ";" << (region ? std::to_string(*region) : "") << ";"
                  << PaidOf(nLoan) << "\n";
        }
        // The file names the table by a word of its own, which the alias file turns into the table's name.
        std::ofstream(m_folder.Path("alias.txt")) << "Replacement\tText\nLoans\tLOANTABLE\tignored\nno tab here\n";
        // A file that names the table and holds nothing to import.
        std::ofstream(m_folder.Path("header.pmml"))
            << "<PMML><Header><Extension name=\"dataset\" value=\"Loans\"/></Header></PMML>\n";
    }
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/pmml_import.lua",
                                     "-ScriptParam:folder=" + m_folder.Path(),
                                     "-ScriptParam:pmml=" + std::string(kTestDataDir) + "/pmml/loans.pmml"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectLoggedInOrder(run.logTexts,
                        {
                            "data: ok 0",
                            "create: ok 0",
                            "open: ok 0",
                            "metadata: ok 0",
                            "import: ok 0",
                            "nothing to import: error *** Error: COVLuaMB::ImportXML - error ((General.005) "
                            "ZurImport.ImportPMML - no task or dictionary found in the import file '" +
                                m_folder.Path("header.pmml") + "') - namespace OVNamespace (address)",
                            "reopen: ok 0",
                            // A derived column of each kind; the formula, query, item and component columns have
                            // their values, the geographic one has no map file.
                            "columns: Amount:2 Component:8 Digit:7 Double:5 ID:1 Next:6 Paid:4 Region:3 Spot:9",
                            "derived: Component:5 Digit:1 Double:4 Next:4",
                            "imported: Imported repayment Default group of tasks 250 Imported from a file 2 3",
                            "attributes: Amt Money Money Place Root group of attributes",
                            "categories: 0,1,2,3 small,big 0,1,2 no,yes",
                            "cedent 2: 1 2 Money 0 1 Conjunction Amount/Sequence/1-2/Positive",
                            "cedent 2: 1 2 Place 0 1 Conjunction Region/Subset/1-1/Both",
                            "cedent 3: 1 1 Result 1 1 Conjunction Paid/OneCategory/1-1/Positive",
                            "cedent 4: 0 1 Scale 0 1 Disjunction Size/OneCategory/1-1/Positive",
                            // Every value the imported ETree and MCluster tasks have, each equal to the scripted
                            // task's: the file's values where it has them, a new task's where it has none.
                            "et settings: true TaskGroup=Default group of tasks DataTable=Loans "
                            "HypothesisCountMax=1000 Note=-",
                            "et settings: true TreeQualityMinTestFlag=false TreeQualityMin=0.8 NodePurityMin=0.99 "
                            "NodeFrequencyMin=20 TreeDepthMax=2 SplitAttributesMax=1 SplitMaxDecreasePerLevel=1 "
                            "SplitSignificanceChiSqTestFlag=false SplitSignificanceChiSqAlpha=0.05 TreeCountMax=5 "
                            "ETTrunkCountMax=9999 FullDepthTreesOnlyFlag=true PrunePermutationFullFlag=true "
                            "PruneSameClassLeavesFlag=true StoreDecisionTreesFlag=false StoreETTrunkFlag=false "
                            "TestingFolds=10 TestingDataSplitPercentage=66 getTestingTypeKey=TrainingSet",
                            "et settings: true condition=MinLen=0 MaxLen=5 [Name=Default Partial Cedent MinLen=0 "
                            "MaxLen=5 getBoolOpTypeKey=Conjunction]",
                            "et settings: true [Name=Loan Order=0 getCedentTypeKey=ETAttribute (Attribute=Amount "
                            "Order=1) (Attribute=Region Order=2) ]",
                            "et settings: true target=Attribute=Paid Order=0",
                            "mc settings: true TaskGroup=Default group of tasks DataTable=Loans "
                            "HypothesisCountMax=1000 Note=-",
                            "mc settings: true TargetClassAttributeFlag=false TargetClassAttribute=nil "
                            "getMCAlgorithmTypeKey=KMeans getMCDistanceTypeKey=Euclidean getMCLinkageTypeKey=Average "
                            "TargetClusterMin=2 TargetClusterMax=2 FrequencyTotalMin=10 FrequencyClusterMin=1 "
                            "IntraExtraDistanceRatioMaxTestFlag=false IntraExtraDistanceRatioMax=1 "
                            "ClassMatchRatioMinTestFlag=false ClassMatchRatioMin=0.9 IterationCountMax=50 "
                            "ClusterCountMax=500 RandSeedInit=7",
                            "mc settings: true condition=MinLen=0 MaxLen=5 [Name=Default Partial Cedent MinLen=0 "
                            "MaxLen=5 getBoolOpTypeKey=Conjunction]",
                            "mc settings: true [Name=Loan Order=0 MinLen=2 MaxLen=4 getCedentTypeKey=MCAttribute "
                            "(Attribute=Amount Order=1 Weight=1 CategoryFractionFlag=true getMCCenterTypeKey=CatMean) "
                            "(Attribute=Region Order=2 Weight=1 CategoryFractionFlag=true "
                            "getMCCenterTypeKey=CatModus) ]",
                            "found: Solved 17 Solved 17",
                            "same rules: true",
                            "rule: Amt(0) & \u00acRegion(0) >\u00f7< Paid(yes) / Size(small)",
                            "histograms: Solved 3 Solved 3",
                            "same histograms: true",
                            // The largest column of the amounts has 10 loans, of the regions 13, of the repayments 22.
                            "histogram: Paid: frequencies",
                            "histogram: Region: frequencies",
                            "histogram: Twice: frequencies",
                            // One tree over all 40 loans, and one clustering into two final clusters; the scripted
                            // tasks find the same.
                            "trees: Solved 1 40 true",
                            "clusters: Solved 1 2/2/2 true",
                        });
}

// The program runs from a root folder of the test's own, which has the empty databases but no alias file: an
// empty alias path skips the alias step, an absent one asks for the missing default file.
TEST_F(ZurImportScriptTest, AnEmptyAliasPathSkipsTheAliasStep) {
    const std::filesystem::path builtRoot = std::filesystem::path(kExecPath).parent_path().parent_path();
    std::filesystem::create_directories(m_folder.Path("root/Tools"));
    std::filesystem::copy(builtRoot / "DBCon", m_folder.Path("root/DBCon"));
    std::error_code error;
    std::filesystem::create_hard_link(kExecPath, m_folder.Path("root/Tools/ovexec"), error);
    if (error)
        std::filesystem::copy_file(kExecPath, m_folder.Path("root/Tools/ovexec"));
    std::ofstream(m_folder.Path("items.txt")) << "ID;Amount\n1;5\n2;7\n";
    std::ofstream(m_folder.Path("key.pmml"))
        << R"(<PMML><Header><Extension name="dataset" value="Items"/></Header><MiningBuildTask>
             <Extension name="DatabaseDictionary"><Table name="Items"><PrimaryKey><Column name="ID"/></PrimaryKey>
             </Table></Extension></MiningBuildTask></PMML>)";
    RunSetup setup;
    setup.program = m_folder.Path("root/Tools/ovexec");
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/pmml_import_alias.lua",
                                     "-ScriptParam:folder=" + m_folder.Path()},
                                    setup);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectLoggedInOrder(run.logTexts, {
                                          "open: ok 0",
                                          "empty alias: ok 0",
                                          "default alias: error *** Error: COVLuaMB::ImportXML - error ((General.002) "
                                          "Could not find the alias file '" +
                                              m_folder.Path("root/ImEx/Template/OV.PMML.Alias.txt") +
                                              "'!) - namespace OVNamespace (address)",
                                      });
}

} // namespace
