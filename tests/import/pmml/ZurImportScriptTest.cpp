// The PMML import as a user meets it: ovexec running tests/scripts/pmml_import.lua, which makes a metabase from
// the loans text, imports tests/data/pmml/loans.pmml into it, defines the same 4ft task itself, runs both in the
// pooler and compares what they found, does the same with a CF task, and runs the imported ETree and MCluster
// tasks in the pooler.
#include "tests/base/TempFolder.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/pooler/LoanTaskStore.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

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
    }
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(OV_TEST_SCRIPTS_DIR) + "/pmml_import.lua",
                                     "-ScriptParam:folder=" + m_folder.Path(),
                                     "-ScriptParam:pmml=" + std::string(OV_TEST_DATA_DIR) + "/pmml/loans.pmml"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectLoggedInOrder(run.logTexts,
                        {
                            "data: ok 0",
                            "create: ok 0",
                            "open: ok 0",
                            "metadata: ok 0",
                            "import: ok 0",
                            "imported: Imported repayment Default group of tasks 250 Imported from a file 2 3",
                            "attributes: Amt Money Money Place Root group of attributes",
                            "categories: 0,1,2,3 small,big 0,1,2 no,yes",
                            "cedent 2: 1 2 Money 0 1 Conjunction Amount/Sequence/1-2/Positive",
                            "cedent 2: 1 2 Place 0 1 Conjunction Region/Subset/1-1/Both",
                            "cedent 3: 1 1 Result 1 1 Conjunction Paid/OneCategory/1-1/Positive",
                            "cedent 4: 0 1 Scale 0 1 Disjunction Size/OneCategory/1-1/Positive",
                            "found: Solved 17 Solved 17",
                            "same rules: true",
                            "rule: Amt(0) & \u00acRegion(0) >\u00f7< Paid(yes) / Size(small)",
                            "histograms: Solved 2 Solved 2",
                            "same histograms: true",
                            // The largest column of the amounts has 10 loans, of the regions 13, of the repayments 22.
                            "histogram: Paid: frequencies",
                            "histogram: Region: frequencies",
                            "trees: Solved 1",
                            "clusters: Solved 1",
                        });
}

} // namespace
