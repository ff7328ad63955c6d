/*
 * Stores an attribute with its groups, categories and values through the DB classes, then reloads
 * the metabase so that tests work on the loaded model. SetUp builds from the outside in: the
 * column, two nested groups, the attribute, then each category with its values or interval. After
 * that StoreIntervals adds further interval categories to the loaded attribute, and Texts turns an
 * interval array into one string to compare.
 */
#pragma once

#include "model/OVAttribute.h"
#include "model/OVCategoryKinds.h"
#include "model/OVMetabase.h"
#include "model/OVValue.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "tests/model/ModelStore.h"
#include "tests/persist/data/CategoryRows.h"

#include <string>
#include <utility>
#include <vector>

// Ages of people, an attribute Age over them filed under Demography\Age, with the categories young {18, 19}
// and adult <20;65), loaded into the model.
class AttributeModelTest : public ModelStoreTest {
protected:
    void SetUp() override {
        ModelStoreTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the steps below would run without a prepared store.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        StoreDSN("");
        g_LoadOptions.LoadSource = true;
        ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
        CDBDataColumn* pAge = StoreColumn("Age", StoreTable("People"));
        auto* pGroups = GetMainMetabase().GetTable<CSortDBAttributeGroupArray>();
        // The parent is dereferenced at once, so a group with ID 1 must already be in the loaded
        // table.
        auto* pDemography = new CDBAttributeGroup(CDBAttributeGroup::NewID(), "Demography", *pGroups->FindByID(1));
        ASSERT_TRUE(pDemography->DBInsert()) << m_reports.Log();
        auto* pAgeGroup = new CDBAttributeGroup(CDBAttributeGroup::NewID(), "Age", *pDemography);
        ASSERT_TRUE(pAgeGroup->DBInsert()) << m_reports.Log();
        auto* pAttribute = new CDBAttribute(CDBAttribute::NewID(), "Age", pAge, pAgeGroup);
        ASSERT_TRUE(pAttribute->DBInsert()) << m_reports.Log();
        CDBCategory* pYoung = StoreCategory(pAttribute, "young", COVCategory::SubTypeEnumeration, 1);
        // 19 goes in before 18, so the order of insertion differs from the numeric order.
        for (const int nAge : {19, 18}) {
            CDBValue* pValue = StoreInteger(nAge);
            ASSERT_TRUE((new CDBCategoryEnumValue(CDBCategoryEnumValue::NewID(), pYoung, pValue))->DBInsert());
        }
        CDBCategory* pAdult = StoreCategory(pAttribute, "adult", COVCategory::SubTypeInterval, 2);
        ASSERT_TRUE((new CDBInterval(CDBInterval::NewID(), pAdult, StoreInteger(20), StoreInteger(65)))->DBInsert());
        ASSERT_TRUE(Reload()) << m_reports.Log();
        // Looked up after the reload, so that the pointer belongs to the model as it was read
        // back.
        m_pAttribute = g_OVMetabase.GetAttributes().FindAttribute("Age", nullptr);
        ASSERT_NE(m_pAttribute, nullptr);
    }

    CDBValue* StoreInteger(int nValue) {
        CDBValue* pValue = NewValue(COVValue::SubTypeInteger);
        pValue->m_nValueLong = nValue;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(pValue->DBInsert()) << m_reports.Log();
        return pValue;
    }

    // A stored interval category of the attribute with one stored interval per pair of borders, each <From;To).
    COVCategoryInterval* StoreIntervals(const std::vector<std::pair<int, int>>& borders) {
        COVCategoryInterval* pCategory = COVCategoryInterval::COVCategoryIntervalNew(m_pAttribute, "cut", -1);
        // The category is inserted before the intervals that refer to it.
        EXPECT_TRUE(pCategory->Insert()) << m_reports.Log();
        for (const auto& [nFrom, nTo] : borders) {
            COVInterval* pInterval =
                COVInterval::COVIntervalNew(pCategory, new COVValueNum(nFrom), new COVValueNum(nTo));
            EXPECT_TRUE(pInterval->Insert()) << m_reports.Log();
        }
        return pCategory;
    }

    static std::string Texts(const CSortOVIntervalArray& intervals) {
        std::string strText;
        for (int i = 0; i < intervals.GetSize(); ++i) {
            // A blank goes before each text but the first: texts A and B give "A B", and an empty
            // array gives an empty string.
            strText += (i > 0 ? " " : "") + intervals.GetAt(i)->GetText();
        }
        return strText;
    }

    // Null until SetUp gets as far as the lookup.
    COVAttribute* m_pAttribute = nullptr;
};
