/*
 * Checks how 4ft hypotheses behave once they have been written as database rows and loaded back as
 * model objects: their texts, values by name, comparisons, groups, freeing, deletion and the check
 * against mutual dependencies. The fixture writes one small world in stages and reloads between
 * them, because a later stage needs objects that only a load creates. The tests then fetch what
 * they need through Rules() and Hypothesis(), which search the currently loaded model. Many
 * expected counts and texts rest on the same seven stored hypotheses, so a change to one of them
 * in SetUp reaches well beyond one test. The test of the check parameters alone needs no store.
 */
#include "model/hypotheses/OVHypothesis.h"

#include "base/Numbers.h"
#include "kernel/FTCetnost.h"
#include "model/background/OVMutualDep.h"
#include "model/hypotheses/OVHypothesisFT.h"
#include "model/hypotheses/OVHypothesisGroup.h"
#include "model/tasks/OVTaskFT.h"
#include "persist/data/DBAttribute.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBHypothesisGroup.h"
#include "tests/model/hypotheses/HypothesisStore.h"
#include "tests/model/background/MutualInfluenceRows.h"
#include "tests/persist/data/CategoryRows.h"
#include "tests/support/JsonSyntax.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Loans with the attributes Age {young, adult, old} and Sex {m, f} (short name with quotes, which the JSON must
// escape), both showing their names; the 4ft task Rules with the partial cedents A (antecedent, conjunction:
// Age, Sex), A2 (antecedent, disjunction: Sex, Age), S (succedent: Sex), C (condition: Age) and the quantifiers
// p-implication and BASE. Its hypotheses as a pooler stores them:
//   1  Age(young, adult) & Sex(m) => not Sex(f)                          10 20 30 40
//   2  Age(young) & [Sex(m) | Age(old)] => not Sex(f) / Age(adult)       5 0 0 95
//   3  Age(young, adult) => not Sex(f)                                   10 20 30 40
//   4  Age(young) & Sex(m) => not Sex(f)                                 10 20 30 40
//   5  as 1                                                              10 20 30 40
//   6  as 1                                                              1 1 1 1
//   7  as 3, but not valid
// and the group Best of hypotheses 1, 2 and 7.
class OVHypothesisTest : public HypothesisStoreTest {
protected:
    // Builds the data in order: attributes and task, then settings and hypotheses, then the group,
    // then the quantifiers. Only IDs are carried over a Reload, and the records are looked up
    // again afterwards.
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        // A fatal assertion or a skip in the base SetUp returns only from that function, so
        // without this check the code below would go on with a store that was not prepared.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        const long nAge = StoreAttribute("Age", "Age", pLoans, {"young", "adult", "old"})->GetID();
        const long nSex = StoreAttribute("Sex", "Sex \"x\"", pLoans, {"m", "f"})->GetID();
        StoreTask("Rules", 1);
        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadInterpretation = true;
        g_LoadOptions.LoadBackgroundKnowledge = true;
        // Rules() searches the loaded tasks, so the stored task has to be loaded before its record
        // can be handed to SetTask.
        ASSERT_TRUE(Reload()) << m_reports.Log();
        SetTask(Rules().GetRecord());
        CDBAttribute* pAge = GetMainMetabase().GetTable<CSortDBAttributeArray>()->FindByID(nAge);
        CDBAttribute* pSex = GetMainMetabase().GetTable<CSortDBAttributeArray>()->FindByID(nSex);
        // The second argument is the cedent type, the same number StoreLiteral takes below: 2 for
        // the antecedent, 3 for the succedent, 4 for the condition.
        CDBFTCedentSettings* pA = StoreCedent("A", 2, 1, 1);
        CDBFTCedentSettings* pA2 = StoreCedent("A2", 2, 2, 2);
        CDBFTCedentSettings* pS = StoreCedent("S", 3, 1, 1);
        CDBFTCedentSettings* pC = StoreCedent("C", 4, 1, 1);
        // The last argument numbers the settings within their cedent. In A2 Sex comes before Age,
        // the order in which the text of hypothesis 2 shows them: [Sex(m) | Age(old)].
        const long aAge = StoreLiteralSettings(pA, pAge, 1);
        const long aSex = StoreLiteralSettings(pA, pSex, 2);
        const long a2Sex = StoreLiteralSettings(pA2, pSex, 1);
        const long a2Age = StoreLiteralSettings(pA2, pAge, 2);
        const long sSex = StoreLiteralSettings(pS, pSex, 1);
        const long cAge = StoreLiteralSettings(pC, pAge, 1);

