/*
 * Reads map outlines from KML text into an array of named point lists and tests whether a point
 * lies inside such an outline. LoadKML checks and reads the file, then passes its lines to
 * ParseKML, which empties the array, walks the placemarks and has ParseCoordinates turn each
 * coordinate text into one line object. Constructing a line also raises a file-wide counter, from
 * which GetNextID answers.
 */
#include "model/OVGeoVecLine.h"

#include "base/AppLog.h"
#include "base/DateTime.h"
#include "base/MessageBoxes.h"
#include "base/StringArrays.h"
#include "base/TextFiles.h"
#include "base/Texts.h"
#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

long g_nNextGeoVecLineID = 1;

// A coordinate field; 0 when it does not begin with a number.
double CoordinateOf(std::string_view field) {
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is dropped first.
    // Text after the number is ignored: "+12.5abc" gives 12.5.
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
    }
    double value = 0;
    if (std::from_chars(field.data(), field.data() + field.size(), value).ec != std::errc()) {
        return 0;
    }
    return value;
}

// The nodes of that name among the node's children, in document order.
std::vector<const CXMLUzel*> ChildrenNamed(const CXMLUzel& node, std::string_view name) {
    std::vector<const CXMLUzel*> found;
    const CSortXMLUzelNameArray& children = node.GetChildren();
    // The children are sorted by name without regard to case, so equal names form one run:
    // LowerBound finds its start and the first different name ends it.
    for (int i = children.LowerBound(name); i < children.GetSize(); ++i) {
        const CXMLUzel* pChild = children.GetUzel(i);
        if (CompareNoCase(pChild->GetName(), name) != 0) {
            break;
        }
        found.push_back(pChild);
    }
    return found;
}

// The first of the node's children in the children's order; null when it has none.
const CXMLUzel* FirstChild(const CXMLUzel* pNode) {
    return pNode != nullptr && pNode->GetChildren().GetSize() > 0 ? pNode->GetChildren().GetUzel(0) : nullptr;
}

} // namespace

COVGeoVecLine::COVGeoVecLine(long nID, std::vector<_SPoint2D> points, std::string strName)
    : m_nID(nID), m_points(std::move(points)), m_strName(std::move(strName)) {
    // The counter only rises: with 1 stored, a line with ID 5 makes it 6, and a later line with ID
    // 3 leaves it at 6.
    g_nNextGeoVecLineID = std::max(g_nNextGeoVecLineID, nID + 1);
}

// Reserves nothing: repeated calls give the same number until a line with that ID or a higher one
// is constructed.
long COVGeoVecLine::GetNextID() {
    return g_nNextGeoVecLineID;
}

bool COVGeoVecLine::ContainsPoint(const _SPoint2D& point) const {
    const std::size_t nCount = m_points.size();
    if (nCount == 0) {
        return false;
    }
    bool bInside = false;
    // The edge from the last point back to the first closes the ring; a ring that repeats its first point gets a
    // zero-length edge from it, which crosses nothing.
    for (std::size_t i = 0, j = nCount - 1; i < nCount; j = i++) {
        const _SPoint2D& a = m_points[i];
        const _SPoint2D& b = m_points[j];
        // Each edge crossed to the right of the point flips the answer. In the square (0,0),
        // (4,0), (4,4), (0,4), the point (1,2) has one crossing, at x = 4, and is inside; (5,2)
        // has none. Comparing both ends with the same "<" counts a shared corner consistently and
        // skips horizontal edges, which keeps the divisor from being zero.
        if ((point.y < a.y) != (point.y < b.y) && a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y) > point.x) {
            bInside = !bInside;
        }
    }
    return bInside;
}

bool COVGeoVecLineArray::LoadKML(const std::string& strPath, bool bPoints, bool bPolygons) {
    SDateTime lastWrite;
    std::uint64_t nSize = 0;
    CExtStringArray lines;
    // A failure here or at the size limit leaves the array's earlier lines in place; once ParseKML
    // starts, they are gone.
    if (!GetFileInfo(strPath, lastWrite, nSize) || !LoadTextFile(strPath, lines)) {
        ReportErrorMessage("Error loading file '" + strPath + "'");
        return false;
    }
    if (nSize > kMaxFileBytes) {
        ReportErrorMessage("The map file '" + strPath + "' is too large (" + std::to_string(nSize) +
                           " bytes, at most " + std::to_string(kMaxFileBytes) + ")");
        return false;
    }
    std::string strError;
    if (!ParseKML(lines, bPoints, bPolygons, strError)) {
        if (!strError.empty()) {
            WriteAppLog(strError + " (" + strPath + ")");
        }
        return false;
    }
    return true;
}

