/*
 * Checks the MCluster task as a stored object and as the supplier of the numbers for clustering:
 * normalised literal weights and the point that stands for a data row. The storage test sets
 * literals, a target class and parameters, reloads, and compares a text description of the
 * original and of its clone with one expected text. The other tests work on a freshly inserted
 * task and reach its literals through its first partial cedent. Changes made in memory are
 * followed by an update wherever a later check reads the metabase or a reloaded model.
 */
#include "model/tasks/OVTaskMC.h"

#include "base/DoubleArray.h"
#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "kernel/KartaVlastnosti.h"
#include "model/tasks/TaskCreationNesting.h"
#include "persist/tasks/DBETMCSettings.h"
#include "persist/tasks/DBTaskMC.h"
#include "tests/model/hypotheses/HypothesisStore.h"

#include <string>

namespace {

// The ID of the data character type given to Age. It is the reason why Age is described with
// [Mean] and Sex, left as created, with [Modus].
constexpr long kOrdinal = 3;

// The MCluster task as the model makes, stores, loads and copies it, with its settings. Loans has the attributes
// Age (five categories, ordinal) and Sex (two categories, nominal as a new attribute is).
class OVTaskMCTest : public HypothesisStoreTest {
protected:
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        // An assertion that fails in the base SetUp ends only that function, so this one must stop
        // by itself.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        CDBAttribute* pAge = StoreAttribute("Age", "Age", pLoans, {"a1", "a2", "a3", "a4", "a5"});
        pAge->m_pDataCharacterType = FindDBDataCharacterType(kOrdinal);
        // StoreAttribute has already written the row, so the changed character type needs its own
        // update, or the reload below would bring back the old one.
        ASSERT_TRUE(pAge->DBUpdate()) << m_reports.Log();
        StoreAttribute("Sex", "Sex", pLoans, {"m", "f"});
        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadMCResults = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }

    // The cedent settings, the MCluster partial cedents with their literals, and the clustering parameters.
    static std::string Describe(COVTaskMC& task) {
        std::string text = DescribeCedents(task);
        const CSortOVSettingsOrderArray& cedents = task.GetMCCedentList();
        for (int i = 0; i < cedents.GetSize(); ++i) {
            // Unchecked cast: the list is typed for general cedent settings, and the code relies
            // on its holding only MCluster cedents.
            const auto& cedent = static_cast<const COVMCCedentSettings&>(*cedents.GetAt(i));
            const CDBMCCedentSettings& record = *cedent.GetRecord();
            text += "mc " + std::to_string(record.m_pCedentType->GetID()) + " " + record.m_strName + " " +
                    std::to_string(record.m_nOrd) + " " + std::to_string(record.m_nMinLen) + "-" +
                    std::to_string(record.m_nMaxLen) + "\n";
            for (int j = 0; j < cedent.GetLiterals().GetSize(); ++j) {
                const COVMCLiteralSettings& literal = *cedent.GetLiteralAt(j);
                // Param takes a non-const object, hence the cast. The name already contains the
                // weight, so "literal Age [Mean] 2.5 Ne" is the name followed by the category
                // fraction flag.
                text += "literal " + Param(const_cast<COVMCLiteralSettings&>(literal), "Name") + " " +
                        YesNoText(literal.GetRecord()->m_bCategoryFractionFlag) + "\n";
            }
        }
        const CDBTaskMC& p = *task.GetProcedureRecord();
        // All parameters go into one line, with "-" for a task without a target class. The random
        // seed is not part of it, so a test that cares about the seed has to check it separately.
        text += "clusters " + std::to_string(p.m_nTargetClusterMin) + "-" + std::to_string(p.m_nTargetClusterMax) +
                " class " + (task.GetTargetClass() != nullptr ? task.GetTargetClass()->GetName() : "-") + " freq " +
                std::to_string(p.m_nFreqTotalMin) + " " + std::to_string(p.m_nFreqClusterMin) + " ratio " +
                YesNoText(p.m_bIntraExtraDistanceRatioMaxTestFlag) + " " +
                FormatDoubleTrim(p.m_dIntraExtraDistanceRatioMax, 3) + " quality " +
                YesNoText(p.m_bFreqQualityMinTestFlag) + " " + FormatDoubleTrim(p.m_dFreqQualityMin, 3) + " types " +
                std::to_string(p.m_pMCAlgorithmType->GetID()) + " " + std::to_string(p.m_pMCDistanceType->GetID()) +
                " " + std::to_string(p.m_pMCLinkageType->GetID()) + " limits " +
                std::to_string(p.m_nIterationCountMax) + " " + std::to_string(p.m_nClusterCountMax) + " generated " +
                std::to_string(p.m_nGenerationClusterCountTotal) + "\n";
        return text;
    }
    static COVAttribute* Attribute(const std::string& strName) {
        return g_OVMetabase.GetAttributes().FindAttribute(strName, DataTable("Loans"));
    }
    // Gives the first partial cedent, which Insert() makes by default. The task must therefore be
    // inserted or loaded with its cedent before this is called.
    static COVMCCedentSettings& Attributes(COVTaskMC& task) {
        return static_cast<COVMCCedentSettings&>(*task.GetMCCedentList().GetAt(0));
    }
    static std::string AttributeNames(const CSortOVAttributeNameArray& attributes) {
        std::string names;
        for (int i = 0; i < attributes.GetSize(); ++i) {
            names += (names.empty() ? "" : " ") + attributes.GetAt(i)->GetName();
        }
        return names;
    }
    COVTaskMC* NewTask(const std::string& strName) {
        auto* pTask = new COVTaskMC(strName, DataTable("Loans"), DefaultGroup());
        // A fatal assertion can be used only in a function that returns void. A failed insert is
        // thus recorded here, but the task is still returned and the test goes on.
        EXPECT_TRUE(pTask->Insert()) << m_reports.Log();
        return pTask;
    }
};

