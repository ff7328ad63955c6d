/*
 * Derives a column value from a row's X and Y values and the objects of a map file.
 * PrepareSourceData must succeed before ReadValue: it makes sure of the source row values, loads
 * the map into m_objects and brings its points to the unit the distance kind needs. ReadValue then
 * searches those objects for each row. SetGeoParameters changes the definition, keeping model
 * pointers, record references and the use counts of the sources in step.
 */
#include "model/OVDataColumnGeo.h"

#include "base/FilePaths.h"
#include "base/MessageBoxes.h"
#include "base/Numbers.h"
#include "base/Texts.h"
#include "model/OVDataTable.h"
#include "model/OVValue.h"
#include "persist/SortDBParamsMBArray.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBDataColumn.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// A record without a row for its kind thus reads as the NotSet value that the callers pass as
// default.
long RowID(const CDBObject* pRow, long nDefault) {
    return pRow != nullptr ? pRow->GetID() : nDefault;
}

std::string RowName(const CDBObject* pRow) {
    return pRow != nullptr ? pRow->GetName() : std::string();
}

// The polygon and point name kinds, and an unset kind, are text.
long ValueTypeOfKind(long nGeoKind) {
    switch (nGeoKind) {
    case GeoColumnKind::PointDistance:
        return ValueSubType::Float;
    case GeoColumnKind::PointCount:
        return ValueSubType::Integer;
    default:
        return ValueSubType::String;
    }
}

// The map file of the stored path, resolved under the maps folder; empty when the path leaves the folder (an
// absolute path elsewhere, a way up with "..", a link out of it).
std::string ResolveMapFile(const std::string& strStored) {
    namespace fs = std::filesystem;
    const std::string strFolder = GetGeodataMapsBasePath();
    std::error_code error;
    // Both paths are made absolute and canonical in the same way, with links and ".." resolved
    // where the path exists, because the comparison below works on their components.
    fs::path folder = fs::weakly_canonical(fs::absolute(strFolder, error), error);
    const fs::path file = fs::weakly_canonical(fs::absolute(MakeFullPath(strStored, strFolder), error), error);
    if (error) {
        return {};
    }
    // A folder that does not exist keeps its trailing separator, an empty last component that no file path has.
    if (folder.filename().empty()) {
        folder = folder.parent_path();
    }
    // Comparing whole components, not characters, tells a folder "maps" from a neighbour "maps2".
    // The file is accepted only if the folder's components are all matched and at least one more
    // follows, so the folder itself is refused.
    const auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return folderEnd == folder.end() && fileAt != file.end() ? file.string() : std::string();
}

} // namespace

double GeoDistance(long nDistanceKind, const _SPoint2D& p, const _SPoint2D& q) {
    switch (nDistanceKind) {
    case GeoDistanceKind::Cylindrical:
        // A degree of longitude shrinks with the cosine of the latitude, taken here at the mean of
        // both points. From (14, 50) to (15, 50) the distance is about 0.643 * 1 * 111.32 = 71.6
        // km, with nothing added for latitude.
        return std::fabs(std::cos((p.y + q.y) * 0.5 * kDegree) * (p.x - q.x)) * 111.32 + std::fabs(p.y - q.y) * 110.574;
    case GeoDistanceKind::Haversine: {
        const double dLatitude = (q.y - p.y) * 0.5;
        const double dLongitude = (q.x - p.x) * 0.5;
        const double a = dLatitude * dLatitude + std::cos(p.y) * std::cos(q.y) * dLongitude * dLongitude;
        // The limit of 1 keeps the argument within the domain of asin; a larger value of a would
        // give NaN, which no later comparison would accept as nearer.
        return std::asin(std::sqrt(std::min(a, 1.0))) * 12756.274;
    }
    default:
        // Euclidean and an unset distance kind both end here.
        return std::hypot(q.x - p.x, q.y - p.y);
    }
}