        // Categories are looked up by name alone, without their attribute, so the names must
        // differ between Age and Sex.
        const std::vector<long> youngAdult{m_categories["young"], m_categories["adult"]};
        const std::vector<long> young{m_categories["young"]};
        const std::vector<long> m{m_categories["m"]};
        const std::vector<long> f{m_categories["f"]};
        // Stores a hypothesis of the common shape: Age in the antecedent, Sex(m) beside it when
        // bSex is set, and the negated Sex(f) as succedent. With bSex false hypothesis 3 has one
        // literal fewer than hypothesis 1 and the same table, which the comparison by literals
        // relies on.
        const auto rule = [&](long nID, bool bValid, std::vector<int> freq, std::vector<long> ageCategories,
                              bool bSex) {
            StoreHypothesis(nID, bValid, freq);
            StoreLiteral(nID, 2, aAge, false, ageCategories);
            if (bSex) {
                StoreLiteral(nID, 2, aSex, false, m);
            }
            // The true is the negation: this literal reads ¬Sex(f) in the texts and has
            // "Negation":1 in the JSON.
            StoreLiteral(nID, 3, sSex, true, f);
        };
        rule(1, true, {10, 20, 30, 40}, youngAdult, true);
        // Written out by hand because it has literals in the second antecedent cedent and in the
        // condition, which the helper does not offer.
        StoreHypothesis(2, true, {5, 0, 0, 95});
        StoreLiteral(2, 2, aAge, false, young);
        StoreLiteral(2, 2, a2Sex, false, m);
        StoreLiteral(2, 2, a2Age, false, {m_categories["old"]});
        StoreLiteral(2, 3, sSex, true, f);
        StoreLiteral(2, 4, cAge, false, {m_categories["adult"]});
        rule(3, true, {10, 20, 30, 40}, youngAdult, false);
        rule(4, true, {10, 20, 30, 40}, young, true);
        rule(5, true, {10, 20, 30, 40}, youngAdult, true);
        rule(6, true, {1, 1, 1, 1}, youngAdult, true);
        rule(7, false, {10, 20, 30, 40}, youngAdult, false);
        // The group below is built from the hypotheses' records, which are found by ID in the
        // loaded table, so the rows just written are loaded first.
        ASSERT_TRUE(Reload()) << m_reports.Log();
        auto* pGroup = new CDBHypothesisGroup(CDBHypothesisGroup::NewID(), "Best", Rules().GetRecord());
        ASSERT_TRUE(pGroup->DBInsert()) << m_reports.Log();
        // Hypothesis 7 is stored as not valid and still gets a membership row. That lets the load
        // test show that such a member is dropped: the group comes back as "Best: 1 2".
        for (long nID : {1, 2, 7}) {
            CDBHypothesis* pRecord = GetMainMetabase().GetTable<CSortDBHypothesisArray>()->FindByID(nID);
            ASSERT_TRUE((new CDBHypothesisInGroup(CDBHypothesisInGroup::NewID(), pRecord, pGroup))->DBInsert());
        }
        ASSERT_TRUE(Reload()) << m_reports.Log();
        // The order of the two types fixes the indices used later: InterestMeasure #0 is
        // p-implication and #1 is BASE.
        for (long nType : {1, 18}) {
            auto* pQuantifier = new COVFTQuantifierSettings(
                &Rules().GetQuantifiers(), Rules().GetRecord(), FindDBFTQuantifierTypeInMainMetabase(nType),
                FindDBCompareType(5), FindDBFTQuantifierValueType(4), 0, -1);
            // Called before Insert, so that the defaults are part of what is stored. ValuesByName
            // expects 30 as the threshold of the second quantifier.
            pQuantifier->SetDefaultParameters();
            ASSERT_TRUE(pQuantifier->Insert()) << m_reports.Log();
        }
    }

    // Finds by the name "Sex", not by the short name with the quotes that the texts show. The
    // result is dereferenced unchecked, so the attribute must exist.
    static COVAttribute& Attribute(const std::string& strName) {
        return *static_cast<COVAttribute*>(g_OVMetabase.GetAttributes().FindName(strName));
    }
    // Goes from the name to the stored ID and from there to the loaded object, so it can be used
    // after a Reload. The category has to belong to the attribute named.
    COVCategory* Category(const std::string& strAttribute, const std::string& strName) {
        return static_cast<COVCategory*>(Attribute(strAttribute).GetCategories().FindID(m_categories[strName]));
    }
    // The dependency of Sex on Age with the one rule Age(young, adult) >÷< Sex(f) and a mutual-influence cedent
    // of the type with one literal on the attribute holding the categories; stored, the cedent as another
    // program would have.
    void StoreDependency(const std::string& strName, long nCedentType, const std::string& strAttribute,
                         const std::vector<std::string>& categories) {
        // The dependency is inserted before its rule and the rule before its categories, from the
        // owner down. A failing ASSERT_TRUE leaves only this helper; the calling test runs on.
        auto* pDependency = new COVMutualDep(&Attribute("Age"), &Attribute("Sex"), nullptr, strName);
        ASSERT_TRUE(pDependency->Insert()) << m_reports.Log();
        auto* pRule = new COVBKFTAARule(pDependency);
        ASSERT_TRUE(pRule->Insert()) << m_reports.Log();
        for (const char* pszCategory : {"young", "adult"}) {
            ASSERT_TRUE(pRule->GetSingleLiteral(COVBKFTAARule::Antecedent)->AddCategory(Category("Age", pszCategory)));
        }
        ASSERT_TRUE(pRule->GetSingleLiteral(COVBKFTAARule::Succedent)->AddCategory(Category("Sex", "f")));
        // The list may be empty, as for "Free": the literal then names the attribute Sex without
        // restricting it to particular categories.
        std::vector<CDBCategory*> records;
        for (const std::string& strCategory : categories) {
            records.push_back(Category(strAttribute, strCategory)->GetRecord());
        }
        // Written straight to the store and not through the model, so the loaded dependency does
        // not show the cedent until the caller reloads.
        StoreMutualInfluenceCedent(pDependency->GetRecord(), nCedentType, Attribute(strAttribute).GetRecord(), records);
    }

    // Searches anew on each call, so a test can use it right after a Reload. The cast is unchecked
    // and holds because "Rules" is stored as a 4ft task.
    static COVTask4ft& Rules() { return static_cast<COVTask4ft&>(*FindTask("Rules")); }
    // Searches by ID, since positions in the array are not IDs.
    static COVHypothesisFT& Hypothesis(long nID) {
        const CSortOVHypothesisOrderArray& hypotheses = Rules().GetHypotheses();
        for (int i = 0; i < hypotheses.GetSize(); ++i) {
            if (hypotheses.GetAt(i)->GetID() == nID) {
                return static_cast<COVHypothesisFT&>(*hypotheses.GetAt(i));
            }
        }
        // A reference cannot stand for "not found", so a missing ID throws, and GoogleTest reports
        // it as a failure of the running test. Hypothesis(7) would end here, as the invalid
        // hypothesis is not loaded.
        throw std::logic_error("hypothesis " + std::to_string(nID) + " is not loaded");
    }
};