// The description of a newly inserted task. "Ne" and "Ano" are the texts of YesNoText for false
// and true, and the last two literals join into a single line.
constexpr const char* kMCDefaults = "bag 4 0-5\n"
                                    "cedent 4 Default Partial Cedent 0 0-5\n"
                                    "mc 14 Attributes 0 2-4\n"
                                    "clusters 2-2 class - freq 10 1 ratio Ne 1 quality Ne 0.9 types 1 1 3 "
                                    "limits 5 500 generated 0\n";

TEST_P(OVTaskMCTest, AnMCTaskIsMadeStoredReloadedAndCloned) {
    COVTaskMC* pTask = NewTask("Clusters");
    EXPECT_EQ(Describe(*pTask), kMCDefaults);
    EXPECT_EQ(StoredLong("DBObjectValid", "taTask", "TaskID = " + std::to_string(pTask->GetID())), 1);
    EXPECT_EQ(g_nTaskCreationNesting, 0);

    COVMCCedentSettings& attributes = Attributes(*pTask);
    auto* pAge = new COVMCLiteralSettings(&attributes, Attribute("Age"), -1);
    ASSERT_TRUE(pAge->Insert()) << m_reports.Log();
    ASSERT_TRUE((new COVMCLiteralSettings(&attributes, Attribute("Sex"), -1))->Insert()) << m_reports.Log();
    EXPECT_EQ(pAge->GetOrder(), 1);
    // Both values are changed after Insert() has stored the literal, so the update that follows is
    // what carries them through the reload.
    pAge->SetWeight(2.5);
    pAge->SetCategoryFraction(false);
    ASSERT_TRUE(pAge->Update()) << m_reports.Log();
    pTask->SetTargetClass(Attribute("Sex"));
    // Only the upper bound is changed; with the default lower bound the description reads
    // "clusters 2-4".
    pTask->SetTargetClusterMax(4);
    pTask->SetIntraExtraDistanceRatioMaxTest(true);
    pTask->SetIntraExtraDistanceRatioMax(0.75);
    pTask->SetMCAlgorithmType(FindDBMCAlgorithmType(2));
    pTask->SetMCDistanceType(FindDBMCDistanceType(3));
    pTask->SetRandSeedInit(77);
    // The setters above change the task in memory; this stores them before the model is read
    // again.
    ASSERT_TRUE(pTask->Update()) << m_reports.Log();
    // Sex is both a literal and the target class, yet it is listed once.
    EXPECT_EQ(AttributeNames(pTask->GetAttributesUsed()), "Age Sex");

    COVTask* pClone = pTask->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    const std::string strClone = pClone->GetName();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    for (const std::string& strName : {std::string("Clusters"), strClone}) {
        SCOPED_TRACE(strName);
        auto* pLoaded = dynamic_cast<COVTaskMC*>(FindTask(strName));
        ASSERT_NE(pLoaded, nullptr);
        // Differs from kMCDefaults in exactly what was set: the two literals, the upper bound 4,
        // the class Sex, the ratio test with 0.75, and algorithm 2 with distance 3. The linkage
        // type keeps its default 3.
        EXPECT_EQ(Describe(*pLoaded), "bag 4 0-5\n"
                                      "cedent 4 Default Partial Cedent 0 0-5\n"
                                      "mc 14 Attributes 0 2-4\n"
                                      "literal Age [Mean] 2.5 Ne\n"
                                      "literal Sex [Modus] 1.0 Ano\n"
                                      "clusters 2-4 class Sex freq 10 1 ratio Ano 0.75 quality Ne 0.9 types 2 3 3 "
                                      "limits 5 500 generated 0\n");
        EXPECT_EQ(AttributeNames(pLoaded->GetAttributesUsed()), "Age Sex");
        EXPECT_EQ(Param(*pLoaded, "RandSeedInit"), "77");
        // The expected text is taken from the code row itself, so the test checks the link and
        // does not depend on the wording.
        EXPECT_EQ(Param(*pLoaded, "MCDistanceType.KeyName"), FindDBMCDistanceType(3)->m_strKeyName)
            << "through the row it refers to";
        CExtObArray* pArray = nullptr;
        ASSERT_TRUE(pLoaded->GetArray(pArray, "MCAntecedentD"));
        // The address of the task's own list is expected, not an equal copy.
        EXPECT_EQ(pArray, &pLoaded->GetMCCedentList());
        ASSERT_TRUE(Attributes(*pLoaded).GetArray(pArray, "MCLiteralSettings"));
        EXPECT_EQ(pArray->GetSize(), 2);
        CExtObArray referenced;
        ASSERT_TRUE(pLoaded->GetReferencedObjects(referenced));
        // Only the target class counts as a referenced object of the task. Age, which is used by a
        // literal alone, is not reported here.
        ASSERT_EQ(referenced.GetSize(), 1);
        EXPECT_EQ(referenced.GetAt(0), Attribute("Sex"));
    }

    COVTask* pLoaded = FindTask("Clusters");
    ASSERT_TRUE(pLoaded->Delete()) << m_reports.Log();
    delete pLoaded;
    EXPECT_EQ(Count(GetMainMetabase(), "taTaskMC"), 1) << "the clone's";
    // Each copy has one cedent and two literals, so these counts show that the original's rows are
    // gone and the clone's are untouched.
    EXPECT_EQ(Count(GetMainMetabase(), "tdMCCedentD"), 1);
    EXPECT_EQ(Count(GetMainMetabase(), "tdMCLiteralD"), 2);
}