bool COVGeoVecLineArray::ParseKML(const CExtStringArray& lines, bool bPoints, bool bPolygons, std::string& strError) {
    DeleteAll();
    strError.clear();
    CXMLSimpleParser parser;
    parser.CreateRootUzel();
    if (!parser.ParseLines(lines)) {
        // The reader fails without a message of its own only at a declaration, which could define entities.
        strError = !parser.GetLastError().empty()
                       ? parser.GetLastError()
                       : "The map file holds a declaration (DOCTYPE or ENTITY), which map files may not hold";
        return false;
    }
    const CXMLUzel* pDocument = parser.FindUzel("kml/Document");
    if (pDocument == nullptr) {
        // The error text stays empty here, so LoadKML returns false without writing to the log.
        return false;
    }
    const CXMLUzel* pFolder = pDocument->GetChild("Folder");
    // Numbering restarts at 1 with each parse, so IDs are unique within one array, not across
    // several.
    long nNextID = 1;
    for (const CXMLUzel* pPlacemark : ChildrenNamed(pFolder != nullptr ? *pFolder : *pDocument, "Placemark")) {
        const std::string strName = pPlacemark->GetChildText("name");
        const CXMLUzel* pGeometry = pPlacemark->GetChild("Geometry");
        if (pGeometry == nullptr) {
            pGeometry = pPlacemark->GetChild("MultiGeometry");
        }
        if (pGeometry == nullptr) {
            pGeometry = pPlacemark;
        }
        // Remembers the size so that a placemark's point is used only when its polygons added no
        // line.
        const int nBefore = GetSize();
        if (bPolygons) {
            std::vector<const CXMLUzel*> polygons = ChildrenNamed(*pGeometry, "Polygon");
            if (polygons.empty()) {
                if (const CXMLUzel* pMulti = pGeometry->GetChild("MultiGeometry")) {
                    polygons = ChildrenNamed(*pMulti, "Polygon");
                }
            }
            for (const CXMLUzel* pPolygon : polygons) {
                const CXMLUzel* pRing = FirstChild(pPolygon->GetChild("outerBoundaryIs"));
                // Only the outer boundary is read, so a hole in a polygon counts as inside.
                // Without a ring element, the coordinates are looked for directly under the
                // polygon.
                ParseCoordinates((pRing != nullptr ? pRing : pPolygon)->GetChild("coordinates"), nNextID, strName);
            }
        }
        if (bPoints && GetSize() == nBefore) {
            if (const CXMLUzel* pPoint = pGeometry->GetChild("Point")) {
                ParseCoordinates(pPoint->GetChild("coordinates"), nNextID, strName);
            }
        }
    }
    return true;
}

bool COVGeoVecLineArray::ParseCoordinates(const CXMLUzel* pNode, long& nNextID, const std::string& strName) {
    if (pNode == nullptr) {
        return false;
    }
    const std::string strText = pNode->GetText();
    std::vector<_SPoint2D> points;
    std::string_view rest = strText;
    for (;;) {
        const std::size_t nStart = rest.find_first_not_of(' ');
        if (nStart == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(nStart);
        // The minimum turns "not found" into the remaining length, so the last tuple is taken
        // whole and remove_prefix stays in range.
        const std::size_t nEnd = std::min(rest.find(' '), rest.size());
        const std::string_view tuple = rest.substr(0, nEnd);
        rest.remove_prefix(nEnd);
        const std::size_t nComma = std::min(tuple.find(','), tuple.size());
        const std::string_view afterX = nComma < tuple.size() ? tuple.substr(nComma + 1) : std::string_view();
        // "10.5,50.1,0" gives the point (10.5, 50.1); a third field is ignored and a missing
        // second one becomes 0.
        points.push_back({CoordinateOf(tuple.substr(0, nComma)), CoordinateOf(afterX.substr(0, afterX.find(',')))});
    }
    if (!points.empty()) {
        // An ID is used up only when a line is added, so empty coordinate texts leave no gap.
        Add(new COVGeoVecLine(nNextID++, std::move(points), strName));
    }
    return true;
}