TEST_P(OVHypothesisTest, TheTextsOfHandMadeHypotheses) {
    struct Case {
        long nID;
        const char* pszText;
        const char* pszHTML;
        const char* pszJSON;
    };
    // Hypothesis 1 has two categories in one literal, two literals in one part and no condition,
    // so its JSON has no "Condition" key. Hypothesis 2 adds a second antecedent part, bracketed
    // because it is a disjunction, and a condition after the slash. The quotes in the short name
    // must come out as &quot; in HTML and as \" in JSON.
    const Case cases[] = {
        {1, "Age(young, adult) & Sex \"x\"(m) >÷< ¬Sex \"x\"(f)",
         "<font color=\"#000000\"><b>Age</b></font><font color=\"#000000\">(</font>"
         "<font color=\"#800000\"><i>young</i></font><font color=\"#800000\"><i>,</i></font>"
         "<font color=\"#800000\"><i>adult</i></font><font color=\"#000000\">)</font>"
         "<font color=\"#000000\"> &amp; </font><font color=\"#000000\"><b>Sex &quot;x&quot;</b></font>"
         "<font color=\"#000000\">(</font><font color=\"#800000\"><i>m</i></font><font color=\"#000000\">)</font>"
         "<font color=\"#000000\"> &gt;&divide;&lt; </font><font color=\"#000000\">&#172;</font>"
         "<font color=\"#000000\"><b>Sex &quot;x&quot;</b></font><font color=\"#000000\">(</font>"
         "<font color=\"#800000\"><i>f</i></font><font color=\"#000000\">)</font>",
         "{\"Antecedent\":[{\"BoolOpType\":\"Conjunction\",\"Literals\":[{\"Attribute\":\"Age\",\"Negation\":0,"
         "\"Categories\":[{\"Category\":\"young\"},{\"Category\":\"adult\"}]},{\"Attribute\":\"Sex \\\"x\\\"\","
         "\"Negation\":0,\"Categories\":[{\"Category\":\"m\"}]}]}],\"Succedent\":[{\"BoolOpType\":\"Conjunction\","
         "\"Literals\":[{\"Attribute\":\"Sex \\\"x\\\"\",\"Negation\":1,\"Categories\":[{\"Category\":\"f\"}]}]}]}"},
        {2, "Age(young) & [Sex \"x\"(m) | Age(old)] >÷< ¬Sex \"x\"(f) / Age(adult)",
         "<font color=\"#000000\"><b>Age</b></font><font color=\"#000000\">(</font>"
         "<font color=\"#800000\"><i>young</i></font><font color=\"#000000\">)</font>"
         "<font color=\"#000000\"> &amp; </font><font color=\"#000000\">[</font>"
         "<font color=\"#000000\"><b>Sex &quot;x&quot;</b></font><font color=\"#000000\">(</font>"
         "<font color=\"#800000\"><i>m</i></font><font color=\"#000000\">)</font>"
         "<font color=\"#000000\"> | </font><font color=\"#000000\"><b>Age</b></font>"
         "<font color=\"#000000\">(</font><font color=\"#800000\"><i>old</i></font>"
         "<font color=\"#000000\">)</font><font color=\"#000000\">]</font>"
         "<font color=\"#000000\"> &gt;&divide;&lt; </font><font color=\"#000000\">&#172;</font>"
         "<font color=\"#000000\"><b>Sex &quot;x&quot;</b></font><font color=\"#000000\">(</font>"
         "<font color=\"#800000\"><i>f</i></font><font color=\"#000000\">)</font>"
         "<font color=\"#000000\"> / </font><font color=\"#000000\"><b>Age</b></font>"
         "<font color=\"#000000\">(</font><font color=\"#800000\"><i>adult</i></font>"
         "<font color=\"#000000\">)</font>",
         "{\"Antecedent\":[{\"BoolOpType\":\"Conjunction\",\"Literals\":[{\"Attribute\":\"Age\",\"Negation\":0,"
         "\"Categories\":[{\"Category\":\"young\"}]}]},{\"BoolOpType\":\"Disjunction\",\"Literals\":["
         "{\"Attribute\":\"Sex \\\"x\\\"\",\"Negation\":0,\"Categories\":[{\"Category\":\"m\"}]},"
         "{\"Attribute\":\"Age\",\"Negation\":0,\"Categories\":[{\"Category\":\"old\"}]}]}],"
         "\"Succedent\":[{\"BoolOpType\":\"Conjunction\",\"Literals\":[{\"Attribute\":\"Sex \\\"x\\\"\","
         "\"Negation\":1,\"Categories\":[{\"Category\":\"f\"}]}]}],\"Condition\":[{\"BoolOpType\":"
         "\"Conjunction\",\"Literals\":[{\"Attribute\":\"Age\",\"Negation\":0,\"Categories\":["
         "{\"Category\":\"adult\"}]}]}]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        COVHypothesisFT& hypothesis = Hypothesis(c.nID);
        EXPECT_EQ(hypothesis.GetText(), c.pszText);
        // The empty parameter name stands for the text of the hypothesis itself.
        EXPECT_EQ(Param(hypothesis, ""), c.pszText);
        EXPECT_EQ(hypothesis.GetHTMLText(), c.pszHTML);
        EXPECT_EQ(hypothesis.GetJSONText(), c.pszJSON);
        // Parses the result independently of the expected string, so a typing error in both the
        // expectation and the output would still be noticed if it broke the syntax.
        EXPECT_TRUE(JsonSyntax::IsValid(hypothesis.GetJSONText())) << hypothesis.GetJSONText();
    }
}

TEST_P(OVHypothesisTest, ValuesByName) {
    // The same frequencies as hypothesis 1, so names, values and descriptions of the table can be
    // compared without spelling them out here.
    const CFTCetnost table(10, 20, 30, 40);
    // With the table 10, 20, 30, 40 support is 10 / 100 = 0.1 and confidence 10 / (10 + 20) =
    // 0.333333. Names match regardless of case, a blank may follow the #, and an index that is no
    // number, such as "first", counts as 0. Without an index InterestMeasure is refused, while
    // QuantifierValue falls back to entry 0. An empty part list reads "(empty)".
    const SParamCase cases[] = {
        {"QuantifierValueSupport", true, "0.100000"},
        {"QuantifierValueConfidence", true, "0.333333"},
        {"interestmeasure.VALUE#0", true, "0.3333333333"},
        {"InterestMeasure.Value# 1", true, "10"},
        {"InterestMeasure.Value#first", true, "0.3333333333"},
        {"InterestMeasure.Value", false, "Missing loop index number - InterestMeasure.Value"},
        {"InterestMeasure.Threshold#1", true, "30.000000"},
        {"InterestMeasure.Colour#0", false, "Unknown param name - InterestMeasure.Colour#0"},
        {"QuantifierValue.Name#3", true, table.GetValueName(3)},
        {"QuantifierValue.Name", true, table.GetValueName(0)},
        {"QuantifierValue.ValueOf#1", true, FormatDoubleTrim(table.GetValue(1), 10)},
        {"QuantifierValue.Notice#2", true, table.GetValueDescription(2)},
        {"QuantifierValue.Colour#2", false, "Unknown param name - QuantifierValue.Colour#2"},
        {"FTAntecedent", true, "Age(young, adult) & Sex \"x\"(m)"},
        {"ftcondition", true, "(empty)"},
        {"FTFirstSet", true, "(empty)"},
        {"FreqC", true, "30"},
        {"Colour", false, "Unknown column name - Colour"},
    };
    COVHypothesisFT& hypothesis = Hypothesis(1);
    ExpectParams(hypothesis, cases);
    std::string strText;
    // An unknown name makes GetParam return an error text, but an index out of range throws. There
    // are two quantifiers, so 0 and 1 are valid and both 2 and -1 are not.
    EXPECT_THROW(hypothesis.GetParam(strText, "InterestMeasure.Value#2"), std::invalid_argument);
    EXPECT_THROW(hypothesis.GetParam(strText, "InterestMeasure.Value#-1"), std::invalid_argument);
    // Here the table is 5, 0, 0, 95, so confidence is 5 / (5 + 0) = 1.
    EXPECT_EQ(Param(Hypothesis(2), "QuantifierValueConfidence"), "1.000000");
}

TEST_P(OVHypothesisTest, TemplateArraysAndLiteralCounts) {
    COVHypothesisFT& hypothesis = Hypothesis(2);
    CExtObArray* pArray = nullptr;
    ASSERT_TRUE(hypothesis.GetArray(pArray, "ftantecedentBAGI"));
    // Compares addresses: the template loop gets the hypothesis's own part list, not a copy. Its
    // two parts come from the cedents A and A2.
    EXPECT_EQ(pArray, &hypothesis.GetPartList(HypothesisRole::Antecedent));
    EXPECT_EQ(hypothesis.GetArrayCount(pArray, "FTAntecedentBagI"), 2);
    ASSERT_TRUE(hypothesis.GetArray(pArray, "FTConditionLiteralI"));
    EXPECT_EQ(pArray->GetSize(), 1);
    ASSERT_TRUE(hypothesis.GetArray(pArray, "FTCedentBagI"));
    // A, A2, S and C give one part each.
    EXPECT_EQ(pArray->GetSize(), 4) << "every part";
    // Set to a real array first, so that the null expected below proves that GetArray cleared the
    // pointer.
    pArray = &hypothesis.GetPartList(HypothesisRole::Antecedent);
    // True with a null array means a known loop that has no objects behind it. Its length then
    // comes from GetArrayCount by name: 27 values of the table, or the 2 quantifiers. An unknown
    // name gives false instead.
    EXPECT_TRUE(hypothesis.GetArray(pArray, "QuantifierValue"));
    EXPECT_EQ(pArray, nullptr);
    EXPECT_EQ(hypothesis.GetArrayCount(pArray, "QuantifierValue"), 27);
    EXPECT_EQ(hypothesis.GetArrayCount(pArray, "InterestMeasure"), 2);
    EXPECT_FALSE(hypothesis.GetArray(pArray, "Colour"));
    // Age(young), Sex(m), Age(old), Sex(f) and Age(adult): literals are counted over all parts,
    // and a repeated attribute counts again.
    EXPECT_EQ(hypothesis.GetLiteralCount(), 5);
    EXPECT_EQ(Hypothesis(1).GetLiteralCount(), 3);
}

TEST_P(OVHypothesisTest, ComparisonsOfHypotheses) {
    struct Case {
        long nFirst, nSecond;
        bool bEqual, bMoreSpecificByLiterals, bMoreSpecificByCoefficients;
    };
    // The relations have a direction, so pairs appear in both orders. Hypothesis 1 is more
    // specific than 3 because it adds Sex(m), but 3 is not more specific than 1. Hypothesis 4 is
    // more specific than 1 by coefficients because {young} lies within {young, adult}. IsEqual
    // also looks at the frequencies, which is why 1 and 6 differ.
    constexpr Case kCases[] = {
        {1, 5, true, false, false},                              // the same rule and table
        {1, 6, false, false, false},                             // the same rule, another table
        {1, 3, false, true, false},                              // one literal more
        {3, 1, false, false, false}, {4, 1, false, false, true}, // fewer categories of the same literal
        {1, 4, false, false, false}, {2, 1, false, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.nFirst) + " against " + std::to_string(c.nSecond));
        const COVHypothesisFT& first = Hypothesis(c.nFirst);
        const COVHypothesisFT& second = Hypothesis(c.nSecond);
        EXPECT_EQ(first.IsEqual(second), c.bEqual);
        EXPECT_EQ(first.IsMoreSpecificByLiterals(second), c.bMoreSpecificByLiterals);
        EXPECT_EQ(first.IsMoreSpecificByCoefficients(second), c.bMoreSpecificByCoefficients);
        // The same relation asked from the other side: if the first is more specific, the second
        // must be more general, and otherwise not.
        EXPECT_EQ(second.IsMoreGeneralByCoefficients(first), c.bMoreSpecificByCoefficients);
    }
}