TEST_P(OVTaskMCTest, WeightsNormaliseToASumOfOne) {
    COVTaskMC* pTask = NewTask("Clusters");
    COVMCCedentSettings& attributes = Attributes(*pTask);
    // Age appears twice to give three literals; the same attribute may be inserted again.
    for (const char* pszName : {"Age", "Sex", "Age"}) {
        ASSERT_TRUE((new COVMCLiteralSettings(&attributes, Attribute(pszName), -1))->Insert()) << m_reports.Log();
    }
    CExtObArray literals;
    pTask->CollectMCLiterals(literals);
    ASSERT_EQ(literals.GetSize(), 3);
    // The array holds plain object pointers. The cast relies on CollectMCLiterals() putting
    // nothing but MCluster literals into it.
    const auto literal = [&](int i) { return static_cast<COVMCLiteralSettings*>(literals.GetAt(i)); };
    for (int i = 0; i < 3; ++i) {
        // A new literal has weight 1.0, so the weights must be cleared to reach the case of a zero
        // sum.
        literal(i)->SetWeight(0.0);
    }
    // With a sum of 0 there is nothing to divide by; the call still reports success.
    EXPECT_TRUE(NormalizeMCLiteralWeights(literals));
    EXPECT_EQ(literal(0)->GetNormalizedWeight(), 0.0) << "a sum of 0 changes nothing";
    literal(0)->SetWeight(1.0);
    literal(1)->SetWeight(1.0);
    literal(2)->SetWeight(2.0);
    // The sum is 1 + 1 + 2 = 4, which gives 0.25, 0.25 and 0.5.
    EXPECT_TRUE(NormalizeMCLiteralWeights(literals));
    EXPECT_DOUBLE_EQ(literal(0)->GetNormalizedWeight(), 0.25);
    EXPECT_DOUBLE_EQ(literal(1)->GetNormalizedWeight(), 0.25);
    EXPECT_DOUBLE_EQ(literal(2)->GetNormalizedWeight(), 0.5);
    // The text shows the weight as set, not the normalised 0.25.
    EXPECT_EQ(literal(1)->GetDisplayText(), "Sex [Modus] 1.0");
}

