/*
 * Checks hypotheses that carry a pair of four-fold tables: the states before and after of an Ra4ze
 * action, and the first and second set of an RI4vi task. SetUp stores attributes, tasks, cedents,
 * literals and frequencies, and a reload turns them into the objects that the tests ask for texts,
 * named values, reports and file columns. Both kinds run through the same checks, with StateBefore
 * and StateAfter as table names in one and FirstSet and SecondSet in the other. The tables (10, 5,
 * 3, 2) and (4, 4, 2, 10) are the source of most expected figures, and an empty second table
 * covers undefined values.
 */
#include "model/hypotheses/OVHypothesisFourFoldPair.h"

#include "base/OutputASCII.h"
#include "model/hypotheses/OVHypothesisAF.h"
#include "model/hypotheses/OVHypothesisDF.h"
#include "model/tasks/OVTaskAF.h"
#include "model/tasks/OVTaskDF.h"
#include "tests/model/hypotheses/HypothesisStore.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/JsonSyntax.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Loans with the attributes Age {young, adult, old}, Sex {m, f}, Income {low, mid, high} and Region {region01 ...
// region30}, all showing their names. The Ra4ze task Actions has the partial cedents "Default Partial Cedent"
// (antecedent: Age, Sex), Change (antecedent variable: Income), Where (succedent, disjunction: Region) and C
// (condition: Age); the RI4vi task Sets has A (antecedent: Age), S (succedent: Sex), F (first set: Income), G
// (second set: Region) and C (condition: Age). The hypotheses as a pooler stores them:
//   Actions 1  Age(young, adult) & Sex(m) : (Income(low) -> Income(high)) => not Region(every other one)
//              before (10, 5, 3, 2), after (4, 4, 2, 10)
//   Actions 2  (-> Income(high)) => Region(region02) / Age(old); before (1, 1, 0, 0), after empty
//   Sets    3  Age(young) => Sex(f) : Income(low) x Region(region01) / Age(old); (10, 5, 3, 2), (4, 4, 2, 10)
//   Sets    4  Age(young) => Sex(f); no detail row: not loaded
class OVHypothesisFourFoldPairTest : public HypothesisStoreTest {
protected:
    // The order matters: attributes and tasks are stored and reloaded first, because cedents and
    // literals need the loaded tasks; a second reload then builds the hypotheses from the rows,
    // and the quantifiers are added last.
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before anything is stored.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        std::vector<std::string> regions;
        for (int i = 1; i <= 30; ++i) {
            // Numbers below ten are padded with a zero, which gives region01 to region30, names of
            // equal length that sort as their numbers do.
            regions.push_back((i < 10 ? "region0" : "region") + std::to_string(i));
        }
        // Identifiers are kept rather than the returned pointers, because the reload below
        // replaces the records and a kept pointer would refer to an old one.
        const long nAge = StoreAttribute("Age", "Age", pLoans, {"young", "adult", "old"})->GetID();
        const long nSex = StoreAttribute("Sex", "Sex", pLoans, {"m", "f"})->GetID();
        const long nIncome = StoreAttribute("Income", "Income", pLoans, {"low", "mid", "high"})->GetID();
        const long nRegion = StoreAttribute("Region", "Region", pLoans, regions)->GetID();
        StoreTask("Actions", 11);
        StoreTask("Sets", 9);
        LoadPairResultsToo();
        ASSERT_TRUE(Reload()) << m_reports.Log();
        // The reload made new records.
        const auto* pAttributes = GetMainMetabase().GetTable<CSortDBAttributeArray>();
        CDBAttribute* pAge = pAttributes->FindByID(nAge);
        CDBAttribute* pSex = pAttributes->FindByID(nSex);
        CDBAttribute* pIncome = pAttributes->FindByID(nIncome);
        CDBAttribute* pRegion = pAttributes->FindByID(nRegion);

