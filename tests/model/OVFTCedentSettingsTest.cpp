/*
 * Checks how a task's partial cedents, their literals, bags and equivalence classes behave in the
 * loaded model and in the metabase rows behind them. The fixture writes attributes and a task
 * through the persist layer, then reloads so that the model is built from those rows; the tests
 * add settings through the model and compare what it answers with what is stored. Several tests
 * reload again to prove that a state survives storage. A reload rebuilds the model, so objects are
 * looked up again by name afterwards, and pointers taken earlier are not used past it.
 */
#include "model/tasks/OVFTCedentSettings.h"

#include "base/OutputASCII.h"
#include "model/OVCategory.h"
#include "model/OVValidator.h"
#include "persist/ActivityLogOption.h"
#include "persist/data/DBAttribute.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "tests/model/TaskModel.h"
#include "tests/persist/data/CategoryRows.h"

#include <string>
#include <vector>

namespace {

// Loans with the attributes Age {young, adult} and Sex {m, f}; Deposits with an attribute Age {young} only; a
// 4ft task Rules on Loans without settings, loaded into the model.
class OVFTCedentSettingsTest : public TaskModelTest {
protected:
    void SetUp() override {
        TaskModelTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so without
        // this check the code below would go on with a metabase that may not be open.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        auto* pTables = GetMainMetabase().GetTable<CSortDBDataTableArray>();
        StoreAttribute("Age", pTables->FindByID(1), {"young", "adult"});
        StoreAttribute("Sex", pTables->FindByID(1), {"m", "f"});
        // Deposits lacks both Sex and the category adult, which gives the test of moving the task
        // one missing attribute and one missing category to run into.
        StoreAttribute("Age", pTables->FindByID(2), {"young"});
        StoreTask("Rules", 1);
        g_LoadOptions.LoadTaskDescription = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }
    // The activity log switch is global and one test turns it on; resetting it here keeps that
    // from leaking into the next test, even when an assertion ends the test early.
    void TearDown() override {
        g_bActivityLog = false;
        TaskModelTest::TearDown();
    }

    // Writes rows only, so the model knows the attribute after the next Reload and not before.
    // Categories are numbered from 1 in the order given: young gets 1 and adult gets 2.
    void StoreAttribute(const std::string& strName, CDBDataTable* pTable, const std::vector<std::string>& categories) {
        auto* pGroups = GetMainMetabase().GetTable<CSortDBAttributeGroupArray>();
        auto* pAttribute = new CDBAttribute(CDBAttribute::NewID(), strName, StoreColumn(strName, pTable),
                                            pGroups->FindByID(1));
        ASSERT_TRUE(pAttribute->DBInsert()) << m_reports.Log();
        for (std::size_t i = 0; i < categories.size(); ++i) {
            StoreCategory(pAttribute, categories[i], COVCategory::SubTypeEnumeration, static_cast<long>(i + 1));
        }
    }

    // Looks the task up on each call, so the result is right after a reload too. The task must
    // exist, since the pointer is dereferenced unchecked.
    static COVTask& Rules() { return *FindTask("Rules"); }
    static COVAttribute* Attribute(const std::string& strName, const std::string& strTable = "Loans") {
        return g_OVMetabase.GetAttributes().FindAttribute(strName, DataTable(strTable));
    }
    // Searches the attribute's categories by name and gives null when none matches. The attribute
    // itself must exist in the table.
    static COVCategory* Category(const std::string& strAttribute, const std::string& strName,
                                 const std::string& strTable = "Loans") {
        const CSortOVCategoryOrderArray& categories = Attribute(strAttribute, strTable)->GetCategories();
        for (int i = 0; i < categories.GetSize(); ++i) {
            if (categories.GetAt(i)->GetName() == strName) {
                return categories.GetAt(i);
            }
        }
        return nullptr;
    }
    // In these tests cedent type 2 is the antecedent, 3 the succedent and 4 the condition. A
    // failed insert is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    COVFTCedentSettings* AddCedent(long nCedentType, const std::string& strName) {
        auto* pCedent = new COVFTCedentSettings(&Rules(), FindDBCedentType(nCedentType), 0, strName, -1);
        EXPECT_TRUE(pCedent->Insert()) << m_reports.Log();
        return pCedent;
    }
    COVFTLiteralSettings* AddLiteral(COVFTCedentSettings* pCedent, const std::string& strAttribute) {
        auto* pLiteral = new COVFTLiteralSettings(pCedent, Attribute(strAttribute), -1);
        EXPECT_TRUE(pLiteral->Insert()) << m_reports.Log();
        return pLiteral;
    }
    static COVFTCedentSettings* CedentAt(const CSortOVSettingsOrderArray& cedents, int nIndex) {
        return static_cast<COVFTCedentSettings*>(cedents.GetAt(nIndex));
    }
    static std::string Param(COVObject& object, const std::string& strName) {
        std::string strText;
        EXPECT_TRUE(object.GetParam(strText, strName)) << strName;
        return strText;
    }
    // Gives -1 for an array name the object does not know, which keeps that case apart from a
    // known but empty array.
    static int ArraySize(COVObject& object, const std::string& strName) {
        CExtObArray* pArray = nullptr;
        return object.GetArray(pArray, strName) ? pArray->GetSize() : -1;
    }
    long Rows(const std::string& strTable, const std::string& strCondition) {
        return Count(GetMainMetabase(), strTable, strCondition);
    }
    // Reads the use counter from the stored row, not from the model, so it proves that a change of
    // literals reached the metabase. The attribute is the one in Loans, even after the task has
    // moved to another table.
    long AttributeUses(const std::string& strName) {
        return StoredLong("wSavedCountUsed", "tmQuantity",
                          "QuantityID=" + std::to_string(Attribute(strName)->GetID()));
    }
    std::string TaskCondition() const { return "TaskID=" + std::to_string(Rules().GetID()); }
};