// What the pooler stored comes back as objects with their parts, literals, tables and groups; freeing them leaves
// the store as it was, and loading again gives the same.
TEST_P(OVHypothesisTest, TheResultsLoadFreeAndLoadAgain) {
    COVTask4ft& task = Rules();
    // Puts ID, first frequency, number of parts and text of the loaded hypotheses into one string,
    // then the groups with their members' IDs. One comparison before and after the reload thus
    // covers them together. The task is captured by reference, which holds because only its
    // results are freed in between, not the task.
    const auto describe = [&task] {
        std::string text;
        for (int i = 0; i < task.GetHypotheses().GetSize(); ++i) {
            auto& hypothesis = static_cast<COVHypothesisFT&>(*task.GetHypotheses().GetAt(i));
            text += std::to_string(hypothesis.GetID()) + " " + std::to_string(hypothesis.GetTable().GetCell(0, 0)) +
                    " " + std::to_string(hypothesis.GetAllParts().GetSize()) + " " + hypothesis.GetText() + "\n";
        }
        for (int i = 0; i < task.GetHypothesisGroups().GetSize(); ++i) {
            const COVHypothesisGroup& group = *task.GetHypothesisGroups().GetAt(i);
            text += group.GetName() + ":";
            for (int j = 0; j < group.GetMembers().GetSize(); ++j) {
                text += " " + std::to_string(group.GetMembers().GetAt(j)->GetID());
            }
            text += "\n";
        }
        return text;
    };
    const std::string loaded = describe();
    // The third number counts parts, not literals: hypothesis 1 has three literals but two parts,
    // antecedent and succedent, while hypothesis 2 has four parts.
    EXPECT_EQ(loaded, "1 10 2 Age(young, adult) & Sex \"x\"(m) >÷< ¬Sex \"x\"(f)\n"
                      "2 5 4 Age(young) & [Sex \"x\"(m) | Age(old)] >÷< ¬Sex \"x\"(f) / Age(adult)\n"
                      "3 10 2 Age(young, adult) >÷< ¬Sex \"x\"(f)\n"
                      "4 10 2 Age(young) & Sex \"x\"(m) >÷< ¬Sex \"x\"(f)\n"
                      "5 10 2 Age(young, adult) & Sex \"x\"(m) >÷< ¬Sex \"x\"(f)\n"
                      "6 1 2 Age(young, adult) & Sex \"x\"(m) >÷< ¬Sex \"x\"(f)\n"
                      "Best: 1 2\n")
        << "the invalid hypothesis 7 is neither loaded nor a member";
    EXPECT_EQ(Param(task, "HypothesisCountWeight"), "3.000");

    // Frees only what is in memory. The count below is 7 and not 6, because the invalid hypothesis
    // still has its row.
    task.FreeResults();
    EXPECT_TRUE(task.HasNoResults());
    EXPECT_EQ(task.GetHypothesisGroups().GetSize(), 0);
    EXPECT_EQ(Count(GetMainMetabase(), "tiHypothesis", "TaskID = " + m_strTask), 7);
    ASSERT_TRUE(task.LoadResults()) << m_reports.Log();
    EXPECT_EQ(describe(), loaded);
}

