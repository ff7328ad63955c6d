/*
 * Drives analytic questions and patterns through a metabase store and checks their generated
 * texts, mappings, grid lines and groups. The fixture turns on question loading and adds two
 * attribute groups; its helpers insert objects, read stored columns and render lists as short
 * strings for comparison. Each test changes the store, calls Reload and then finds its objects
 * again by name or index, so what it checks after that comes from stored rows. Pointers obtained
 * before a Reload are not used after it. The store comes from the test parameter, so the same
 * bodies serve every store the suite is instantiated with.
 */
#include "model/zeq/OVZeq.h"

#include "model/OVAttributeGroup.h"
#include "model/OVMetabase.h"
#include "model/zeq/OVZeqPattern.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBZeq.h"
#include "persist/data/DBZeqPattern.h"
#include "tests/model/TaskModel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

constexpr long k4ft = 1;
constexpr long kRI4vi = 4;

// The metabase of the task model loaded also with its analytic questions, with the attribute groups Age and
// Income under the root group (three groups in all).
class OVZeqTest : public TaskModelTest {
protected:
    // A fatal failure or a skip in the base SetUp only returns from that function, so it is tested
    // here before the metabase is touched. The option has to be set before Reload, since loading
    // is what consults it, and it stays set for the reloads inside the tests. The groups are
    // inserted before any pattern exists, because a new pattern takes its grid lines from the
    // attribute groups present: root, Age and Income give three.
    void SetUp() override {
        TaskModelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        g_LoadOptions.LoadZeq = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        for (const char* pszName : {"Age", "Income"}) {
            auto* pGroup =
                COVAttributeGroup::COVAttributeGroupNew(pszName, g_OVMetabase.GetAttributeGroups().GetRootGroup());
            ASSERT_TRUE(pGroup->Insert()) << m_reports.Log();
        }
    }

    // Looks the row up in the current metabase on every call, so a test gets the right row after a
    // Reload too.
    static CDBZeqTaskType* TaskType(long nID) {
        return FindCodeRowAs<CDBZeqTaskType>("tsZeqTaskType", nID, g_pCurrentMetabase);
    }
    static COVAttributeGroup* Group(const std::string& strName) {
        return static_cast<COVAttributeGroup*>(g_OVMetabase.GetAttributeGroups().FindName(strName));
    }
    static CDBZeqGroup* RootZeqGroup() { return g_OVMetabase.GetZeqGroups().GetRootGroup()->GetRecord(); }
    static COVZeq* FindZeq(const std::string& strName) {
        return static_cast<COVZeq*>(g_OVMetabase.GetZeqs().FindName(strName));
    }
    // A new question in the root group, inserted.
    COVZeq* NewZeq(const std::string& strName, long nTaskType, const std::string& strSource,
                   COVZeqPatternGridItem* pGridItem = nullptr) {
        auto* pRecord = new CDBZeq(CDBZeq::NewID(), strName, TaskType(nTaskType), RootZeqGroup(),
                                   pGridItem != nullptr ? pGridItem->GetRecord() : nullptr);
        // With an empty source the field stays as the constructor left it. A question made in a
        // grid cell then ends up with the wording of the cell's pattern, as QuestionsOfAGridCell
        // checks.
        if (!strSource.empty()) {
            pRecord->m_strSourceText = strSource;
        }
        auto* pZeq = new COVZeq(pRecord);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a pointer. A failed insert is therefore recorded, but the question
        // is still returned and the test goes on.
        EXPECT_TRUE(pZeq->Insert()) << m_reports.Log();
        return pZeq;
    }
    COVZeqPattern* NewPattern(const std::string& strName, long nTaskType, const std::string& strSource) {
        auto* pRecord = new CDBZeqPattern(CDBZeqPattern::NewID(), strName, TaskType(nTaskType),
                                          g_OVMetabase.GetZeqPatternGroups().GetRootGroup()->GetRecord());
        pRecord->m_strSourceText = strSource;
        auto* pPattern = new COVZeqPattern(pRecord);
        EXPECT_TRUE(pPattern->Insert()) << m_reports.Log();
        return pPattern;
    }
    // Reads the column from the tqZeq table instead of the record in memory, so a match proves
    // that the generated text was written and not merely computed.
    std::string StoredText(const std::string& strColumn, long nZeqID) {
        std::string strText;
        GetMainMetabase().SelectValue(&strText, kDBKindText, strColumn, "tqZeq", "ZeqID = " + std::to_string(nZeqID),
                                      "");
        return strText;
    }