TEST_P(OVFTCedentSettingsTest, SettingsAreStoredAndLoadedBackWithTheAttributesTheyUse) {
    // Asking for a bag creates it when the task has none of that type; the second call must find
    // the same object.
    COVFTCedentBagSettings* pBag = Rules().GetFTCedentBagSettings(FindDBCedentType(2));
    ASSERT_NE(pBag, nullptr) << m_reports.Log();
    EXPECT_EQ(Rules().GetFTCedentBagSettings(FindDBCedentType(2)), pBag) << "made once";
    COVFTCedentSettings* pClient = AddCedent(2, "Client");
    AddLiteral(pClient, "Age");
    AddLiteral(pClient, "Sex");
    AddLiteral(AddCedent(3, "Outcome"), "Age");
    EXPECT_EQ(AttributeUses("Age"), 2);

    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVTask& task = Rules();
    // Partial cedents of types 2 and 3 were added but only the bag of type 2 was asked for, so
    // inserting a partial cedent does not store a bag by itself.
    ASSERT_EQ(task.GetCedentBags().GetSize(), 1);
    ASSERT_EQ(task.GetAllCedentSettings().GetSize(), 2);
    const CSortOVSettingsOrderArray& antecedents = task.GetCedentSettingsArray(FindDBCedentType(2));
    ASSERT_EQ(antecedents.GetSize(), 1);
    EXPECT_EQ(CedentAt(antecedents, 0)->GetName(), "Client");
    ASSERT_EQ(CedentAt(antecedents, 0)->GetLiterals().GetSize(), 2);
    const CSortOVSettingsOrderArray& succedents = task.GetCedentSettingsArray(FindDBCedentType(3));
    ASSERT_EQ(succedents.GetSize(), 1);
    COVFTLiteralSettings* pSecondAge = CedentAt(succedents, 0)->GetLiteralAt(0);
    EXPECT_EQ(pSecondAge->GetAttribute(), Attribute("Age"));
    // Occurrences count from 0 across the whole task: Age in Client is 0 and Age in Outcome is 1.
    // The name shows the number plus one, hence Age#2, while the first occurrence stays plain Age.
    EXPECT_EQ(task.GetLiteralOccurrence(pSecondAge), 1);
    EXPECT_EQ(Param(*pSecondAge, "Name"), "Age#2 (subset), 1 - 1");
    EXPECT_EQ(CedentAt(antecedents, 0)->GetLiteralAt(0)->GetLiteralName(), "Age");

    EXPECT_EQ(task.GetAttributesUsed().GetSize(), 2);
    EXPECT_EQ(task.GetDataColumnsUsed().GetSize(), 2);
    EXPECT_EQ(Param(task, "FTAntecedentBagSettings.LiteralCount"), "2");
    // The path is written in lower case on purpose: parameter names are matched without regard to
    // case. Nothing set this length, so 5 is what a new bag starts with.
    EXPECT_EQ(Param(task, "ftantecedentbagsettings.MaxLen"), "5");
    // Each attribute counts once however many literals use it: 2 categories of Age and 2 of Sex
    // make 4, where counting per literal would give 6.
    EXPECT_EQ(Param(task, "TotalCategories"), "4");
    EXPECT_EQ(ArraySize(task, "FTCedentSettings"), 2);
    EXPECT_EQ(ArraySize(task, "FTSuccedentSettings"), 1);
    EXPECT_EQ(ArraySize(task, "Quantity"), 2);
    EXPECT_EQ(ArraySize(task, "Attribute"), 2);
    EXPECT_EQ(ArraySize(*CedentAt(antecedents, 0), "FTLiteralSettings"), 2);
    EXPECT_EQ(ArraySize(*task.GetCedentBags().GetAt(0), "FTCedentSettings"), 1);
}

