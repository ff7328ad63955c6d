#pragma once

// A column derived from a row's position and the objects of a map: two numeric columns of the table give the
// row's longitude (X) and latitude (Y), a KML file in the program's maps folder gives named points and polygons,
// and the column gives the name of the polygon the row lies in, the name of or the distance to the nearest point,
// or the number of points within a threshold. It reads row by row from the X and Y columns' row values.

#include "base/Geometry.h"
#include "model/OVDataColumn.h"
#include "model/OVGeoVecLine.h"

#include <string>

// The rows of "tsGeoColumnSubType" and "tsGeoDistanceType".
namespace GeoColumnKind {
constexpr long NotSet = 1;
constexpr long InPolygonName = 2;
constexpr long PointName = 3;
constexpr long PointDistance = 4;
constexpr long PointCount = 5;
} // namespace GeoColumnKind
namespace GeoDistanceKind {
constexpr long NotSet = 1;
constexpr long Euclidean = 2;
constexpr long Cylindrical = 3;
constexpr long Haversine = 4;
} // namespace GeoDistanceKind

// The distance of the kind between two points: Euclidean in coordinate units; cylindrical in kilometres from
// degrees (the sum of the east-west and north-south parts); haversine in kilometres from radians.
double GeoDistance(long nDistanceKind, const _SPoint2D& p, const _SPoint2D& q);

class COVDataColumnGeo : public COVDataColumn {
public:
    // A new text column of the polygon names with cylindrical distances over the X and Y columns.
    COVDataColumnGeo(COVDataTable* pDataTable, const std::string& strName, COVDataColumn* pX, COVDataColumn* pY);
    COVDataColumnGeo(COVDataTable* pDataTable, CDBDataColumn* pRecord);

    bool Insert() override;
    bool Delete() override;
    void ResolveReferences() override;
    bool IsDerived() const override { return true; }
    bool IsGeo() const override { return true; }
    // "%s to [%s;%s] from %s": the kind, the X and Y columns' names ("?" for a missing one), the map's file name.
    std::string GetDefinition() const override;
    bool CheckInDatabase(COVValidator& validator) override;

    // Nothing when all six are as they are (the path without regard to case). Otherwise the column takes them
    // (its value type following the kind) and is no longer ready until its statistics are computed again, which
    // happens at once when asked.
    void SetGeoParameters(long nGeoKind, long nDistanceKind, COVDataColumn* pX, COVDataColumn* pY,
                          const std::string& strPath, double dThreshold, bool bRecompute);

    // The X and Y columns' row values, read again whenever they were dropped, and the objects of the map file,
    // once per definition. The map file is resolved under the maps folder and refused when it leaves it.
    bool PrepareSourceData() override;
    bool ReadValue(COVValue& value, int nRow) override;

    COVDataColumn* GetXColumn() const { return m_pX; }
    COVDataColumn* GetYColumn() const { return m_pY; }
    long GetGeoKind() const;
    long GetDistanceKind() const;
    const COVGeoVecLineArray& GetObjects() const { return m_objects; }

private:
    std::vector<COVDataColumn*> Sources() const;

    COVDataColumn* m_pX = nullptr;
    COVDataColumn* m_pY = nullptr;
    COVGeoVecLineArray m_objects;
};