COVDataColumnGeo::COVDataColumnGeo(COVDataTable* pDataTable, const std::string& strName, COVDataColumn* pX,
                                   COVDataColumn* pY)
    : COVDataColumn(pDataTable, strName, KindGeo, ValueSubType::String, nullptr, DatePartNotSet), m_pX(pX), m_pY(pY) {
    // The record keeps each axis twice, as a pointer and as an ID with -1 for none, and
    // SetGeoParameters must keep both in step with m_pX and m_pY. The uses of the sources are not
    // counted yet; Insert does that.
    CDBDataColumn* pRecord = GetRecord();
    pRecord->m_pGeoColumnSubType = FindDBGeoColumnSubType(GeoColumnKind::InPolygonName);
    pRecord->m_pGeoDistanceType = FindDBGeoDistanceType(GeoDistanceKind::Cylindrical);
    pRecord->m_pGeoXAttribute = pX != nullptr ? pX->GetRecord() : nullptr;
    pRecord->m_nGeoXAttributeID = pX != nullptr ? pX->GetID() : -1;
    pRecord->m_pGeoYAttribute = pY != nullptr ? pY->GetRecord() : nullptr;
    pRecord->m_nGeoYAttributeID = pY != nullptr ? pY->GetID() : -1;
}

// m_pX and m_pY stay null until ResolveReferences has run; until then PrepareSourceData and
// ReadValue return false.
COVDataColumnGeo::COVDataColumnGeo(COVDataTable* pDataTable, CDBDataColumn* pRecord)
    : COVDataColumn(pDataTable, pRecord) {}

// Missing axes are left out, so the list may be empty; a column that serves as both X and Y
// appears twice.
std::vector<COVDataColumn*> COVDataColumnGeo::Sources() const {
    std::vector<COVDataColumn*> sources;
    for (COVDataColumn* pSource : {m_pX, m_pY}) {
        if (pSource != nullptr) {
            sources.push_back(pSource);
        }
    }
    return sources;
}

bool COVDataColumnGeo::Insert() {
    if (!COVDataColumn::Insert()) {
        return false;
    }
    // Counted only once the column is stored, so a failed insert leaves the sources' counts
    // unchanged.
    CountSourceUses(Sources(), true);
    return true;
}

bool COVDataColumnGeo::Delete() {
    // The list is taken before the base class deletes the column, so the counts to give back do
    // not depend on what is left afterwards. A failed deletion leaves them as they are.
    const std::vector<COVDataColumn*> sources = Sources();
    if (!COVDataColumn::Delete()) {
        return false;
    }
    CountSourceUses(sources, false);
    return true;
}

void COVDataColumnGeo::ResolveReferences() {
    // Only the base's references and the two axis pointers are restored here from the record; use
    // counts are not touched.
    COVDataColumn::ResolveReferences();
    m_pX = m_pDataTable->FindColumnByRecord(GetRecord()->m_pGeoXAttribute);
    m_pY = m_pDataTable->FindColumnByRecord(GetRecord()->m_pGeoYAttribute);
}

long COVDataColumnGeo::GetGeoKind() const {
    return RowID(GetRecord()->m_pGeoColumnSubType, GeoColumnKind::NotSet);
}

long COVDataColumnGeo::GetDistanceKind() const {
    return RowID(GetRecord()->m_pGeoDistanceType, GeoDistanceKind::NotSet);
}

std::string COVDataColumnGeo::GetDefinition() const {
    const CDBDataColumn* pRecord = GetRecord();
    return RowName(pRecord->m_pGeoColumnSubType) + " to [" + (m_pX != nullptr ? m_pX->GetName() : "?") + ";" +
           (m_pY != nullptr ? m_pY->GetName() : "?") + "] from " + ExtractFileName(pRecord->m_strGeoPathName);
}

bool COVDataColumnGeo::CheckInDatabase(COVValidator& validator) {
    return CheckOnlineInDatabase(validator, "GeoDistance");
}

