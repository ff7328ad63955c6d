/*
 * Compares principal components computed from three database columns with reference values kept in
 * text files, and tests how a component column stores and reads its parameters. The fixture loads
 * the matrix file into a table, and its columns become the sources. Weights and means computed
 * from them are handed to new component columns, whose scores are then read back and compared.
 * Signs are normalised on the way, because the reference fixes them and the computation need not.
 */
#include "model/OVDataColumnPCA.h"

#include "model/OVLinRMatrix.h"
#include "model/OVPrincipalComponents.h"
#include "model/OVValue.h"
#include "persist/data/DBDataColumn.h"
#include "tests/model/AnalysedDataStore.h"
#include "tests/support/BuildPaths.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kReferenceFolder = std::string(kTestDataDir) + "/model/pca/";

// The words of each line of the file.
std::vector<std::vector<std::string>> ReadWords(const std::string& path) {
    // A file that cannot be opened gives no rows, and a blank line gives an empty row.
    std::ifstream file(path);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        rows.emplace_back();
        for (std::string word; words >> word;) {
            rows.back().push_back(word);
        }
    }
    return rows;
}

// The reference of make_reference.py, by key: means, weights0 .., scores0 ...
std::map<std::string, std::vector<double>> Reference() {
    std::map<std::string, std::vector<double>> reference;
    for (const auto& words : ReadWords(kReferenceFolder + "pca_reference.txt")) {
        // Starting after the key means that a blank line never reaches words[0]. Lines that repeat
        // a key append to the same vector.
        for (std::size_t i = 1; i < words.size(); ++i) {
            reference[words[0]].push_back(std::stod(words[i]));
        }
    }
    return reference;
}

// The sign that makes the vector's element of largest magnitude positive, as the reference normalises it.
double NormalisingSign(const std::vector<double>& vector) {
    // A principal component is defined only up to its sign, so two correct results may be
    // opposite. {0.3, -0.8, 0.5} gives -1, because -0.8 has the largest magnitude. Of equal
    // magnitudes the first decides, and a vector of zeros gives 1.
    double dLargest = 0;
    for (const double d : vector) {
        dLargest = std::fabs(d) > std::fabs(dLargest) ? d : dLargest;
    }
    return dLargest < 0 ? -1.0 : 1.0;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    // A failure here leaves only this helper, before the loop could read past the end of a shorter
    // vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "at " << i;
    }
}

// Measures keyed by ID: the rows of tests/data/model/pca/matrix.txt in the columns A, B and C.
class OVDataColumnPCATest : public AnalysedDataStoreTest {
protected:
    void SetUp() override {
        AnalysedDataStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // REAL in PostgreSQL is a four-byte float of about six digits, too coarse for comparisons
        // within 1e-9.
        const std::string strDouble = IsPostgreSql() ? "DOUBLE PRECISION" : "REAL";
        Write("CREATE TABLE Measures (ID INTEGER, A " + strDouble + ", B " + strDouble + ", C " + strDouble + ")");
        // IDs count up from 1 in file order, so with ID as the key the table's rows keep the order
        // of the matrix. The row by row comparison of scores relies on this.
        int nID = 0;
        for (const auto& words : ReadWords(kReferenceFolder + "matrix.txt")) {
            Write("INSERT INTO Measures VALUES (" + std::to_string(++nID) + ", " + words.at(0) + ", " + words.at(1) +
                  ", " + words.at(2) + ")");
        }
        Synchronise();
        ASSERT_TRUE(Table("Measures")->Init(false)) << m_reports.Log();
        SetKey("Measures", "ID");
        for (const char* pszName : {"A", "B", "C"}) {
            m_sources.push_back(Column("Measures", pszName));
            ASSERT_NE(m_sources.back(), nullptr);
            ASSERT_TRUE(m_sources.back()->EnsureValueList()) << m_reports.Log();
        }
    }

    // Held in the order A, B, C, which is also the order of the means and of the rows of the
    // weights. The pointers are not used again after a reload.
    std::vector<COVDataColumn*> m_sources;
};