    // The map types of the list in order, each with what it is mapped to ("-" for nothing).
    template <class Maps> static std::string Describe(const Maps& maps) {
        // Joins type number and group name without a space and separates the mappings by one: a
        // condition mapped to Income followed by two unmapped quantifiers gives "3Income 6- 6-".
        // Aliases and quantifier types do not show. A template, so that the lists of questions and
        // of patterns can both be passed.
        std::string strText;
        for (int i = 0; i < maps.GetSize(); ++i) {
            const COVAttributeGroup* pGroup = maps.GetAt(i)->GetAttributeGroup();
            strText += (i > 0 ? " " : "") + std::to_string(maps.GetAt(i)->GetMapType()) +
                       (pGroup != nullptr ? pGroup->GetName() : "-");
        }
        return strText;
    }
    // Lists the stored order numbers in list order, so "0 1 2" proves both that the numbering has
    // no gaps and that the list is sorted by it.
    template <class Lines> static std::string Orders(const Lines& lines) {
        std::string strText;
        for (int i = 0; i < lines.GetSize(); ++i) {
            strText += (i > 0 ? " " : "") + std::to_string(lines.GetAt(i)->GetRecord()->m_nOrd);
        }
        return strText;
    }
};

// A mapping as another program stores it.
struct MapDef {
    // The cases below show which tag a type fills: 1 Antecedent, 3 Condition, 6 Quantifier, 7
    // Filter. A null group leaves the mapping without a target, a null alias turns the alias off,
    // and a quantifier type of 0 stores none.
    long nMapType;
    const char* pszGroup = nullptr;
    const char* pszAlias = nullptr;
    long nQuantifierType = 0;
};