void COVDataColumnGeo::SetGeoParameters(long nGeoKind, long nDistanceKind, COVDataColumn* pX, COVDataColumn* pY,
                                        const std::string& strPath, double dThreshold, bool bRecompute) {
    CDBDataColumn* pRecord = GetRecord();
    if (nGeoKind == GetGeoKind() && nDistanceKind == GetDistanceKind() && pX == m_pX && pY == m_pY &&
        CompareNoCase(strPath, pRecord->m_strGeoPathName) == 0 &&
        IsEqualDouble(dThreshold, pRecord->m_dGeoThresholdValue)) {
        return;
    }
    if (nGeoKind != GetGeoKind()) {
        pRecord->m_pGeoColumnSubType = FindDBGeoColumnSubType(nGeoKind);
        AddChangeParam("GeoColumnSubType", RowName(pRecord->m_pGeoColumnSubType));
    }
    if (nDistanceKind != GetDistanceKind()) {
        pRecord->m_pGeoDistanceType = FindDBGeoDistanceType(nDistanceKind);
        AddChangeParam("GeoDistanceType", RowName(pRecord->m_pGeoDistanceType));
    }
    SetValueSubType(ValueTypeOfKind(nGeoKind));
    // Each entry binds references to the model pointer, the record pointer and the record ID of
    // one axis, so the loop below updates the members themselves. Leaving one out would make the
    // model and the record name different columns.
    const struct {
        COVDataColumn* pNew;
        COVDataColumn*& pOld;
        CDBDataColumn*& pRecordRef;
        std::int32_t& nRecordID;
        const char* pszChange;
    } axes[] = {
        {pX, m_pX, pRecord->m_pGeoXAttribute, pRecord->m_nGeoXAttributeID, "GeoXDataColumn"},
        {pY, m_pY, pRecord->m_pGeoYAttribute, pRecord->m_nGeoYAttributeID, "GeoYDataColumn"},
    };
    for (const auto& axis : axes) {
        if (axis.pNew == axis.pOld) {
            continue;
        }
        // The old source gives up a use and the new one gains it. Swapping X and Y between columns
        // A and B takes one from A and adds one to B, then does the reverse, so both counts end
        // where they began.
        if (axis.pOld != nullptr) {
            CountSourceUses({axis.pOld}, false);
        }
        if (axis.pNew != nullptr) {
            CountSourceUses({axis.pNew}, true);
        }
        axis.pOld = axis.pNew;
        axis.pRecordRef = axis.pNew != nullptr ? axis.pNew->GetRecord() : nullptr;
        axis.nRecordID = axis.pNew != nullptr ? axis.pNew->GetID() : -1;
        AddChangeParam(axis.pszChange, axis.pNew != nullptr ? axis.pNew->GetName() : "-");
    }
    if (CompareNoCase(strPath, pRecord->m_strGeoPathName) != 0) {
        pRecord->m_strGeoPathName = strPath;
        AddChangeParam("GeoPathName", strPath);
    }
    if (!IsEqualDouble(dThreshold, pRecord->m_dGeoThresholdValue)) {
        pRecord->m_dGeoThresholdValue = dThreshold;
        AddChangeParamDouble("GeoThresholdValue", dThreshold);
    }
    // This comes after all parameters are set, because a recomputation started here must see the
    // complete new definition; Ready is recorded afterwards to show the result.
    DefinitionChanged(bRecompute);
    AddChangeParamInt("Ready", IsReady() ? 1 : 0);
}