        // Choosing the task comes before storing anything for it: the detail rows, for one, are
        // written with the task identifier held in m_strTask. The same call further down switches
        // to Sets.
        SetTask(Actions().GetRecord());
        // The second argument is the part of the hypothesis the cedent stands in: 2 antecedent, 3
        // succedent, 4 condition, 5 first set, 6 second set, 7 variable antecedent. The last one
        // joins its literals, 1 as a conjunction and 2, as for Where, as a disjunction.
        CDBFTCedentSettings* pA = StoreCedent("Default Partial Cedent", 2, 1, 1);
        const long aAge = StoreLiteralSettings(pA, pAge, 1);
        const long aSex = StoreLiteralSettings(pA, pSex, 2);
        const long vIncome = StoreLiteralSettings(StoreCedent("Change", 7, 1, 1), pIncome, 1);
        const long sRegion = StoreLiteralSettings(StoreCedent("Where", 3, 1, 2), pRegion, 1);
        const long cAge = StoreLiteralSettings(StoreCedent("C", 4, 1, 1), pAge, 1);
        std::vector<long> everyOther;
        // Steps of two give the fifteen odd regions, region01 to region29; the index is one less
        // because the vector starts at 0.
        for (int i = 1; i <= 30; i += 2) {
            everyOther.push_back(CategoryID(regions[static_cast<std::size_t>(i - 1)]));
        }
        StoreHypothesis(1, true, {0, 0, 0, 0});
        StoreDetail("tiHypothesisAF", 1, {10, 5, 3, 2, 4, 4, 2, 10});
        StoreLiteral(1, 2, aAge, false, {CategoryID("young"), CategoryID("adult")});
        StoreLiteral(1, 2, aSex, false, {CategoryID("m")});
        // A variable literal is stored once for each state, told apart by the last argument: 2 for
        // the state before and 3 for the state after.
        StoreLiteral(1, 7, vIncome, false, {CategoryID("low")}, 2);
        StoreLiteral(1, 7, vIncome, false, {CategoryID("high")}, 3);
        StoreLiteral(1, 3, sRegion, true, everyOther);
        StoreHypothesis(2, true, {0, 0, 0, 0});
        StoreDetail("tiHypothesisAF", 2, {1, 1, 0, 0, 0, 0, 0, 0});
        // Only the state after gets an Income literal, and there is no antecedent, so this
        // hypothesis covers the texts and reports of empty parts.
        StoreLiteral(2, 7, vIncome, false, {CategoryID("high")}, 3);
        StoreLiteral(2, 3, sRegion, false, {CategoryID("region02")});
        StoreLiteral(2, 4, cAge, false, {CategoryID("old")});

        SetTask(Sets().GetRecord());
        const long dAge = StoreLiteralSettings(StoreCedent("A", 2, 1, 1), pAge, 1);
        const long dSex = StoreLiteralSettings(StoreCedent("S", 3, 1, 1), pSex, 1);
        const long dIncome = StoreLiteralSettings(StoreCedent("F", 5, 1, 1), pIncome, 1);
        const long dRegion = StoreLiteralSettings(StoreCedent("G", 6, 1, 1), pRegion, 1);
        const long dCondition = StoreLiteralSettings(StoreCedent("C", 4, 1, 1), pAge, 1);
        // Both hypotheses get a header and two literals, but only number 3 gets a detail row
        // afterwards, which leaves number 4 as the one that must not load.
        for (long nID : {3, 4}) {
            StoreHypothesis(nID, true, {0, 0, 0, 0});
            StoreLiteral(nID, 2, dAge, false, {CategoryID("young")});
            StoreLiteral(nID, 3, dSex, false, {CategoryID("f")});
        }
        StoreDetail("tiHypothesisDF", 3, {10, 5, 3, 2, 4, 4, 2, 10});
        StoreLiteral(3, 5, dIncome, false, {CategoryID("low")});
        StoreLiteral(3, 6, dRegion, false, {CategoryID("region01")});
        StoreLiteral(3, 4, dCondition, false, {CategoryID("old")});
        ASSERT_TRUE(Reload()) << m_reports.Log();