// Stands for a task whose stored results are damaged: building them fails.
class CTaskWithDamagedResults : public COVTask4ft {
public:
    using COVTask4ft::COVTask4ft;
    // Fails without writing a message, so the one the test looks for in the log has to come from
    // the code that loads the tasks' results.
    bool LoadResults() override { return false; }
};

// A reload of the results reports the task that cannot have its results, and the tasks after it still get theirs.
TEST_P(OVHypothesisTest, ATaskWhoseResultsFailToLoadLeavesTheOthersTheirs) {
    (new CTaskWithDamagedResults(StoreTask("Damaged", 1)))->Attach();
    // The results are already loaded from SetUp; they are dropped first, so the counts below can
    // only come from the new load.
    g_OVMetabase.UnloadResults();
    // One failing task does not make the whole load fail. The log is where the failure shows.
    EXPECT_TRUE(g_OVMetabase.LoadDataResults());
    EXPECT_NE(m_reports.Log().find("The results of task 'Damaged' ("), std::string::npos) << m_reports.Log();
    EXPECT_EQ(Rules().GetHypotheses().GetSize(), 6);
    EXPECT_EQ(Rules().GetHypothesisGroups().GetSize(), 1);
}

TEST_P(OVHypothesisTest, DeletingTheResultsLeavesTheGroupsEmpty) {
    COVTask4ft& task = Rules();
    // Removes the hypotheses with their literals, coefficients and memberships, in the store and
    // in memory alike. The group itself is not a result: its row and its object stay, without
    // members.
    ASSERT_TRUE(task.DeleteResults()) << m_reports.Log();
    for (const char* pszTable : {"tiHypothesis", "tiLiteralI", "tiCoefficient", "tiHypothesisInGroup"}) {
        SCOPED_TRACE(pszTable);
        EXPECT_EQ(Count(GetMainMetabase(), pszTable, "TaskID = " + m_strTask), 0);
    }
    EXPECT_EQ(Count(GetMainMetabase(), "tiHypothesisGroup"), 1);
    EXPECT_TRUE(task.HasNoResults());
    ASSERT_EQ(task.GetHypothesisGroups().GetSize(), 1);
    EXPECT_EQ(task.GetHypothesisGroups().GetAt(0)->GetMembers().GetSize(), 0);
    // A fresh load shows that the store holds no results either, and not just that the loaded
    // objects were emptied.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_TRUE(Rules().HasNoResults());
}