// Questions stored with their mappings and loaded: the mapped texts fill each tag with the texts of its role's
// mappings, the short names name the task kind, a condition and the quantifiers.
TEST_P(OVZeqTest, TextsAreGeneratedFromTheMappings) {
    struct Case {
        const char* pszSource;
        std::vector<MapDef> maps;
        const char* pszMapped;
        bool bResolved;
        const char* pszShortName;
    };
    // Tags match without regard to case, and an unclosed tag stays plain text. A role whose only
    // mapping is empty keeps its tag name, but beside another mapping an empty one shows as "?".
    // An alias counts only with a group, and a tag inside it is not expanded again. An unknown
    // tag, or one whose role has no mapping, replaces the whole text with an error. The short name
    // gets "C" only from a condition mapping, and one default quantifier when there are none.
    const Case cases[] = {
        {"No tags here", {}, "No tags here", true, "ZEQ_4ft_Quant4ft"},
        {"Who is <#antecedent#>?", {{1, "Age"}}, "Who is <#Age#>?", true, "ZEQ_4ft_Quant4ft"},
        {"Is <#Foo#> here?", {{1, "Age"}}, "ERROR:  Unknown tag name 'Foo'!", false, "ZEQ_4ft_Quant4ft"},
        {"<#Antecedent#> when <#Condition#>",
         {{1, "Age"}},
         "ERROR:  No mapping found for tag 'Condition'!",
         false,
         "ZEQ_4ft_Quant4ft"},
        {"<#Antecedent#>", {{1, "Age"}, {1}}, "<#Age, ?#>", true, "ZEQ_4ft_Quant4ft"},
        {"<#Antecedent#> and <#Succedent", {{1, "Age"}}, "<#Age#> and <#Succedent", true, "ZEQ_4ft_Quant4ft"},
        {"<#Antecedent#>", {{1, "Age", "people's age"}}, "<#people's age#>", true, "ZEQ_4ft_Quant4ft"},
        {"<#Antecedent#>", {{1, nullptr, "people's age"}}, "<#Antecedent#>", true, "ZEQ_4ft_Quant4ft"},
        {"<#Antecedent#>!", {{1, "Age", "<#Antecedent#>"}}, "<#<#Antecedent#>#>!", true, "ZEQ_4ft_Quant4ft"},
        {"<#Quantifier#>", {{6}, {6}}, "<#Quantifier, ?#>", true, "ZEQ_4ft_Quant4ft,Quant4ft"},
        {"<#Quantifier#> if <#Condition#>",
         {{6, nullptr, nullptr, 2}, {3, "Income"}, {6, nullptr, nullptr, 1}},
         "<#Lower Critical Implication, p-Implication#> if <#Income#>",
         true,
         "ZEQ_4ft_C_LCI,PIM"},
        {"<#Filter#>",
         {{7}},
         "<#background knowledge, data specific knowledge, proven dependencies, rejected dependencies#>",
         true,
         "ZEQ_4ft_Quant4ft"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The rows are written through the records alone. Inserting a COVZeq would add the default
        // mappings of the task kind, and the cases need exactly the mappings they list.
        auto* pRecord = new CDBZeq(CDBZeq::NewID(), "Q" + std::to_string(i), TaskType(k4ft), RootZeqGroup(), nullptr);
        pRecord->m_strSourceText = cases[i].pszSource;
        ASSERT_TRUE(pRecord->DBInsert()) << m_reports.Log();
        for (const MapDef& def : cases[i].maps) {
            auto* pMap = new CDBZeqMap(CDBZeqMap::NewID(), pRecord, FindZeqMapType(def.nMapType));
            pMap->m_pTarget = def.pszGroup != nullptr ? Group(def.pszGroup)->GetRecord() : nullptr;
            pMap->m_bUseTextForMapping = def.pszAlias != nullptr;
            pMap->m_strTextAlias = def.pszAlias != nullptr ? def.pszAlias : "-";
            pMap->m_pFTQuantifierType = def.nQuantifierType != 0
                                            ? FindDBFTQuantifierTypeInDatabase(def.nQuantifierType, g_pCurrentMetabase)
                                            : nullptr;
            ASSERT_TRUE(pMap->DBInsert()) << m_reports.Log();
        }
    }
    ASSERT_TRUE(Reload()) << m_reports.Log();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].pszSource);
        COVZeq& zeq = *FindZeq("Q" + std::to_string(i));
        // UpdateTexts returns false when a tag could not be resolved; the mapped text then holds
        // the error message, while the short name is still built.
        EXPECT_EQ(zeq.UpdateTexts(), cases[i].bResolved);
        EXPECT_EQ(zeq.GetRecord()->m_strMappedText, cases[i].pszMapped);
        EXPECT_EQ(zeq.GetRecord()->m_strShortName, cases[i].pszShortName);
    }
    // Q10 was stored in the order 6, 3, 6, yet the condition comes first after loading. The names
    // follow the position in the case table, so a case added before these two shifts Q10 and Q11.
    EXPECT_EQ(Describe(FindZeq("Q10")->GetMaps()), "3Income 6- 6-") << "by the order of the map types";

    const COVZeqMap& filter = *FindZeq("Q11")->GetMaps().GetAt(0);
    EXPECT_EQ(filter.GetText(false, true, true), "BK, DS, proven, rej.");
    // The case left all four flags at their defaults, and the loaded filter named all four kinds,
    // so they start out set. Clearing them through member pointers changes only the record in
    // memory.
    for (bool CDBZeqMap::*flag : {&CDBZeqMap::m_bFilterScopeBackground, &CDBZeqMap::m_bFilterScopeDataSpecific,
                                  &CDBZeqMap::m_bFilterValidityProven, &CDBZeqMap::m_bFilterValidityRejected}) {
        filter.GetRecord()->*flag = false;
    }
    EXPECT_EQ(filter.GetText(false, true, false), "no filter");
}