        // The defaults' a-frequencies of each table, and a p-implication on the ratio of the confidences.
        for (const auto& [nType, nSource] : {std::pair{20L, 1L}, std::pair{20L, 2L}, std::pair{4L, 7L}}) {
            // Type 20 from sources 1 and 2 is the a-frequency of the first and of the second
            // table; type 4 from source 7 is the ratio of the confidences. They become measures 0,
            // 1 and 2 of the tests. They are created after the last reload because they are built
            // on the current task records, and each is inserted into the list it was constructed
            // with.
            auto* pAF = new COVAFQuantifierSettings(
                &Actions().GetQuantifiers(), Actions().GetRecord(), FindDBAFQuantifierType(nType),
                FindDBACQuantifierSourceType(nSource), FindDBCompareType(5), FindDBAFQuantifierValueType(4), 0, -1);
            ASSERT_TRUE(pAF->Insert()) << m_reports.Log();
            auto* pDF = new COVDFQuantifierSettings(
                &Sets().GetQuantifiers(), Sets().GetRecord(), FindDBDFQuantifierType(nType),
                FindDBSDQuantifierSourceType(nSource), FindDBCompareType(5), FindDBDFQuantifierValueType(4), 0, -1);
            ASSERT_TRUE(pDF->Insert()) << m_reports.Log();
        }
    }

    // Writes the detail row of a hypothesis, whose own identifier is made equal to the
    // hypothesis's. The cells come as a, b, c, d of the first table and then of the second.
    void StoreDetail(const std::string& strTable, long nHypothesis, const std::vector<int>& cells) {
        const bool bAF = strTable == "tiHypothesisAF";
        std::string strColumns;
        std::string strValues;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // The first four cells belong to the first table, and the letter starts again at A for
            // the second: cell 5 is AfterFreqB for an action and SecondFreqB for a pair of sets.
            const char* pszTable = i < 4 ? (bAF ? "Before" : "First") : (bAF ? "After" : "Second");
            strColumns += std::string(pszTable) + "Freq" + static_cast<char>('A' + i % 4) + ", ";
            strValues += std::to_string(cells[i]) + ", ";
        }
        const std::string strID = std::to_string(nHypothesis);
        // Dropping the leading "ti" of the table name gives the key column, so tiHypothesisAF has
        // HypothesisAFID.
        Run(GetMainMetabase(), "INSERT INTO " + strTable + " (" + strTable.substr(2) + "ID, HypothesisID, " +
                                   strColumns + "TaskID) VALUES (" + strID + ", " + strID + ", " + strValues +
                                   m_strTask + ")");
    }

    // Looked up anew at each call, because a reload replaces the objects; a reference taken before
    // one must not be used after it. The casts are unchecked, so the names have to stay with tasks
    // of the right kind.
    static COVTaskAF& Actions() { return static_cast<COVTaskAF&>(*FindTask("Actions")); }
    static COVTaskDF& Sets() { return static_cast<COVTaskDF&>(*FindTask("Sets")); }
    static COVHypothesisAF& Action(long nID) { return Find<COVHypothesisAF>(Actions(), nID); }
    static COVHypothesisDF& Set(long nID) { return Find<COVHypothesisDF>(Sets(), nID); }
};

TEST_P(OVHypothesisFourFoldPairTest, StoredHypothesesLoadWithTheirTables) {
    EXPECT_EQ(Actions().GetHypotheses().GetSize(), 2);
    EXPECT_EQ(Sets().GetHypotheses().GetSize(), 1) << "a header without its detail row makes no hypothesis";
    const CAFCetnost pair = Action(1).GetAFCetnost();
    EXPECT_TRUE(pair.GetFirst().IsEqual(CFTCetnost(10, 5, 3, 2)));
    EXPECT_TRUE(pair.GetSecond().IsEqual(CFTCetnost(4, 4, 2, 10)));
    EXPECT_TRUE(Set(3).GetPair().GetSecond().IsEqual(CFTCetnost(4, 4, 2, 10)));
    // Literals are counted, not categories: Age, Sex, the two states of Income, and Region with
    // its fifteen categories make 5. The second action has the Income after, Region and the
    // condition.
    EXPECT_EQ(Action(1).GetLiteralCount(), 5);
    EXPECT_EQ(Action(2).GetLiteralCount(), 3);
    EXPECT_EQ(Set(3).GetLiteralCount(), 5);

    // The tables go back into the detail row.
    Action(2).GetPair().GetSecond() = CFTCetnost(7, 0, 0, 1);
    ASSERT_TRUE(Action(2).Update()) << m_reports.Log();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_TRUE(Action(2).GetPair().GetSecond().IsEqual(CFTCetnost(7, 0, 0, 1)));
}