// A hypothesis added twice is one member with two membership rows; removing it takes one row.
TEST_P(OVHypothesisTest, GroupsKeepTheirMembershipRows) {
    // "Best" starts with members 1 and 2, since 7 is not valid. Adding hypothesis 3 twice gives 3
    // members but 2 rows; one removal brings the members back to 2 and leaves 1 row.
    COVHypothesisGroup& group = *Rules().GetHypothesisGroups().GetAt(0);
    ASSERT_TRUE(group.AddHypothesis(&Hypothesis(3)));
    ASSERT_TRUE(group.AddHypothesis(&Hypothesis(3)));
    EXPECT_EQ(group.GetMembers().GetSize(), 3);
    EXPECT_EQ(Count(GetMainMetabase(), "tiHypothesisInGroup", "HypothesisID = 3"), 2);
    group.RemoveHypothesis(&Hypothesis(3));
    EXPECT_EQ(group.GetMembers().GetSize(), 2);
    EXPECT_EQ(Count(GetMainMetabase(), "tiHypothesisInGroup", "HypothesisID = 3"), 1);

    // The group is inserted before a hypothesis is added, because the membership row refers to the
    // stored group.
    auto* pNew = new COVHypothesisGroup(&Rules(), "Fresh");
    ASSERT_TRUE(pNew->Insert()) << m_reports.Log();
    ASSERT_TRUE(pNew->AddHypothesis(&Hypothesis(4)));
    ASSERT_TRUE(Reload()) << m_reports.Log();
    // Looked up again from the task, as the pointers from before the Reload are not to be used any
    // more. "Fresh" follows "Best" in the array.
    ASSERT_EQ(Rules().GetHypothesisGroups().GetSize(), 2);
    EXPECT_EQ(Rules().GetHypothesisGroups().GetAt(1)->GetName(), "Fresh");
    EXPECT_EQ(Rules().GetHypothesisGroups().GetAt(1)->GetMembers().GetSize(), 1);
}