// New questions and patterns get a mapping of each role of their task kind, a pattern a grid line of each
// attribute group; their texts are generated and stored, and all of it comes back from the store.
TEST_P(OVZeqTest, NewQuestionsAndPatternsGetTheRolesOfTheirTaskKind) {
    // Unmapped roles leave their tags in place, so the stored mapped text equals the source.
    COVZeq* p4ft = NewZeq("Plain", k4ft, "<#Antecedent#> => <#Succedent#>");
    EXPECT_EQ(Describe(p4ft->GetMaps()), "1- 2- 6-");
    EXPECT_EQ(StoredText("ShortName", p4ft->GetID()), "ZEQ_4ft_Quant4ft");
    EXPECT_EQ(StoredText("MappedText", p4ft->GetID()), "<#Antecedent#> => <#Succedent#>");
    COVZeq* pRI4vi = NewZeq("Sets", kRI4vi, "");
    EXPECT_EQ(Describe(pRI4vi->GetMaps()), "1- 2- 4- 5- 6-");
    EXPECT_EQ(StoredText("ShortName", pRI4vi->GetID()), "ZEQ_RI4vi_QuantRI4vi");

    // Unlike a question of the same task kind, a pattern also gets a condition mapping (type 3).
    // That is why its Condition tag resolves here, where a question with no such mapping would
    // give an error.
    COVZeqPattern* pPattern = NewPattern("Pattern", k4ft, "<#Condition#>");
    EXPECT_EQ(Describe(pPattern->GetMaps()), "1- 2- 3- 6-");
    EXPECT_EQ(Orders(pPattern->GetGridRows()), "0 1 2");
    EXPECT_EQ(Orders(pPattern->GetGridCols()), "0 1 2");
    EXPECT_EQ(pPattern->GetRecord()->m_strMappedText, "<#Condition#>");
    EXPECT_EQ(Describe(NewPattern("Sets", kRI4vi, "")->GetMaps()), "1- 2- 3- 4- 5- 6-");

    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Describe(FindZeq("Sets")->GetMaps()), "1- 2- 4- 5- 6-");
    auto& patterns = g_OVMetabase.GetZeqPatterns();
    ASSERT_EQ(patterns.GetSize(), 2);
    COVZeqPattern& loaded = *static_cast<COVZeqPattern*>(patterns.FindName("Pattern"));
    EXPECT_EQ(Describe(loaded.GetMaps()), "1- 2- 3- 6-");
    EXPECT_EQ(Orders(loaded.GetGridRows()), "0 1 2");
    // The first column belongs to Age, not to the root group.
    EXPECT_EQ(loaded.GetGridCols().GetAt(0)->GetAttributeGroup(), Group("Age"));
    EXPECT_EQ(loaded.GetGroup(), g_OVMetabase.GetZeqPatternGroups().GetRootGroup());
    EXPECT_EQ(loaded.GetGroup()->GetMembers().GetSize(), 2);
}

