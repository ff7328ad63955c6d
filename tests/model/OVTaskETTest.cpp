/*
 * Checks that an ETree task keeps its settings through Insert, Update, Clone, Reload and Delete,
 * and that a literal's text and the testing caption follow what is set. The fixture stores two
 * attributes and reloads, so a test starts from a loaded metabase. Settings are compared as one
 * text built by Describe, which puts cedents, literals and parameters into a single expected
 * string. Setters and record fields are changed in memory and then written with Update, or with
 * ResetState in the last test. After a Reload the tests look their tasks up again by name.
 */
#include "model/tasks/OVTaskET.h"

#include "base/Numbers.h"
#include "model/tasks/TaskCreationNesting.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBTaskET.h"
#include "tests/model/hypotheses/HypothesisStore.h"

#include <string>

namespace {

// The ETree task as the model makes, stores, loads and copies it, with its settings. Loans has the attributes
// Age (five categories) and Risk (two).
class OVTaskETTest : public HypothesisStoreTest {
protected:
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        // A skip or a failed assertion in the base SetUp returns from that function alone, so
        // without this check the code below would go on with a metabase that was not prepared.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        StoreAttribute("Age", "Age", pLoans, {"a1", "a2", "a3", "a4", "a5"});
        StoreAttribute("Risk", "Risk", pLoans, {"low", "high"});
        // Reload comes last so that it runs with this option on and with both attributes already
        // stored.
        g_LoadOptions.LoadTaskDescription = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }

    // Gives a line per cedent with type ID, name, order and length range, followed by its
    // literals: "et 12 Attributes 0 1-1" is type 12 at order 0 with a length of exactly 1. The
    // casts are unchecked, so the list passed in must hold ETree cedents.
    static std::string DescribeETCedents(const CSortOVSettingsOrderArray& cedents) {
        std::string text;
        for (int i = 0; i < cedents.GetSize(); ++i) {
            const auto& cedent = static_cast<const COVETCedentSettings&>(*cedents.GetAt(i));
            const CDBETCedentSettings& record = *cedent.GetRecord();
            text += "et " + std::to_string(record.m_pCedentType->GetID()) + " " + record.m_strName + " " +
                    std::to_string(record.m_nOrd) + " " + std::to_string(record.m_nMinLen) + "-" +
                    std::to_string(record.m_nMaxLen) + "\n";
            for (int j = 0; j < cedent.GetLiterals().GetSize(); ++j) {
                const COVETLiteralSettings& literal = *cedent.GetLiteralAt(j);
                // The last number counts the categories after binarizing, not those of the
                // attribute: a literal on a3 of Age gives 2, and one without an attribute gives 0.
                text += "literal " + literal.GetDisplayText() + " binarize " +
                        std::to_string(literal.GetRecord()->m_pBinarizeType->GetID()) + " uses " +
                        std::to_string(literal.GetCategories().GetSize()) + "\n";
            }
        }
        return text;
    }
    // The cedent settings, the attribute and the class cedents with their literals, and the tree parameters.
    static std::string Describe(COVTaskET& task) {
        std::string text = DescribeCedents(task) + DescribeETCedents(task.GetETAttributeCedents()) +
                           DescribeETCedents(task.GetETClassCedents());
        // The parameters are read by name through Param, in this fixed order. A space follows
        // every value, which is why the expected texts have a blank before their last newline.
        for (const char* pszParam :
             {"TreeQualityMinTestFlag", "TreeQualityMin", "NodePurityMin", "NodeFreqMin", "TreeDepthMax",
              "SplitLevelMax", "TreeCountMax", "ETTrunkCountMax", "FullDepthTreesOnly", "StoreETTrunk",
              "GenerationTreeCountTotal", "TestingTypeID", "TestingPercSplit"}) {
            text += std::string(pszParam) + "=" + Param(task, pszParam) + " ";
        }
        return text + "\n";
    }
    // Searches the model as it is at the time of the call, so after a Reload the result can be
    // compared by pointer with the attribute a reloaded task refers to.
    static COVAttribute* Attribute(const std::string& strName) {
        return g_OVMetabase.GetAttributes().FindAttribute(strName, DataTable("Loans"));
    }
    // The list must not be empty. That holds for both lists of a new task, because Insert gives it
    // one Attributes and one Class cedent.
    static COVETCedentSettings& FirstCedent(const CSortOVSettingsOrderArray& cedents) {
        return static_cast<COVETCedentSettings&>(*cedents.GetAt(0));
    }
};