TEST_P(OVFTCedentSettingsTest, ALiteralReadsAsItsAttributeCategoriesAndCoefficient) {
    COVFTCedentSettings* pCedent = AddCedent(2, "Client");
    COVFTLiteralSettings* pLiteral = AddLiteral(pCedent, "Age");
    // A literal without an attribute must still give a text, with a question mark where the
    // attribute name would stand.
    COVFTLiteralSettings unbound(pCedent, nullptr, -1);
    EXPECT_EQ(unbound.GetLiteralText(), "?(*)");
    unbound.ReleaseDBObject();

    // One row holds the state to put on the literal, then the text and the number of categories it
    // must give. A null category means that none is chosen.
    struct Case {
        long coefficientType;
        int maxLen;
        const char* category;
        const char* varAfter;
        long gaceType;
        const char* text;
        int categories;
    };
    // Lengths appear only while no category is chosen, and not at all for boolt. Gace type 2 puts
    // the sign with UTF-8 bytes C2 AC before the category and type 3 a question mark, but the form
    // with an arrow shows neither. The y of young ends the hex escape; a category starting with a
    // to f would be read as part of it, so such a row needs the string literal split.
    const Case cases[] = {
        {1, 2, nullptr, nullptr, 1, "Age (subset), 1 - 2", 2},
        {2, 1, nullptr, nullptr, 1, "Age (one), 1 - 1", 2},
        {7, 1, nullptr, nullptr, 1, "Age (boolt)", 2},
        {2, 1, "young", nullptr, 1, "Age( young)", 1},
        {2, 1, "young", nullptr, 2, "Age( \xC2\xACyoung)", 1},
        {2, 1, "adult", nullptr, 3, "Age( ?adult)", 1},
        {2, 1, "young", "adult", 2, "Age( young -> adult)", 2},
    };
    // The same literal serves all rows, so each pass sets every property, nulls included;
    // otherwise a category chosen by one row would show up in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pLiteral->SetCoefficientType(FindDBFTCoefficientTypeInMainMetabase(c.coefficientType));
        pLiteral->GetRecord()->m_nMaxLen = c.maxLen;
        pLiteral->GetRecord()->SetGaceType(FindDBFTGaceType(c.gaceType));
        pLiteral->SetOneCategory(c.category != nullptr ? Category("Age", c.category) : nullptr);
        pLiteral->SetOneCategoryVarAfter(c.varAfter != nullptr ? Category("Age", c.varAfter) : nullptr);
        EXPECT_EQ(pLiteral->GetLiteralText(), c.text);
        EXPECT_EQ(pLiteral->GetCategories().GetSize(), c.categories);
    }

    // Cleared before the log is switched on, so that this change stays out of the text compared
    // below.
    pLiteral->SetOneCategoryVarAfter(nullptr);
    g_bActivityLog = true;
    pLiteral->SetOneCategory(Category("Age", "adult"));
    // Choosing the category already chosen is no change: the expected text holds OneCategory=adult
    // once. The null that follows is recorded as a dash.
    pLiteral->SetOneCategory(Category("Age", "adult"));
    pLiteral->SetOneCategory(nullptr);
    pLiteral->SetCoefficientType(FindDBFTCoefficientTypeInMainMetabase(3));
    pLiteral->SetLiteralAttribute(Attribute("Sex"));
    // A change of case alone, from Client to client, counts as a new name. Repeating it returns
    // false and adds no second entry.
    EXPECT_TRUE(pCedent->SetCedentSettingsName("client"));
    EXPECT_FALSE(pCedent->SetCedentSettingsName("client"));
    EXPECT_EQ(pLiteral->GetChangeText(), "OneCategory=adult;OneCategory=-;CoefficientType=seq;Attribute=Sex");
    EXPECT_EQ(pCedent->GetChangeText(), "Name=client");
    EXPECT_EQ(pLiteral->GetCategories().GetSize(), 2) << "every category of Sex";
    EXPECT_TRUE(pLiteral->IsValid());
    EXPECT_EQ(Rules().GetAttributesUsed().GetSize(), 1) << "Age is used no more";
}