TEST_P(OVDataColumnPCATest, ComponentsAndScoresAgreeWithTheReference) {
    const auto reference = Reference();
    const std::vector<int> rows = {0, 1, 2, 3, 4, 5, 6, 7};
    COVLinRMatrix weights;
    std::vector<double> means;
    ASSERT_TRUE(COVPrincipalComponents::Compute(m_sources, rows, 3, weights, means)) << m_reports.Log();
    ExpectNear(means, reference.at("means"));
    std::vector<double> signs;
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE("component " + std::to_string(j));
        std::vector<double> component;
        for (int i = 0; i < 3; ++i) {
            component.push_back(weights.At(i, j));
        }
        // The sign is kept for the scores below: turning a component round turns its scores round
        // too.
        signs.push_back(NormalisingSign(component));
        for (double& d : component) {
            d *= signs.back();
        }
        ExpectNear(component, reference.at("weights" + std::to_string(j)));
    }

    // Columns of the first two components give the reference's scores.
    for (int j = 0; j < 2; ++j) {
        SCOPED_TRACE("column " + std::to_string(j));
        // The column gets the weights as computed, without the normalising sign, and j picks its
        // component from them. Hence each score is multiplied by signs[j] before it is compared.
        auto* pColumn = new COVDataColumnPCA(Table("Measures"), "PC" + std::to_string(j), m_sources, j, weights, means);
        ASSERT_TRUE(pColumn->Insert()) << m_reports.Log();
        ASSERT_TRUE(pColumn->LoadStatInfo()) << m_reports.Log();
        CExtObArray values;
        bool bLimit = false;
        ASSERT_TRUE(pColumn->LoadValues(values, false, 0, bLimit)) << m_reports.Log();
        std::vector<double> scores;
        for (int r = 0; r < values.GetSize(); ++r) {
            scores.push_back(static_cast<const COVValue*>(values.GetAt(r))->GetDouble() * signs[j]);
        }
        ExpectNear(scores, reference.at("scores" + std::to_string(j)));
        // Each source is used by the columns.
        EXPECT_EQ(Column("Measures", "A")->GetRecord()->m_nSavedCountUsed, j + 1);
    }
    // A table with principal-component columns initialises, also as loaded from the metabase.
    EXPECT_TRUE(Table("Measures")->Init(true, false)) << m_reports.Log();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    // The cast checks that the reload rebuilt the column as its own class and not just as some
    // column named PC1.
    auto* pLoaded = dynamic_cast<COVDataColumnPCA*>(Column("Measures", "PC1"));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_TRUE(Table("Measures")->Init(true, false)) << m_reports.Log();
    EXPECT_EQ(pLoaded->GetComponent(), 1);
    // Scores are weighted sums of values less their means, so they average 0 whichever sign the
    // component has.
    EXPECT_NEAR(pLoaded->GetValueAvg(), 0, 1e-9);
}

TEST_P(OVDataColumnPCATest, StoresItsParametersAndRefusesBadOnes) {
    const std::string strA = std::to_string(m_sources[0]->GetID());
    const std::string strB = std::to_string(m_sources[1]->GetID());
    // The parts are the component, the source IDs, one weight for each source and one mean for
    // each source, separated by semicolons. Weights and means put a comma after each number, the
    // last included; the IDs have commas only between them.
    EXPECT_EQ(COVDataColumnPCA::FormatParams(0, {m_sources[0], m_sources[1]}, {0.5, -0.25}, {1.5, 2}),
              "0;" + strA + "," + strB + ";0.5,-0.25,;1.5,2,");
    // 4294967296 is 2 to the power of 32: cut down to 32 bits it would become 0, a component that
    // exists, so it must be refused and not narrowed. In the case with 999999 the counts agree, so
    // what is left to refuse is the source ID.
    const struct {
        std::string strParams;
        bool bPrepared;
    } cases[] = {
        {"0;" + strA + "," + strB + ";0.5,-0.25,;1.5,2,", true},
        {"", false},
        // One weight short.
        {"0;" + strA + "," + strB + ";0.5,;1.5,2,", false},
        // The component beyond the sources.
        {"2;" + strA + "," + strB + ";0.5,-0.25,;1.5,2,", false},
        {"0;999999;0.5,;1.5,", false},
        // Numbers with more behind them are not read by their leading digits.
        {"0x;" + strA + "," + strB + ";0.5,-0.25,;1.5,2,", false},
        {"0;" + strA + "abc," + strB + ";0.5,-0.25,;1.5,2,", false},
        {"4294967296;" + strA + "," + strB + ";0.5,-0.25,;1.5,2,", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.strParams);
        COVDataColumnPCA column(Table("Measures"), "Params", testCase.strParams);
        EXPECT_EQ(column.PrepareSourceData(), testCase.bPrepared);
        column.ReleaseDBObject();
    }

    // Too few rows for the sources: two sources need three rows.
    COVLinRMatrix A;
    std::vector<double> means;
    EXPECT_FALSE(COVPrincipalComponents::PrepareMatrixA({m_sources[0], m_sources[1]}, {0, 1}, A, means));
    EXPECT_NE(m_reports.Log().find("COVPrincipalComponents::PrepareMatrixA -- too short history 2"), std::string::npos);
    // Three rows are just enough for two sources. This call also fills A for the two calls below,
    // where a third component is one more than A has sources.
    EXPECT_TRUE(COVPrincipalComponents::PrepareMatrixA({m_sources[0], m_sources[1]}, {0, 1, 2}, A, means));
    // As many components as sources.
    COVLinRMatrix weights;
    EXPECT_TRUE(COVPrincipalComponents::CalcPCA_XY(A, 2, weights));
    EXPECT_FALSE(COVPrincipalComponents::CalcPCA_XY(A, 3, weights));
}

OV_METABASE_STORES(OVDataColumnPCATest);

} // namespace
