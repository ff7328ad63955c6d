/*
 * Binds each wrapper to a CDBWintab record and gives g_OVMetabase's wintab list as its root array.
 */
#include "model/OVWintab.h"

#include "model/OVMetabase.h"
#include "persist/data/DBWintab.h"

COVWintab::COVWintab(CDBWintab* pRecord) : COVRootMember(pRecord) {}

CDBWintab* COVWintab::GetRecord() const {
    // The cast holds because the constructor accepts only a CDBWintab.
    return static_cast<CDBWintab*>(GetDBObject());
}

CSortObArray& COVWintab::RootArray() const {
    return g_OVMetabase.GetWintabs();
}
