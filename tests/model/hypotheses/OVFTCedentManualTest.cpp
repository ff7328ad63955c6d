#include "model/hypotheses/OVFTCedentManual.h"

#include "kernel/KartaVlastnosti.h"
#include "model/OVDataTable.h"
#include "model/hypotheses/OVHypothesisFT.h"
#include "model/tasks/OVTaskFT.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBDataTable.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "tests/model/hypotheses/HypothesisStore.h"

#include <string>
#include <vector>

namespace {

// Loans of eight rows with the attributes Age {young, adult, old} and Sex {m, f}; the 4ft task Rules has the
// partial cedents A (antecedent, conjunction: Age, Sex), A2 (antecedent, disjunction: Sex, Age), S (succedent:
// Sex) and C (condition: Age). Hypothesis 1 is
//   Age(young, adult) & Sex(m) & [Sex(m) | Age(old)] => not Sex(f)
// with no condition. The category cards are given by hand from the rows below.
class OVFTCedentManualTest : public HypothesisStoreTest {
protected:
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        StoreTask("Rules", 1);
        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadInterpretation = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        SetTask(FindTask("Rules")->GetRecord());
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        pLoans->m_nRecordCount = static_cast<std::int32_t>(kRows.size());
        ASSERT_TRUE(pLoans->DBUpdate()) << m_reports.Log();
        CDBAttribute* pAge = StoreAttribute("Age", "Age", pLoans, {"young", "adult", "old"});
        CDBAttribute* pSex = StoreAttribute("Sex", "Sex", pLoans, {"m", "f"});
        CDBFTCedentSettings* pA = StoreCedent("A", 2, 1, 1);
        CDBFTCedentSettings* pA2 = StoreCedent("A2", 2, 2, 2);
        const long aAge = StoreLiteralSettings(pA, pAge, 1);
        const long aSex = StoreLiteralSettings(pA, pSex, 2);
        const long a2Sex = StoreLiteralSettings(pA2, pSex, 1);
        const long a2Age = StoreLiteralSettings(pA2, pAge, 2);
        const long sSex = StoreLiteralSettings(StoreCedent("S", 3, 1, 1), pSex, 1);
        StoreLiteralSettings(StoreCedent("C", 4, 1, 1), pAge, 1);
        StoreHypothesis(1, true, {2, 0, 0, 6});
        StoreLiteral(1, 2, aAge, false, {CategoryID("young"), CategoryID("adult")});
        StoreLiteral(1, 2, aSex, false, {CategoryID("m")});
        StoreLiteral(1, 2, a2Sex, false, {CategoryID("m")});
        StoreLiteral(1, 2, a2Age, false, {CategoryID("old")});
        StoreLiteral(1, 3, sSex, true, {CategoryID("f")});
        ASSERT_TRUE(Reload()) << m_reports.Log();
        GiveTheRowsTheirCategories();
    }

    // Age and Sex of each row ("" for none).
    inline static const std::vector<std::vector<std::string>> kRows = {
        {"young", "m"}, {"adult", "f"}, {"old", "m"}, {"young", "f"},
        {"old", "f"},   {"adult", "m"}, {"", "m"},    {"young", ""},
    };
    static void GiveTheRowsTheirCategories() {
        const char* const attributes[] = {"Age", "Sex"};
        for (int a = 0; a < 2; ++a) {
            COVAttribute& attribute = *Attribute(attributes[a]);
            for (int c = 0; c < attribute.GetCategories().GetSize(); ++c) {
                COVCategory& category = *attribute.GetCategories().GetAt(c);
                category.SetKarta(CKartaVlastnosti::Create(static_cast<int>(kRows.size()), false));
                for (std::size_t r = 0; r < kRows.size(); ++r) {
                    if (kRows[r][static_cast<std::size_t>(a)] == category.GetName()) {
                        category.AddRowToKarta(static_cast<int>(r));
                    }
                }
            }
            attribute.SetPrepared(true);
        }
    }
    static COVAttribute* Attribute(const std::string& strName) {
        return g_OVMetabase.GetAttributes().FindAttribute(strName, DataTable("Loans"));
    }
    static COVHypothesisFT& Rule() {
        return Find<COVHypothesisFT>(static_cast<COVTaskTop&>(*FindTask("Rules")), 1);
    }
    static std::vector<int> Rows(COVFTCedentBagManual& bag) {
        std::vector<int> rows;
        for (int r = 0; r < static_cast<int>(kRows.size()); ++r) {
            if (bag.Contains(r)) {
                rows.push_back(r);
            }
        }
        return rows;
    }
};

