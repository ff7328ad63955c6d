/*
 * Ties each kind of map layer to its record and to the array of g_OVMetabase that RootArray names
 * for it.
 */
#include "model/OVGeodata.h"

#include "model/OVMetabase.h"
#include "persist/data/DBGeodata.h"

COVGeodataVector::COVGeodataVector(CDBGeodataVector* pRecord) : COVRootMember(pRecord) {}

// The constructor takes only this record type, so the downcast holds.
CDBGeodataVector* COVGeodataVector::GetRecord() const {
    return static_cast<CDBGeodataVector*>(GetDBObject());
}

CSortObArray& COVGeodataVector::RootArray() const {
    return g_OVMetabase.GetGeodataVectors();
}

COVGeodataBackground::COVGeodataBackground(CDBGeodataBackground* pRecord) : COVRootMember(pRecord) {}

CDBGeodataBackground* COVGeodataBackground::GetRecord() const {
    return static_cast<CDBGeodataBackground*>(GetDBObject());
}

// LoadModelObjects asks this before building each background; a refused row is skipped and the
// load goes on.
bool COVGeodataBackground::IsModelled(const CDBGeodataBackground& record) {
    return !record.HasIDOneOrTwo();
}

CSortObArray& COVGeodataBackground::RootArray() const {
    return g_OVMetabase.GetGeodataBackgrounds();
}