// Each row gives the switches of a mode and an implicational value, in the order equal, narrower, wider,
// overlapping, disjoint.
TEST(MutualInfluenceCheckParamsTest, SetModeSetsTheSwitchesOfTheMode) {
    using S = CategoryRelationSwitches;
    struct Case {
        int nMode, nImplicational;
        S antecedent, succedent, condition;
    };
    const S defaultAntecedent{1, 1, 0, 0, 0};
    const S equal{1, 0, 0, 0, 0};
    // In mode 0 an implicational value of 1 widens the succedent to every relation except
    // disjoint. In mode 1 it adds only narrower to equal, and the condition takes equal and
    // narrower whatever the implicational value.
    const Case cases[] = {
        {0, 0, {1, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
        {0, 1, {1, 1, 0, 0, 0}, {1, 1, 1, 1, 0}, {1, 0, 0, 0, 0}},
        {1, 0, {1, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}},
        {1, 1, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}},
        // An implicational value other than 0 and 1 leaves the succedent as it was; another mode sets nothing.
        {1, 2, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 1}, {1, 1, 0, 0, 0}},
        {2, 1, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}},
    };
    // A fresh object already has the switches of mode 0 with implicational value 0, the same as
    // the first row of the table.
    const SMutualInfluenceCheckParams fresh;
    EXPECT_EQ(fresh.nMode, 0);
    EXPECT_EQ(fresh.nAllImplicational, 0);
    EXPECT_EQ(fresh.antecedent, defaultAntecedent);
    EXPECT_EQ(fresh.succedent, equal);
    EXPECT_EQ(fresh.condition, equal);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nMode) + " " + std::to_string(c.nImplicational));
        SMutualInfluenceCheckParams params;
        // Disjoint alone is a pattern that SetMode gives in none of the rows, so a group of
        // switches that still holds it afterwards was left untouched.
        params.antecedent = params.succedent = params.condition = {0, 0, 0, 0, 1};
        params.SetMode(c.nMode, c.nImplicational);
        // Both numbers are recorded as passed, even where they select no switches, as with mode 2
        // or implicational value 2.
        EXPECT_EQ(params.nMode, c.nMode);
        EXPECT_EQ(params.nAllImplicational, c.nImplicational);
        EXPECT_EQ(params.antecedent, c.antecedent);
        EXPECT_EQ(params.succedent, c.succedent);
        EXPECT_EQ(params.condition, c.condition);
    }
}