// Follows one task through its life: the defaults, changed settings, a clone, the reload of both,
// and the deletion of the original while the clone stays.
TEST_P(OVTaskETTest, AnETreeTaskIsMadeStoredReloadedClonedAndDeleted) {
    auto* pTask = new COVTaskET("Trees", DataTable("Loans"), DefaultGroup());
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    // Insert alone creates these defaults. The Class cedent already has one literal, shown as "?"
    // because it has no attribute yet, while the Attributes cedent has no literal.
    const std::string strDefaults = Describe(*pTask);
    EXPECT_EQ(strDefaults,
              "bag 4 0-5\n"
              "cedent 4 Default Partial Cedent 0 0-5\n"
              "et 12 Attributes 0 1-1\n"
              "et 13 Class 0 1-1\n"
              "literal ? binarize 1 uses 0\n"
              "TreeQualityMinTestFlag=No TreeQualityMin=0.8 NodePurityMin=0.99 NodeFreqMin=20 "
              "TreeDepthMax=5 SplitLevelMax=1 TreeCountMax=500 ETTrunkCountMax=9999 "
              "FullDepthTreesOnly=Yes StoreETTrunk=No GenerationTreeCountTotal=0 TestingTypeID=Use training set "
              "TestingPercSplit=66 \n");
    EXPECT_EQ(StoredLong("DBObjectValid", "taTask", "TaskID = " + std::to_string(pTask->GetID())), 1);
    // The counter has to be back at 0 after Insert, or the next creation would count as an inner
    // one and leave its task not valid.
    EXPECT_EQ(g_nTaskCreationNesting, 0);
    ASSERT_NE(pTask->GetClassLiteralSettings(), nullptr);
    // A class literal can exist without an attribute, so a null class attribute is a normal state
    // of a new task.
    EXPECT_EQ(pTask->GetClassAttribute(), nullptr);
    EXPECT_EQ(pTask->GetTestingCaption(), "Use training set");

    // The class literal gets Risk, the attributes Age with one chosen category; the parameters change.
    COVETLiteralSettings& classLiteral = *pTask->GetClassLiteralSettings();
    classLiteral.SetLiteralAttribute(Attribute("Risk"));
    ASSERT_TRUE(classLiteral.Update()) << m_reports.Log();
    EXPECT_EQ(pTask->GetClassAttribute(), Attribute("Risk"));
    auto* pAge = new COVETLiteralSettings(&FirstCedent(pTask->GetETAttributeCedents()), Attribute("Age"),
                                          FindDBAttributeBinarizeType(2), -1);
    // The category is chosen before Insert so that the stored literal has it. Index 2 of a1 to a5
    // is a3, which the reloaded text shows as "Age( a3)" using 2 categories.
    pAge->SetCategory(Attribute("Age")->GetCategories().GetAt(2));
    ASSERT_TRUE(pAge->Insert()) << m_reports.Log();
    // These changes are made before Clone, so they have to turn up in the copy as well as in the
    // original.
    pTask->SetTreeDepthMax(3);
    pTask->SetTreeQualityMin(0.75);
    pTask->SetStoreETTrunk(true);
    pTask->GetProcedureRecord()->m_pTestingType = FindDBTestingType(3);
    ASSERT_TRUE(pTask->Update()) << m_reports.Log();

    COVTask* pClone = pTask->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    // The name is copied out before Reload, because the clone is found again by name and not
    // through pClone.
    const std::string strClone = pClone->GetName();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    // Both names are held against the same expected text, so a setting that is stored but not
    // cloned, or cloned but not stored, fails under the name traced here.
    for (const std::string& strName : {std::string("Trees"), strClone}) {
        SCOPED_TRACE(strName);
        auto* pLoaded = dynamic_cast<COVTaskET*>(FindTask(strName));
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(Describe(*pLoaded), "bag 4 0-5\n"
                                      "cedent 4 Default Partial Cedent 0 0-5\n"
                                      "et 12 Attributes 0 1-1\n"
                                      "literal Age( a3) binarize 2 uses 2\n"
                                      "et 13 Class 0 1-1\n"
                                      "literal Risk( 2 categories) binarize 1 uses 2\n"
                                      "TreeQualityMinTestFlag=No TreeQualityMin=0.75 NodePurityMin=0.99 "
                                      "NodeFreqMin=20 TreeDepthMax=3 SplitLevelMax=1 TreeCountMax=500 "
                                      "ETTrunkCountMax=9999 FullDepthTreesOnly=Yes StoreETTrunk=Yes "
                                      "GenerationTreeCountTotal=0 TestingTypeID=Random split TestingPercSplit=66 \n");
        EXPECT_EQ(pLoaded->GetClassAttribute(), Attribute("Risk"));
        // The testing share is what the training share leaves: 100 - 66 = 34.
        EXPECT_EQ(pLoaded->GetTestingCaption(), "Random split (Training data: 66 %, Testing data: 34 %)");
        // GetArray hands back a pointer through its reference parameter. Comparing addresses shows
        // that it is the task's own list and not a copy, and which list belongs to which name.
        CExtObArray* pArray = nullptr;
        ASSERT_TRUE(pLoaded->GetArray(pArray, "ETSuccedentD"));
        EXPECT_EQ(pArray, &pLoaded->GetETClassCedents());
        ASSERT_TRUE(pLoaded->GetArray(pArray, "ETAntecedentD"));
        EXPECT_EQ(pArray, &pLoaded->GetETAttributeCedents());
        ASSERT_TRUE(FirstCedent(pLoaded->GetETAttributeCedents()).GetArray(pArray, "ETLiteralSettings"));
        EXPECT_EQ(pArray->GetSize(), 1);
    }

    COVTask* pLoaded = FindTask("Trees");
    // Delete removes the stored rows but leaves the C++ object, which is freed separately on the
    // next line.
    ASSERT_TRUE(pLoaded->Delete()) << m_reports.Log();
    delete pLoaded;
    // Two tasks with two cedents and two literals each were stored, so 1, 2 and 2 rows are left
    // when the original's are gone and the clone's are untouched.
    EXPECT_EQ(Count(GetMainMetabase(), "taTaskET"), 1) << "the clone's";
    EXPECT_EQ(Count(GetMainMetabase(), "tdETCedentD"), 2);
    EXPECT_EQ(Count(GetMainMetabase(), "tdETLiteralD"), 2);
}