TEST_P(OVHypothesisFourFoldPairTest, TextsOfBothKinds) {
    const std::string strRegions = "region01, region03, region05, region07, region09, region11, region13, region15, "
                                   "region17, region19, region21, region23, region25, region27, region29";
    EXPECT_EQ(Action(1).GetText(),
              "Age(young, adult) & Sex(m) :  (Income(low)  ->  Income(high)) >÷< ¬Region(" + strRegions + ")");
    // An empty variable part is shown as "(empty)" in the whole text, while the name of a single
    // state leaves it out, so the state before below begins directly with the quantifier sign.
    EXPECT_EQ(Action(2).GetText(), "((empty)  ->  Income(high)) >÷< Region(region02) / Age(old)");
    EXPECT_EQ(Param(Action(1), "StateBefore.Name"),
              "Age(young, adult) & Sex(m) && Income(low) >÷< ¬Region(" + strRegions + ")");
    EXPECT_EQ(Param(Action(2), "StateAfter.Name"), "Income(high) >÷< Region(region02) / Age(old)");
    EXPECT_EQ(Param(Action(2), "StateBefore.Name"), " >÷< Region(region02) / Age(old)");
    // The markup escapes the signs of the plain text: the arrow becomes -&gt; and the quantifier
    // sign &gt;&divide;&lt;.
    EXPECT_EQ(Action(2).GetHTMLText(),
              "<font color=\"#000000\"> : </font><font color=\"#000000\"> (</font>"
              "<font color=\"#000000\"> -&gt; </font><font color=\"#000000\"><b>Income</b></font>"
              "<font color=\"#000000\">(</font><font color=\"#800000\"><i>high</i></font>"
              "<font color=\"#000000\">)</font><font color=\"#000000\">) </font>"
              "<font color=\"#000000\"> &gt;&divide;&lt; </font><font color=\"#000000\"><b>Region</b></font>"
              "<font color=\"#000000\">(</font><font color=\"#800000\"><i>region02</i></font>"
              "<font color=\"#000000\">)</font><font color=\"#000000\"> / </font>"
              "<font color=\"#000000\"><b>Age</b></font><font color=\"#000000\">(</font>"
              "<font color=\"#800000\"><i>old</i></font><font color=\"#000000\">)</font>");
    EXPECT_TRUE(JsonSyntax::IsValid(Action(1).GetJSONText())) << Action(1).GetJSONText();

    // The second set by the task's construction of it.
    struct Case {
        long nConstruction;
        const char* pszText;
        const char* pszSecondSet;
    };
    // With construction 1 the second set stands by itself; with 2 it is joined to the first set,
    // so both Income and Region appear; with 3 it is the negation of the first set, and the stored
    // Region literal plays no part in the text.
    const Case cases[] = {
        {1, "Age(young) >÷< Sex(f) : Income(low) × Region(region01) / Age(old)",
         "Age(young) >÷< Sex(f) / Region(region01) AND Age(old)"},
        {2, "Age(young) >÷< Sex(f) : Income(low) ×  Set1+ Region(region01) / Age(old)",
         "Age(young) >÷< Sex(f) / Income(low) AND Region(region01) AND Age(old)"},
        {3, "Age(young) >÷< Sex(f) : Income(low) × ¬Set1 / Age(old)",
         "Age(young) >÷< Sex(f) / ¬(Income(low)) AND Age(old)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nConstruction);
        // The texts follow the setting of the task at once, with no update or reload between the
        // cases.
        Sets().SetSDConstructionType(FindDBSDConstructionType(c.nConstruction));
        EXPECT_EQ(Set(3).GetText(), c.pszText);
        EXPECT_EQ(Param(Set(3), "SecondSet.Name"), c.pszSecondSet);
        // The first set is the same under every construction, and its name is found in lower case
        // too.
        EXPECT_EQ(Param(Set(3), "firstset.name"), "Age(young) >÷< Sex(f) / Income(low) AND Age(old)");
    }
}

TEST_P(OVHypothesisFourFoldPairTest, ValuesByName) {
    // A name, whether it is known, and then the value or the error message. The support before is
    // 10 / 20 = 0.5, the confidences are 10 / 15 before and 4 / 8 after, and their ratio is
    // 1.3333333333. Prefixes are matched without regard to case, but the letter of a frequency is
    // not: stateafter.freqA is found and StateBefore.Freqa is refused. Without a number
    // InterestMeasure.Value means the first measure.
    const SParamCase cases[] = {
        {"StateBefore.FreqB", true, "5"},
        {"StateAfter.FreqD", true, "10"},
        {"stateafter.freqA", true, "4"},
        {"StateBefore.Freqa", false, "Unknow frequency identifier - StateBefore.Freqa"},
        {"StateBefore.QuantifierValueSupport", true, "0.500000"},
        {"StateAfter.QuantifierValueConfidence", true, "0.500000"},
        {"StateBefore.QuantifierValue.Value#6", true, "0.6666666667"},
        {"StateAfter.QuantifierValue.Value#0", true, "4.0000000000"},
        {"StateAfter.QuantifierValue.Name#6", true, "Conf"},
        {"StateAfter.QuantifierValue.Notice#9", true, "Support: a/(a+b+c+d)"},
        {"StateAfter.QuantifierValue.Colour#9", false, "Unknown param name - StateAfter.QuantifierValue.Colour#9"},
        {"InterestMeasure.Value#0", true, "10"},
        {"InterestMeasure.Value#1", true, "4"},
        {"InterestMeasure.Value#2", true, "1.3333333333"},
        {"InterestMeasure.Name#2", true, "p-Implication"},
        {"InterestMeasure.ShortName#0", true, "a (BASE)"},
        {"InterestMeasure.ACQuantifierSourceType#2", true, "RatioVal"},
        {"InterestMeasure.Value", true, "10"},
        {"InterestMeasure.Colour#1", false, "Unknown param name - InterestMeasure.Colour#1"},
        {"FTAntecedentVarAfter", true, "Income(high)"},
        {"FreqA", true, "0"},
        {"Colour", false, "Unknown column name - Colour"},
    };
    COVHypothesisAF& hypothesis = Action(1);
    ExpectParams(hypothesis, cases);
    std::string strText;
    // There are three measures, numbered from 0, so 3 is the first number out of range; it throws,
    // where an unknown name is merely reported as unknown.
    EXPECT_THROW(hypothesis.GetParam(strText, "InterestMeasure.Value#3"), std::invalid_argument);
    // An empty table has no support, and no confidence.
    EXPECT_EQ(Param(Action(2), "StateAfter.QuantifierValueSupport"), "0.000000");
    // The confidence divides by a + b, which is 0 here, so it is undefined rather than 0, unlike
    // the support above.
    EXPECT_EQ(Param(Action(2), "StateAfter.QuantifierValueConfidence"), "undef.");
    EXPECT_EQ(Param(Action(2), "InterestMeasure.Value#2"), "undef.") << "no confidence after: no ratio";
    EXPECT_EQ(Param(Set(3), "SecondSet.FreqC"), "2");
    EXPECT_EQ(Param(Set(3), "InterestMeasure.SDQuantifierSourceType#1"), "SecondSet");

    CExtObArray* pArray = nullptr;
    EXPECT_TRUE(hypothesis.GetArray(pArray, "stateafter.quantifiervalue"));
    // The name is accepted although no array of objects stands behind it, so a caller must not
    // take a true result as a promise of a pointer; the number of entries comes from
    // GetArrayCount.
    EXPECT_EQ(pArray, nullptr);
    EXPECT_EQ(hypothesis.GetArrayCount(pArray, "StateAfter.QuantifierValue"), 27);
    EXPECT_EQ(hypothesis.GetArrayCount(pArray, "InterestMeasure"), 3);
    EXPECT_TRUE(Set(3).GetArray(pArray, "FirstSet.QuantifierValue"));
    // Each kind answers to its own table names only; a pair of sets has no state before.
    EXPECT_FALSE(Set(3).GetArray(pArray, "StateBefore.QuantifierValue"));
}

TEST_P(OVHypothesisFourFoldPairTest, TheFullReportOfAnRa4zeHypothesis) {
    COutputASCII document(1024);
    Action(1).WriteReport(document);
    // Opened as binary so that the line ends of the file reach the comparison unchanged on any
    // platform.
    std::ifstream file(std::string(kTestDataDir) + "/model/ra4ze_report.txt", std::ios::binary);
    // Without this stop a missing file would show up only as a difference from an empty text.
    ASSERT_TRUE(file.is_open());
    std::stringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(Lines(document), expected.str());
}

TEST_P(OVHypothesisFourFoldPairTest, ValueRowsAndCedentsInReports) {
    COutputASCII row(4096);
    Action(2).WriteValueRow(row);
    ASSERT_EQ(row.GetLines().GetSize(), 1);
    const std::string strRow = row.GetLines().GetAt(0);
    const std::string strStart = "2\t" + Action(2).GetText() + "\t";
    // Must hold before the next line, since substr throws when the start lies beyond the end of
    // the row.
    ASSERT_EQ(strRow.substr(0, strStart.size()), strStart);
    const std::string strValues = strRow.substr(strStart.size());
    // A tab follows every value, the last one included, so 67 tabs mean 67 values after the
    // identifier and the text.
    EXPECT_EQ(std::count(strValues.begin(), strValues.end(), '\t'), 67);
    EXPECT_EQ(strValues.back(), '\t');
    EXPECT_EQ(strValues.substr(0, 9), "4\tundef.\t") << "an empty table: every relative difference counts 100, "
                                                        "and it has no confidence";

    // The condition has its block, an empty variable part its one line.
    COutputASCII report(1024);
    Action(2).WriteReport(report);
    const std::string strReport = Lines(report);
    // The report is searched for whole pieces with their line breaks and tabs, so each search also
    // fixes the order of the lines and their indentation, not just the words.
    EXPECT_NE(strReport.find("\tVariable antecedent Before\t(empty)\n\tVariable antecedent After\n"
                             "\t  Change\tConjunction\n\t\t  Income\thigh\n"),
              std::string::npos)
        << strReport;
    EXPECT_NE(strReport.find("\n\tCondition\n\t  C\tConjunction\n\t\t  Age\told\n\nQuantifiers values:\n"),
              std::string::npos)
        << strReport;
    EXPECT_NE(strReport.find("\n\tSuccedent\n\t  Where\tDisjunction\n\t\t  Region\tregion02\n"), std::string::npos)
        << "a named partial cedent has its line";

    COutputASCII sets(1024);
    Set(3).WriteReport(sets);
    const std::string strSets = Lines(sets);
    // The same report layout with the captions of the sets: a heading for each set's cedents, one
    // for the values of its table and one for its summary.
    for (const char* pszPiece : {"\n\tFirst set\n\t  F\tConjunction\n\t\t  Income\tlow\n\tSecond set\n",
                                 "\nValues from FIRST SET:\n", "\nSecond Set Summary\n"}) {
        EXPECT_NE(strSets.find(pszPiece), std::string::npos) << pszPiece;
    }
}

// A line of a hypothesis file: the task's quantifiers, the pair's values, and each table's with its frequencies
// under the table's name.
TEST_P(OVHypothesisFourFoldPairTest, TheColumnsOfAHypothesisFile) {
    const SHypothesisCSVColumns action = GetHypothesisCSVColumns(Action(1));
    // Names and values are parallel lists matched by position, so unequal lengths would shift
    // every value behind the gap.
    ASSERT_EQ(action.names.size(), action.values.size());
    EXPECT_EQ(action.values[1], Action(1).GetText());
    for (const auto& [pszName, pszValue] : {std::pair{"StateBefore.a", "10"}, std::pair{"StateBefore.d", "2"},
                                            std::pair{"StateAfter.a", "4"}, std::pair{"StateAfter.d", "10"}}) {
        EXPECT_EQ(ColumnValue(action, pszName), pszValue) << pszName;
    }
    EXPECT_EQ(ColumnValue(GetHypothesisCSVColumns(Set(3)), "SecondSet.b"), "4");
    // ColumnValue answers "missing" for a name that is not among the columns, so this expects that
    // there is no such column.
    EXPECT_EQ(ColumnValue(action, "Frequencies"), "missing") << "the tables hold them";
}

// The frame alone: the four tables of a four-fold table without rows, whose computed percentages are all 0.
TEST_P(OVHypothesisFourFoldPairTest, TheTablesOfAnEmptyFourFoldTable) {
    COutputASCII document(200);
    COVHypothesis::WriteFourFoldBlock(document, CFTCetnost(0, 0, 0, 0));
    const std::string strHead = "\t\tSuccedent\tNOT Succedent\n";
    // Every percentage here would divide by zero, yet the text must hold 0.00 and nothing
    // undefined. The 100.00 entries are totals printed whatever the data: the last column for row
    // percentages, the last line for column percentages, and the bottom corner alone for total
    // percentages.
    EXPECT_EQ(Lines(document), "Contingency table\n" + strHead +
                                   "\tAntecedent\t0\t0\t0\n\tNOT Antecedent\t0\t0\t0\n\t\t0\t0\t0\n\n"
                                   "Row percentage\n" +
                                   strHead +
                                   "\tAntecedent\t0.00\t0.00\t100.00\n\tNOT Antecedent\t0.00\t0.00\t100.00\n"
                                   "\t\t0.00\t0.00\t100.00\n\n"
                                   "Column percentage\n" +
                                   strHead +
                                   "\tAntecedent\t0.00\t0.00\t0.00\n\tNOT Antecedent\t0.00\t0.00\t0.00\n"
                                   "\t\t100.00\t100.00\t100.00\n\n"
                                   "Total percentage\n" +
                                   strHead +
                                   "\tAntecedent\t0.00\t0.00\t0.00\n\tNOT Antecedent\t0.00\t0.00\t0.00\n"
                                   "\t\t0.00\t0.00\t100.00\n\n");
}

// Tests written with TEST_P run only when the suite is instantiated with parameters, so this line
// has to stay for the suite to run at all.
OV_METABASE_STORES(OVHypothesisFourFoldPairTest);

} // namespace
