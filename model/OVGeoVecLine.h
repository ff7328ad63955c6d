#pragma once

// The geographic objects of a map file: each placemark's points or polygon rings with the placemark's name, as a
// geographic column reads them from a KML file. A map file comes from elsewhere, so the reader refuses a file
// that is too large, not well formed, nested too deep or that declares entities, each with its message.

#include "base/ExtObArray.h"
#include "base/Geometry.h"
#include "base/Object.h"
#include "base/TypedObArray.h"

#include <cstdint>
#include <string>
#include <vector>

class CExtStringArray;
class CXMLUzel;

class COVGeoVecLine : public CObject {
public:
    COVGeoVecLine(long nID, std::vector<_SPoint2D> points, std::string strName);

    long GetID() const { return m_nID; }
    const std::string& GetName() const { return m_strName; }
    const std::vector<_SPoint2D>& GetPoints() const { return m_points; }
    std::vector<_SPoint2D>& GetPoints() { return m_points; }
    // Whether the point lies inside the ring of the points (closed from the last point back to the first), by
    // the even-odd rule.
    bool ContainsPoint(const _SPoint2D& point) const;

    // One more than the highest identifier ever made in the program.
    static long GetNextID();

private:
    long m_nID;
    std::vector<_SPoint2D> m_points;
    std::string m_strName;
};

class COVGeoVecLineArray : public CTypedObArray<COVGeoVecLine, CExtObArray> {
public:
    // The largest map file read.
    static constexpr std::uint64_t kMaxFileBytes = 64ull << 20;

    // Replaces the objects by those of the file: with bPoints the placemarks' points, with bPolygons their
    // polygons' outer rings (a placemark that gave a polygon gives no point). False, reported, when the file
    // cannot be read, is too large or is no map document.
    bool LoadKML(const std::string& strPath, bool bPoints, bool bPolygons);
    // The same from the lines of a document; strError is the reason of a false answer, empty when the document
    // was read but holds no "kml/Document".
    bool ParseKML(const CExtStringArray& lines, bool bPoints, bool bPolygons, std::string& strError);
    // Appends an object of the node's coordinates ("x,y[,z]" tuples separated by blanks; a field that is no
    // number is 0) when there is at least one point. False when there is no node.
    bool ParseCoordinates(const CXMLUzel* pNode, long& nNextID, const std::string& strName);
};