// A question made for a grid cell maps the pattern's unmapped antecedent and succedent to the cell's groups; it
// stays in the cell across a reload and a clone. Deleting the cell takes the questions out of it for good, and
// deleting a question or a pattern takes its rows with it.
TEST_P(OVZeqTest, QuestionsOfAGridCell) {
    COVZeqPattern* pPattern = NewPattern("Influence", k4ft, "Does <#Antecedent#> move <#Succedent#>?");
    auto* pCell = new COVZeqPatternGridItem(
        pPattern, new CDBZeqPatternGridItem(CDBZeqPatternGridItem::NewID(), pPattern->GetRecord(),
                                            Group("Age")->GetRecord(), Group("Income")->GetRecord()));
    ASSERT_TRUE(pCell->Insert()) << m_reports.Log();
    // The mappings come from the pattern, hence the type 3 entry that a plain 4ft question lacks.
    // The row group Age fills the antecedent and the column group Income the succedent.
    COVZeq* pZeq = NewZeq("Age and income", k4ft, "", pCell);
    EXPECT_EQ(Describe(pZeq->GetMaps()), "1Age 2Income 3- 6-");
    EXPECT_EQ(StoredText("MappedText", pZeq->GetID()), "Does <#Age#> move <#Income#>?");

    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVZeqPattern& pattern = *static_cast<COVZeqPattern*>(g_OVMetabase.GetZeqPatterns().GetAt(0));
    COVZeqPatternGridItem& cell = *pattern.GetGridItems().GetAt(0);
    COVZeq& zeq = *FindZeq("Age and income");
    EXPECT_EQ(zeq.GetGridItem(), &cell);
    EXPECT_EQ(cell.GetRowGroup(), Group("Age"));
    ASSERT_NE(zeq.Clone(), nullptr) << m_reports.Log();
    // The clone joins the same cell and is listed after its source.
    ASSERT_EQ(cell.GetQuestions().GetSize(), 2);
    EXPECT_EQ(Describe(cell.GetQuestions().GetAt(1)->GetMaps()), "1Age 2Income 3- 6-");

    COVZeqPattern* pCopy = pattern.Clone();
    ASSERT_NE(pCopy, nullptr) << m_reports.Log();
    EXPECT_EQ(Describe(pCopy->GetMaps()), "1- 2- 3- 6-");
    EXPECT_EQ(Orders(pCopy->GetGridRows()), "0 1 2");
    EXPECT_EQ(Orders(pCopy->GetGridCols()), "0 1 2");
    EXPECT_EQ(pCopy->GetGridItems().GetSize(), 0) << "the cells stay with the source";

    // Delete removes the pattern from the store and the object is freed separately, so neither
    // pattern nor cell may be used from here on. The question outlives them, and its link to the
    // cell must already be null before the reload.
    ASSERT_TRUE(pattern.Delete()) << m_reports.Log();
    delete &pattern;
    EXPECT_EQ(zeq.GetGridItem(), nullptr);
    ASSERT_TRUE(Reload()) << m_reports.Log() << "no question names the deleted cell";
    EXPECT_EQ(g_OVMetabase.GetZeqs().GetSize(), 2);
    EXPECT_EQ(FindZeq("Age and income")->GetGridItem(), nullptr);
    // Each pattern had three row lines, so three remaining means that those of the deleted pattern
    // went with it.
    EXPECT_EQ(Count(GetMainMetabase(), "tqZeqPatternGridRow"), 3) << "the copy's";

    // Counting down keeps the indices still to be visited valid as questions leave the list.
    for (int i = g_OVMetabase.GetZeqs().GetSize() - 1; i >= 0; --i) {
        COVZeq* pQuestion = g_OVMetabase.GetZeqs().GetAt(i);
        ASSERT_TRUE(pQuestion->Delete()) << m_reports.Log();
        delete pQuestion;
    }
    EXPECT_EQ(Count(GetMainMetabase(), "tqZeq"), 0);
    EXPECT_EQ(Count(GetMainMetabase(), "tqZeqMap"), 0);
}

// Groups of questions form a tree under the built-in root; a group keeps its members from being lost.
TEST_P(OVZeqTest, GroupsFileTheirQuestions) {
    CDBZeqGroup* pRecord = GetMainMetabase().GetTable<CSortDBZeqGroupArray>()->NewRecord();
    pRecord->SetID(CDBZeqGroup::NewID());
    pRecord->m_strName = "Finance";
    // The parent is stored as an ID, not as a pointer; the link to the root object is checked
    // after the reload.
    pRecord->m_nParentGroupID = static_cast<std::int32_t>(RootZeqGroup()->GetID());
    auto* pFinance = new COVZeqGroup(pRecord);
    ASSERT_TRUE(pFinance->Insert()) << m_reports.Log();
    auto* pZeqRecord = new CDBZeq(CDBZeq::NewID(), "Earnings", TaskType(k4ft), pRecord, nullptr);
    ASSERT_TRUE((new COVZeq(pZeqRecord))->Insert()) << m_reports.Log();

    ASSERT_TRUE(Reload()) << m_reports.Log();
    CSortOVZeqGroupNameArray& groups = g_OVMetabase.GetZeqGroups();
    COVZeqGroup& finance = *static_cast<COVZeqGroup*>(groups.FindName("Finance"));
    EXPECT_EQ(finance.GetParent(), groups.GetRootGroup());
    EXPECT_EQ(groups.GetRootGroup()->GetChildGroups().GetAt(0), &finance);
    ASSERT_EQ(finance.GetMembers().GetSize(), 1);
    EXPECT_EQ(FindZeq("Earnings")->GetGroup(), &finance);
    // The refusal must also reach the user, so the message box text is checked along with the
    // result.
    EXPECT_FALSE(finance.CanDelete(true));
    EXPECT_THAT(m_reports.Boxes(), Contains(HasSubstr("Group of ZEQ cannot be deleted because it is not empty!")));
}

// TEST_P only defines the tests; they run once the suite is instantiated with parameters.
OV_METABASE_STORES(OVZeqTest);

} // namespace