TEST_P(OVFTCedentManualTest, TheManualCedentsHoldTheRowsOfTheHypothesissOwnCedents) {
    const struct {
        HypothesisRole role;
        std::vector<int> rows;
    } cases[] = {
        // (young or adult) and m, and (m or old).
        {HypothesisRole::Antecedent, {0, 5}},
        // Not f: also the rows without a sex.
        {HypothesisRole::Succedent, {0, 2, 5, 6, 7}},
        // No condition: every row.
        {HypothesisRole::Condition, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.role));
        const CSortOVFTCedentPartOrderArray& parts = Rule().GetPartList(c.role);
        COVFTCedentBagManual bag;
        bag.SetParts(DataTable("Loans"), parts);
        EXPECT_EQ(bag.GetParts().GetSize(), parts.GetSize());
        EXPECT_EQ(Rows(bag), c.rows);
        std::vector<int> own;
        for (int r = 0; r < static_cast<int>(kRows.size()); ++r) {
            if (parts.Satisfies(r)) {
                own.push_back(r);
            }
        }
        EXPECT_EQ(own, c.rows);
        const CKartaVlastnosti* pCard = bag.GetCard();
        ASSERT_NE(pCard, nullptr);
        EXPECT_EQ(bag.GetCard(), pCard) << "the card is held, not built again";
        EXPECT_EQ(pCard->GetCount(), static_cast<int>(c.rows.size()));
    }
}

TEST_P(OVFTCedentManualTest, AChangeBelowDropsTheHeldCards) {
    COVFTCedentBagManual bag;
    bag.SetParts(DataTable("Loans"), Rule().GetPartList(HypothesisRole::Succedent));
    ASSERT_EQ(Rows(bag), (std::vector<int>{0, 2, 5, 6, 7}));
    COVFTCedentPartManual& part = *bag.GetParts().GetAt(0);
    COVFTLiteralManual& sex = *part.GetLiterals().GetAt(0);
    EXPECT_TRUE(sex.IsNegated());
    // Not (f or m): only the row without a sex.
    sex.AddCategory(Attribute("Sex")->GetCategories().GetAt(0));
    EXPECT_EQ(Rows(bag), (std::vector<int>{7}));

    // A second literal of the same attribute name is not taken; a plain one of another joins by AND.
    auto* pTwin = new COVFTLiteralManual(&part, Attribute("Sex"));
    pTwin->Insert();
    EXPECT_EQ(part.GetLiterals().GetSize(), 1);
    delete pTwin;
    auto* pAge = new COVFTLiteralManual(&part, Attribute("Age"));
    pAge->Insert();
    EXPECT_EQ(Rows(bag), (std::vector<int>{7})) << "a literal without categories stands for every row";
    pAge->AddCategory(Attribute("Age")->GetCategories().GetAt(2));
    EXPECT_TRUE(Rows(bag).empty()) << "row 7 is young, not old";

    // Rebuilt from another list, the bag forgets the old parts and their card.
    bag.SetParts(DataTable("Loans"), Rule().GetPartList(HypothesisRole::Antecedent));
    EXPECT_EQ(bag.GetParts().GetSize(), 2);
    EXPECT_EQ(Rows(bag), (std::vector<int>{0, 5}));
}

OV_METABASE_STORES(OVFTCedentManualTest);

} // namespace