// Against the rule Age(young, adult) >÷< Sex(f) of two dependencies: "Free" lets Sex stand anywhere
// (NotInfluencedBy Sex), "Conditioned" requires Age(adult) in the condition (ConditionedBy).
TEST_P(OVHypothesisTest, MutualInfluenceAgainstTheRulesOfADependency) {
    StoreDependency("Free", COVMutualDep::NotInfluencedBy, "Sex", {});
    StoreDependency("Conditioned", COVMutualDep::ConditionedBy, "Age", {"adult"});
    // The helper writes the mutual-influence cedents past the model, so they take part in the
    // check only after this load.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    // Looks at the name of the first dependency and otherwise takes the second, so the order of
    // loading does not matter. This needs exactly these two dependencies; with a third one the
    // lookup must become a real search.
    const auto dependency = [](const std::string& strName) {
        CSortOVMutualDepArray& dependencies = g_OVMetabase.GetMutualDeps();
        return dependencies.GetAt(dependencies.GetAt(0)->GetName() == strName ? 0 : 1);
    };
    using S = CategoryRelationSwitches;
    struct Case {
        const char* pszWhat;
        long nHypothesis;
        const char* pszDependency;
        int nImplicational;
        // Replaces the switches of the mode when not empty.
        S antecedent, succedent, condition;
        int nResult;
    };
    // Result 2 means that the hypothesis falls under the dependency, 1 that something in it does
    // not fit. Hypothesis 3 has the rule's own antecedent, so it fits with the default switches
    // and stops fitting when only wider is admitted. For "Conditioned" it has no condition, but in
    // the implicational case its antecedent Age(young, adult) is compared instead; that is wider
    // than the required {adult}, so the wider switch has to be on.
    const Case cases[] = {
        {"antecedent and succedent equal to the rule's", 3, "Free", 0, {}, {}, {}, 2},
        {"Sex(m) is in no literal of the rule", 4, "Free", 0, {}, {}, {}, 1},
        {"implicational: the dependency admits Sex(m)", 4, "Free", 1, {}, {}, {}, 2},
        {"only a wider antecedent admitted", 3, "Free", 0, {0, 0, 1, 0, 0}, {}, {}, 1},
        {"only a disjoint succedent admitted", 3, "Free", 0, {}, {0, 0, 0, 0, 1}, {}, 1},
        {"the condition Age(adult) is not admitted", 2, "Free", 1, {}, {}, {}, 1},
        {"Age is required in the condition", 3, "Conditioned", 0, {}, {}, {}, 1},
        {"implicational: Age of the antecedent stands in, wider than adult",
         3,
         "Conditioned",
         1,
         {},
         {},
         {0, 0, 1, 0, 0},
         2},
        {"the condition fits, but Sex(m) of the antecedent is not admitted", 2, "Conditioned", 1, {}, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        SMutualInfluenceCheckParams params;
        params.SetMode(0, c.nImplicational);
        // The pairs are copied into the loop, but they hold pointers, so the assignment below
        // still reaches params.
        for (auto [pSwitches, pOverride] :
             {std::pair{&params.antecedent, &c.antecedent}, std::pair{&params.succedent, &c.succedent},
              std::pair{&params.condition, &c.condition}}) {
            // The override comes after SetMode, which would otherwise overwrite it. An empty S{}
            // means "keep the switches of the mode", so a row cannot ask for a group with nothing
            // admitted.
            if (*pOverride != S{}) {
                *pSwitches = *pOverride;
            }
        }
        // Starts at a value that no row expects, so a check that left the result unwritten would
        // fail.
        int nResult = -1;
        // The return value is the short form of the result: true exactly when the result is 2.
        EXPECT_EQ(Hypothesis(c.nHypothesis).CheckMutualInfluence(dependency(c.pszDependency), nResult, params),
                  c.nResult == 2);
        EXPECT_EQ(nResult, c.nResult);
    }
}

// Tests written with TEST_P run only for the parameters they are instantiated with; this supplies
// them for the fixture.
OV_METABASE_STORES(OVHypothesisTest);

} // namespace