TEST_P(OVTaskMCTest, TheTargetClassTheStateAndAnotherDataTable) {
    COVTaskMC* pTask = NewTask("Clusters");
    pTask->SetTargetClass(Attribute("Sex"));
    // The task has no literals here, so the only source of this name is the target class.
    EXPECT_EQ(AttributeNames(pTask->GetAttributesUsed()), "Sex");
    pTask->SetTargetClass(nullptr);
    EXPECT_EQ(AttributeNames(pTask->GetAttributesUsed()), "") << "the old class is no longer used";
    CExtObArray referenced;
    // Having nothing to refer to is a success with an empty array, not a failure.
    ASSERT_TRUE(pTask->GetReferencedObjects(referenced));
    EXPECT_EQ(referenced.GetSize(), 0);

    // The count is set by hand and stored with the update, so that the 0 read after
    // DeleteResults() can only come from the reset. The seed is stored alongside to show that a
    // parameter survives the deletion of results.
    pTask->GetProcedureRecord()->m_nGenerationClusterCountTotal = 7;
    pTask->SetRandSeedInit(1234);
    ASSERT_TRUE(pTask->Update()) << m_reports.Log();
    ASSERT_TRUE(pTask->DeleteResults()) << m_reports.Log();
    const std::string strTask = "TaskID = " + std::to_string(pTask->GetID());
    EXPECT_EQ(StoredLong("GenerationClusterCountTotal", "taTaskMC", strTask), 0) << "stored with the reset";
    EXPECT_EQ(StoredLong("RandSeedInit", "taTaskMC", strTask), 1234);

    // Deposits has no Sex: the class stays, and the move is refused.
    pTask->SetTargetClass(Attribute("Sex"));
    COutputASCII output(200);
    // No literal uses Sex in this test, so the refusal comes from the target class alone.
    EXPECT_FALSE(pTask->SetDataTable(DataTable("Deposits"), output));
    ASSERT_EQ(output.GetLines().GetSize(), 1);
    EXPECT_EQ(output.GetLines().GetAt(0), "\t\tAttribute 'Sex' not found in matrix 'Deposits'!");
    EXPECT_EQ(pTask->GetTargetClass(), Attribute("Sex"));
}

// Rows 0 to 4 fall in the categories a1 to a5 of Age and alternately in m and f of Sex; row 5 in no category of Age.
TEST_P(OVTaskMCTest, ThePointOfADataRow) {
    COVTaskMC* pTask = NewTask("Clusters");
    COVMCCedentSettings& attributes = Attributes(*pTask);
    // The order of insertion decides the coordinates: Age becomes element 0 of the point and Sex
    // element 1.
    ASSERT_TRUE((new COVMCLiteralSettings(&attributes, Attribute("Age"), -1))->Insert()) << m_reports.Log();
    ASSERT_TRUE((new COVMCLiteralSettings(&attributes, Attribute("Sex"), -1))->Insert()) << m_reports.Log();
    for (const char* pszName : {"Age", "Sex"}) {
        COVAttribute& attribute = *Attribute(pszName);
        const int nCount = attribute.GetCategories().GetSize();
        for (int i = 0; i < nCount; ++i) {
            // Every category first gets an empty map for six rows, since the loop below only adds
            // rows to existing maps.
            attribute.GetCategories().GetAt(i)->SetKarta(CKartaVlastnosti::Create(6, false));
        }
        for (int nRow = 0; nRow < 5; ++nRow) {
            // Row 3 goes to index 3 of Age, which is a4, and to index 3 % 2 = 1 of Sex, which is
            // f. The loop stops before row 5 to keep that row out of Age.
            attribute.GetCategories().GetAt(nRow % nCount)->AddRowToKarta(nRow);
        }
        // The maps are filled by hand here, so the attribute is also marked as prepared by hand.
        attribute.SetPrepared(true);
    }
    // Row 5 does get a category of Sex, so the refusal below can be due only to Age.
    Attribute("Sex")->GetCategories().GetAt(0)->AddRowToKarta(5);
    CExtObArray literals;
    pTask->CollectMCLiterals(literals);
    CDoubleArray point;
    // A category becomes its index divided by the highest index, so a4 gives 3 / 4 = 0.75 and f
    // gives 1 / 1 = 1. The weights play no part in these values.
    ASSERT_TRUE(pTask->BuildPointVector(3, literals, point));
    ASSERT_EQ(point.GetSize(), 2);
    EXPECT_DOUBLE_EQ(point[0], 0.75) << "a4 of five categories";
    EXPECT_DOUBLE_EQ(point[1], 1.0) << "f of two";
    // A row without a category in one of the attributes has no point. The message counts rows from
    // 1, so index 5 is reported as row 6.
    EXPECT_FALSE(pTask->BuildPointVector(5, literals, point));
    EXPECT_NE(m_reports.Log().find("Value of attribute 'Age' at row 6 belongs to X-category!"), std::string::npos)
        << m_reports.Log();
}

OV_METABASE_STORES(OVTaskMCTest);

} // namespace
