#pragma once

#include "persist/DBMetabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBValue.h"

#include <gtest/gtest.h>

#include <string>

// Rows of categories and their values in the current metabase, stored by the caller unless said otherwise.

// A value of the subtype, not stored yet: it has no identifier until it is.
inline CDBValue* NewValue(long nSubType) {
    auto* pValue = new CDBValue(FindDBValueSubTypeInDatabase(nSubType, g_pCurrentMetabase));
    EXPECT_EQ(pValue->m_nID, -1);
    return pValue;
}

// A category of the attribute, stored at once.
inline CDBCategory* StoreCategory(CDBAttribute* pAttribute, const std::string& name, long nSubType, long nOrd) {
    auto* pCategory = new CDBCategory(CDBCategory::NewID(), pAttribute,
                                      FindDBCategorySubTypeInDatabase(nSubType, g_pCurrentMetabase), name, nOrd);
    EXPECT_TRUE(pCategory->DBInsert());
    return pCategory;
}