// A literal uses every category of its attribute, or a chosen one and all the others; it follows its attribute.
TEST_P(OVTaskETTest, ALiteralUsesAllCategoriesOrOneAgainstTheOthers) {
    auto* pTask = new COVTaskET("Trees", DataTable("Loans"), DefaultGroup());
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    COVAttribute& age = *Attribute("Age");
    auto* pLiteral = new COVETLiteralSettings(&FirstCedent(pTask->GetETAttributeCedents()), &age,
                                              FindDBAttributeBinarizeType(1), -1);
    ASSERT_TRUE(pLiteral->Insert()) << m_reports.Log();
    // One state to put the literal into, with what it must then show.
    struct Step {
        // Null stands for no chosen category, so the literal uses all those of its attribute.
        COVCategory* pCategory;
        COVAttribute* pAttribute;
        const char* display;
        // The names of the used categories in list order, joined by single spaces.
        const char* categories;
        bool bOne;
    };
    // The steps run on the same literal, so they also cover going back from one category to all
    // and changing or losing the attribute. The strings are split after \xAC because a hex escape
    // takes every hex digit that follows: "\xACa2" would be read as one oversized escape. The two
    // bytes are the UTF-8 form of the not sign, so "a2 ¬a2" is a2 and all the others.
    const Step steps[] = {
        {nullptr, &age, "Age( 5 categories)", "a1 a2 a3 a4 a5", false},
        {age.GetCategories().GetAt(1), &age, "Age( a2)",
         "a2 \xC2\xAC"
         "a2",
         true},
        {age.GetCategories().GetAt(3), &age, "Age( a4)",
         "a4 \xC2\xAC"
         "a4",
         true},
        {nullptr, &age, "Age( 5 categories)", "a1 a2 a3 a4 a5", false},
        {nullptr, Attribute("Risk"), "Risk( 2 categories)", "low high", false},
        {nullptr, nullptr, "?", "", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.display);
        // The attribute is set before the category, since a chosen category belongs to the
        // attribute of the same step.
        pLiteral->SetLiteralAttribute(step.pAttribute);
        pLiteral->SetCategory(step.pCategory);
        EXPECT_EQ(Param(*pLiteral, "Name"), step.display);
        EXPECT_EQ(Param(*pLiteral, "IsOneCategory"), YesNoText(step.bOne));
        std::string names;
        for (int i = 0; i < pLiteral->GetCategories().GetSize(); ++i) {
            names += (i == 0 ? "" : " ") + pLiteral->GetCategories().GetAt(i)->GetName();
        }
        EXPECT_EQ(names, step.categories);
    }
    // The last step left the literal without an attribute, so Age is set again to give the
    // collection below something to find.
    pLiteral->SetLiteralAttribute(&age);
    CExtObArray attributes;
    ASSERT_TRUE(CollectETLiteralAttributes(pLiteral->GetCedent()->GetLiterals(), attributes));
    ASSERT_EQ(attributes.GetSize(), 1);
    EXPECT_EQ(attributes.GetAt(0), &age);
}