// A literal that takes one category but has none chosen would let a run test nothing and end solved: the check
// before a run names each such literal with its partial cedent and attribute, and refuses the run.
TEST_P(OVFTCedentSettingsTest, TheCheckBeforeARunNeedsTheCategoryOfEveryOneCategoryLiteral) {
    COVFTCedentSettings* pClient = AddCedent(2, "Client");
    // This literal keeps its initial coefficient type, so it has no category and yet must not be
    // reported.
    AddLiteral(pClient, "Sex");
    COVFTLiteralSettings* pAge = AddLiteral(pClient, "Age");
    COVFTLiteralSettings* pSex = AddLiteral(AddCedent(3, "Outcome"), "Sex");
    for (COVFTLiteralSettings* pLiteral : {pAge, pSex}) {
        pLiteral->SetCoefficientType(FindDBFTCoefficientTypeInMainMetabase(2));
    }
    pSex->SetOneCategory(Category("Sex", "f"));
    // Each call uses a fresh validator, so its error count starts at 0. The message is read from
    // the task's record, where the check leaves it.
    const auto check = [](bool bPasses, const std::string& strMessage) {
        COVValidator validator;
        validator.m_bCollecting = true;
        EXPECT_EQ(Rules().CheckGenerovani(validator), bPasses);
        EXPECT_EQ(validator.GetErrorCount(), bPasses ? 0 : 1);
        EXPECT_EQ(Rules().GetRecord()->m_strGenerationMsg, strMessage);
        Rules().UpdateAndUnlock();
    };
    check(false, "The literal 'Age' of the partial cedent 'Client' takes one category, but no category of the "
                 "attribute 'Age' is chosen");
    pAge->SetOneCategory(Category("Age", "adult"));
    // The passing check must also replace the message that the failing one left in the record.
    check(true, "");
}

// The bag's effective minimum is the larger of its own and the sum over its partial cedents:
// max(0, 1 + 2) = 3, then max(4, 3) = 4. The maxima are limited from both sides: First has 2
// literals, so a bag limit of 3 leaves 2 and a limit of 1 leaves 1; Second adds 0 to the bag's
// total. The minimum is not cut to the maximum, so 3 may stand beside 2.
TEST_P(OVFTCedentSettingsTest, EffectiveLengthsAndTheCondition) {
    COVFTCedentSettings* pFirst = AddCedent(2, "First");
    COVFTCedentSettings* pSecond = AddCedent(2, "Second");
    AddLiteral(pFirst, "Age");
    AddLiteral(pFirst, "Sex");
    COVFTCedentBagSettings* pBag = Rules().GetFTCedentBagSettings(FindDBCedentType(2));
    pFirst->GetRecord()->m_nMinLen = 1;
    pSecond->GetRecord()->m_nMinLen = 2;
    struct Case {
        int bagMinLen, bagMaxLen;
        long effectiveMinLen, effectiveMaxLen, bagEffectiveMaxLen;
    };
    // The second partial cedent has no literal: its real maximal length is 0.
    for (const Case& c : {Case{0, 3, 3, 2, 2}, Case{4, 1, 4, 1, 1}}) {
        SCOPED_TRACE(c.bagMinLen);
        pBag->GetRecord()->m_nMinLen = c.bagMinLen;
        pBag->GetRecord()->m_nMaxLen = c.bagMaxLen;
        EXPECT_EQ(pBag->GetEffectiveMinLen(), c.effectiveMinLen);
        EXPECT_EQ(pFirst->GetEffectiveMaxLen(), c.effectiveMaxLen);
        EXPECT_EQ(pBag->GetEffectiveMaxLen(), c.bagEffectiveMaxLen);
    }

    EXPECT_FALSE(Rules().HasCondition());
    COVFTCedentSettings* pCondition = AddCedent(4, "Given");
    // A condition that may not hold any literal does not count as one, although its partial cedent
    // exists.
    pCondition->GetRecord()->m_nMaxLen = 0;
    EXPECT_FALSE(Rules().HasCondition());
    pCondition->GetRecord()->m_nMaxLen = 2;
    EXPECT_TRUE(Rules().HasCondition());
    EXPECT_FALSE(pCondition->IsDisjunction());
    pCondition->SetBoolOpType(FindDBBoolOpType(2));
    EXPECT_TRUE(pCondition->IsDisjunction());
    EXPECT_TRUE(pCondition->IsValid());
}