bool COVDataColumnGeo::PrepareSourceData() {
    // The sources drop their row values whenever their statistics are computed again, as a table's init does in
    // the order of the names, perhaps after this column's: they are made sure of at every read, the map once.
    if (m_pX == nullptr || m_pY == nullptr || !EnsureSourceValueLists(Sources())) {
        return false;
    }
    if (m_bPrepared) {
        return true;
    }
    const std::string& strStored = GetRecord()->m_strGeoPathName;
    const std::string strFile = ResolveMapFile(strStored);
    if (strFile.empty()) {
        ReportErrorMessage("The map file '" + strStored + "' of the column '" + GetName() +
                           "' lies outside the maps folder '" + GetGeodataMapsBasePath() + "'");
        return false;
    }
    if (std::error_code error; !std::filesystem::exists(strFile, error)) {
        ReportErrorMessage("The map file '" + strFile + "' of the column '" + GetName() + "' is missing");
        return false;
    }
    const long nKind = GetGeoKind();
    const bool bPolygons = nKind == GeoColumnKind::InPolygonName;
    // Exactly one of the two flags is true: polygons for the polygon name kind, points for all
    // others, including an unset kind.
    if (!m_objects.LoadKML(strFile, !bPolygons, bPolygons)) {
        return false;
    }
    // An empty map is an error here; otherwise rows would quietly get NULL or a count of 0.
    if (m_objects.GetSize() == 0) {
        ReportErrorMessage("COVDataColumnGeo::PrepareSourceData - no geo objects defined! (" + GetName() + ", " +
                           strFile + ")");
        return false;
    }
    // The haversine distance needs radians. The points are converted in place, so this must happen
    // once per load, which m_bPrepared ensures; a second pass would scale them again. ReadValue
    // converts the row's position likewise, so polygon tests also compare equal units.
    if (GetDistanceKind() == GeoDistanceKind::Haversine) {
        for (int i = 0; i < m_objects.GetSize(); ++i) {
            for (_SPoint2D& point : m_objects[i]->GetPoints()) {
                point = {point.x * kDegree, point.y * kDegree};
            }
        }
    }
    // Set only at the end, so that after any failure above the next call tries the map again.
    m_bPrepared = true;
    return true;
}

// Returns false only when a source column is missing. A row without a position is a successful
// read of NULL.
bool COVDataColumnGeo::ReadValue(COVValue& value, int nRow) {
    if (m_pX == nullptr || m_pY == nullptr) {
        return false;
    }
    const CDoubleArray& xs = m_pX->GetRowValues();
    const CDoubleArray& ys = m_pY->GetRowValues();
    // Row values exist for every row of a table of at most 250000 rows; a row beyond them has no position.
    if (nRow < 0 || nRow >= xs.GetSize() || nRow >= ys.GetSize() || IsNaNDouble(xs[nRow]) || IsNaNDouble(ys[nRow])) {
        value.SetNull(true);
        return true;
    }
    const long nKind = GetGeoKind();
    // A kind outside the four known ones leaves the value as the caller passed it.
    if (nKind < GeoColumnKind::InPolygonName || nKind > GeoColumnKind::PointCount) {
        return true;
    }
    const long nDistanceKind = GetDistanceKind();
    _SPoint2D point{xs[nRow], ys[nRow]};
    if (nDistanceKind == GeoDistanceKind::Haversine) {
        point = {point.x * kDegree, point.y * kDegree};
    }
    if (nKind == GeoColumnKind::InPolygonName) {
        // Where polygons overlap, the first one in the order of m_objects gives the name.
        for (int i = 0; i < m_objects.GetSize(); ++i) {
            if (m_objects[i]->ContainsPoint(point)) {
                value.SetFromText(m_objects[i]->GetName());
                value.SetNull(false);
                return true;
            }
        }
        value.SetNull(true);
        return true;
    }
    const double dThreshold = GetRecord()->m_dGeoThresholdValue;
    long nCount = 0;
    const COVGeoVecLine* pNearest = nullptr;
    double dNearest = 0;
    for (int i = 0; i < m_objects.GetSize(); ++i) {
        for (const _SPoint2D& objectPoint : m_objects[i]->GetPoints()) {
            const double d = GeoDistance(nDistanceKind, point, objectPoint);
            // The threshold is in the unit of the distance kind and is itself excluded: with 5,
            // points at 3, 5 and 7 count as 1. An object with several points can count more than
            // once.
            nCount += d < dThreshold ? 1 : 0;
            // The first nearest point in reading order wins.
            if (pNearest == nullptr || d < dNearest) {
                pNearest = m_objects[i];
                dNearest = d;
            }
        }
    }
    // The count is handled before the test for a nearest point, because no point within the
    // threshold is a real value, 0, and not NULL.
    if (nKind == GeoColumnKind::PointCount) {
        value.SetDouble(static_cast<double>(nCount));
    } else if (pNearest == nullptr) {
        value.SetNull(true);
    } else if (nKind == GeoColumnKind::PointName) {
        value.SetFromText(pNearest->GetName());
        value.SetNull(false);
    } else {
        value.SetDouble(dNearest);
    }
    return true;
}