// Checks the caption for three testing types and then which fields ResetState clears in the stored
// row.
TEST_P(OVTaskETTest, TheTestingCaptionAndTheResetOfTheState) {
    auto* pTask = new COVTaskET("Trees", DataTable("Loans"), DefaultGroup());
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    CDBTaskET& record = *pTask->GetProcedureRecord();
    // The numbers differ from each other so that a caption that took the wrong field would show: 7
    // belongs to the folds, 80 to the split.
    record.m_nTestingFolds = 7;
    record.m_nTestingPercSplit = 80;
    const std::pair<long, const char*> captions[] = {
        {1, "Use training set"},
        {2, "Cross-validation (7 folds)"},
        {3, "Random split (Training data: 80 %, Testing data: 20 %)"},
    };
    for (const auto& [nType, caption] : captions) {
        record.m_pTestingType = FindDBTestingType(nType);
        EXPECT_EQ(pTask->GetTestingCaption(), caption);
    }

    record.m_nGenerationTreeCountTotal = 12;
    record.m_nGenerationETTrunkCountTotal = 34;
    record.m_nTestingTruePositiveCount = 5;
    // No Update is called after the fields were changed, so the stored values checked below can
    // have got there only through ResetState.
    ASSERT_TRUE(pTask->ResetState()) << m_reports.Log();
    const std::string strTask = "TaskID = " + std::to_string(pTask->GetID());
    EXPECT_EQ(StoredLong("GenerationTreeCountTotal", "taTaskET", strTask), 0);
    EXPECT_EQ(StoredLong("GenerationETTrunkCountTotal", "taTaskET", strTask), 0);
    // The two generation counts go back to 0, but the 5 and the 7 are written as they stand: the
    // reset leaves these testing fields alone.
    EXPECT_EQ(StoredLong("TestingTruePositiveCount", "taTaskET", strTask), 5);
    EXPECT_EQ(StoredLong("TestingFolds", "taTaskET", strTask), 7);
}

OV_METABASE_STORES(OVTaskETTest);

} // namespace