TEST_P(OVFTCedentSettingsTest, ABagTakesItsPartialCedentsAlongAndTheTaskTakesEverything) {
    COVFTCedentSettings* pFirst = AddCedent(2, "First");
    AddLiteral(pFirst, "Sex");
    AddLiteral(AddCedent(2, "Second"), "Age");
    AddLiteral(AddCedent(3, "Outcome"), "Age");
    // Called only to create the succedent bag, so that the row count below shows it outliving the
    // deletion of the other bag.
    Rules().GetFTCedentBagSettings(FindDBCedentType(3));
    COVFTCedentBagSettings* pBag = Rules().GetFTCedentBagSettings(FindDBCedentType(2));
    ASSERT_EQ(pBag->GetCedentSettingsArray().GetSize(), 2);

    // Delete removes the bag with its partial cedents and literals from the model and the metabase
    // but does not free the bag object, so the caller does that afterwards.
    ASSERT_TRUE(pBag->Delete()) << m_reports.Log();
    delete pBag;
    EXPECT_EQ(Rules().GetCedentSettingsArray(FindDBCedentType(2)).GetSize(), 0);
    EXPECT_EQ(Rules().GetAllCedentSettings().GetSize(), 1);
    EXPECT_EQ(Rows("tdCedentD", TaskCondition()), 1);
    EXPECT_EQ(Rows("tdLiteralD", ""), 1);
    EXPECT_EQ(Rows("tdFTCedentBagD", TaskCondition()), 1);
    // Client-side counts fall with the literals: Sex goes from 1 to 0, and Age from 2 to 1 because
    // Outcome still uses it.
    EXPECT_EQ(AttributeUses("Sex"), 0);
    EXPECT_EQ(AttributeUses("Age"), 1);
    ASSERT_EQ(Rules().GetAttributesUsed().GetSize(), 1);
    EXPECT_EQ(Rules().GetAttributesUsed().GetAt(0), Attribute("Age"));

    // The pointer is kept because the same object must be freed after Delete has taken the task
    // out of the model.
    COVTask* pTask = &Rules();
    ASSERT_TRUE(pTask->Delete()) << m_reports.Log();
    delete pTask;
    for (const char* table : {"tdCedentD", "tdFTCedentBagD", "tdLiteralD"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Rows(table, ""), 0);
    }
    EXPECT_EQ(AttributeUses("Age"), 0);
    // The task's own row stays and is only marked invalid, unlike the rows of its settings, which
    // are gone.
    EXPECT_EQ(Rows("taTask", "DBObjectValid = 0"), 1);
}

TEST_P(OVFTCedentSettingsTest, MovingToAnotherTableNeedsEveryAttributeAndCategoryThere) {
    COVFTCedentSettings* pCedent = AddCedent(2, "Client");
    COVFTLiteralSettings* pAge = AddLiteral(pCedent, "Age");
    COVFTLiteralSettings* pSex = AddLiteral(pCedent, "Sex");
    pAge->SetOneCategory(Category("Age", "adult"));
    ASSERT_TRUE(pAge->Update()) << m_reports.Log();
    COutputASCII output(80);
    // Both Sex and the chosen category adult are missing in Deposits, yet only the attribute is
    // reported, although the literal on Age comes first.
    EXPECT_FALSE(Rules().SetDataTable(DataTable("Deposits"), output));
    EXPECT_EQ(output.GetText(), "\t\tAttribute 'Sex' not found in matrix 'Deposits'!\r\n");
    EXPECT_EQ(Rules().GetDataTable(), DataTable("Loans"));

    ASSERT_TRUE(pSex->Delete()) << m_reports.Log();
    delete pSex;
    COutputASCII refusal(80);
    EXPECT_FALSE(Rules().SetDataTable(DataTable("Deposits"), refusal));
    EXPECT_EQ(refusal.GetText(), "\t\tNo category 'adult' found in attribute 'Age' in matrix 'Deposits'!\r\n");
    // A refused move must leave the literals bound to the old table, not half converted.
    EXPECT_EQ(pAge->GetAttribute(), Attribute("Age"));

    // The literal is not updated after this choice, so the reload below also shows that the move
    // itself stores the category.
    pAge->SetOneCategory(Category("Age", "young"));
    COutputASCII none(80);
    ASSERT_TRUE(Rules().SetDataTable(DataTable("Deposits"), none)) << m_reports.Log();
    EXPECT_EQ(none.GetText(), "");
    EXPECT_EQ(AttributeUses("Age"), 0);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    const CSortOVSettingsOrderArray& antecedents = Rules().GetCedentSettingsArray(FindDBCedentType(2));
    ASSERT_EQ(antecedents.GetSize(), 1);
    COVFTLiteralSettings* pMoved = CedentAt(antecedents, 0)->GetLiteralAt(0);
    // Attributes and categories are matched by name, but the literal must now point at the objects
    // of Deposits, not at their namesakes in Loans.
    EXPECT_EQ(pMoved->GetAttribute(), Attribute("Age", "Deposits"));
    EXPECT_EQ(pMoved->GetOneCategory(), Category("Age", "young", "Deposits"));
    EXPECT_EQ(Rules().GetDataTable(), DataTable("Deposits"));
}

// Inserting numbers positions from 1, so the second item gets 2; renumbering starts from 0,
// separately for the partial cedents and for the literals within one. The stored rows are read as
// well, since the new order must not live in memory only.
TEST_P(OVFTCedentSettingsTest, RenumberingStoresThePositionsOfPartialCedentsAndLiterals) {
    COVFTCedentSettings* pFirst = AddCedent(2, "First");
    COVFTCedentSettings* pSecond = AddCedent(2, "Second");
    COVFTLiteralSettings* pAge = AddLiteral(pFirst, "Age");
    COVFTLiteralSettings* pSex = AddLiteral(pFirst, "Sex");
    EXPECT_EQ(pSecond->GetOrder(), 2);
    EXPECT_EQ(pSex->GetOrder(), 2);
    ASSERT_TRUE(Rules().RenumberSettingsOrder()) << m_reports.Log();
    EXPECT_EQ(pFirst->GetOrder(), 0);
    EXPECT_EQ(pSecond->GetOrder(), 1);
    EXPECT_EQ(pAge->GetOrder(), 0);
    EXPECT_EQ(StoredLong("Ord", "tdCedentD", "CedentDID=" + std::to_string(pSecond->GetID())), 1);
    EXPECT_EQ(StoredLong("Ord", "tdLiteralD", "LiteralDID=" + std::to_string(pSex->GetID())), 1);
}

// A literal keeps its class of equivalence through a reload; the class goes with its partial cedent.
TEST_P(OVFTCedentSettingsTest, ClassesOfEquivalenceLoadWithTheirPartialCedent) {
    COVFTCedentSettings* pClient = AddCedent(2, "Client");
    COVFTLiteralSettings* pAge = AddLiteral(pClient, "Age");
    auto* pClass = new COVFTEquivalenceClass(pClient, "Personal");
    // The class is inserted before the literal refers to it, so that its row exists when the
    // literal's update stores the link.
    ASSERT_TRUE(pClass->Insert()) << m_reports.Log();
    pAge->SetClassOfEquivalence(pClass);
    ASSERT_TRUE(pAge->Update()) << m_reports.Log();
    EXPECT_EQ(ArraySize(*pClient, "FTEquivalenceClass"), 1);

    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVFTCedentSettings* pLoaded = CedentAt(Rules().GetCedentSettingsArray(FindDBCedentType(2)), 0);
    ASSERT_EQ(pLoaded->GetEquivalenceClasses().GetSize(), 1);
    COVFTEquivalenceClass* pLoadedClass = pLoaded->GetEquivalenceClasses().GetAt(0);
    EXPECT_EQ(pLoadedClass->GetName(), "Personal");
    // Compares pointers: the literal must refer to the very object in the partial cedent's list,
    // not to a second copy of the class.
    EXPECT_EQ(pLoaded->GetLiteralAt(0)->GetClassOfEquivalence(), pLoadedClass);
    EXPECT_FALSE(pLoadedClass->CanDelete(false)) << "a literal still belongs to it";
    // Releasing the literal in memory is enough for the class to become deletable; no update is
    // needed in between.
    pLoaded->GetLiteralAt(0)->SetClassOfEquivalence(nullptr);
    EXPECT_TRUE(pLoadedClass->CanDelete(false));

    ASSERT_TRUE(pLoaded->Delete()) << m_reports.Log();
    delete pLoaded;
    EXPECT_EQ(Rows("tdEquivalenceClass", "1=1"), 0);
}

OV_METABASE_STORES(OVFTCedentSettingsTest);

} // namespace
