/*
 * Describes how vector layers and map backgrounds are stored and puts the built-in ones into their
 * tables. The two AddDefaultRows methods walk constant lists and treat rows already present
 * differently: a vector layer is left as it is, while a background gets its name, type and notice
 * reset. Both then judge success by the number of rows in the array. The constant lists use IDs
 * below the first user ID, which is also what makes the shared delete check refuse them.
 */
#include "persist/data/DBGeodata.h"

#include "base/Numbers.h"
#include "persist/DBColumn.h"
#include "persist/DBObjectDatabase.h"
#include "persist/data/RecordMessages.h"

namespace {

constexpr long kFirstUserLayerID = 100000;
constexpr const char* kBuiltInNotice = "Predefined layer.";

// Nothing is masked, so each part must lie in 0 to 255; a red of 256 would spill into the green
// byte. RGBColor(255, 0, 0) gives 255, and the text form of that colour is "#FF0000".
constexpr std::uint32_t RGBColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

constexpr DBColumnDef kVectorColumns[] = {
    {"PathName", kDBKindText, DBMember<&CDBGeodataVector::m_strPathName>},
    {"LineWidth", kDBKindInteger, DBMember<&CDBGeodataVector::m_nLineWidth>},
    {"LineColorStr", kDBKindText, DBMember<&CDBGeodataVector::m_strLineColorStr>},
    {"FillColorStr", kDBKindText, DBMember<&CDBGeodataVector::m_strFillColorStr>},
};

// One coordinate of a corner point: the point is one member, each coordinate a column of its own.
template <_SPoint2D CDBGeodataBackground::*pCorner, double _SPoint2D::*pCoordinate>
bool BindCorner(CDBColumn& column, CDBObject& record) {
    // The cast is unchecked, so these binders belong only in the column list of
    // CDBGeodataBackground.
    auto& background = static_cast<CDBGeodataBackground&>(record);
    // The first member pointer picks the corner inside the record, the second picks x or y inside
    // that corner, so the column is bound to the address of a single double.
    return column.Bind(DBValuePointer(&((background.*pCorner).*pCoordinate)));
}

// Both member pointers are template arguments, so each corner and coordinate pair gets a function
// of its own. Its plain address fits into a DBColumnDef, which a lambda with captures would not.
template <_SPoint2D CDBGeodataBackground::*pCorner, double _SPoint2D::*pCoordinate>
constexpr DBColumnDef CornerColumn(const char* pszName) {
    return {pszName, kDBKindDouble, &BindCorner<pCorner, pCoordinate>};
}

using B = CDBGeodataBackground;

constexpr DBColumnDef kBackgroundColumns[] = {
    {"BackgroundType", kDBKindInteger, DBMember<&B::m_nBackgroundType>},
    {"PathName", kDBKindText, DBMember<&B::m_strPathName>},
    CornerColumn<&B::m_ptCornerTL, &_SPoint2D::x>("ptCornerTLx"),
    CornerColumn<&B::m_ptCornerTL, &_SPoint2D::y>("ptCornerTLy"),
    CornerColumn<&B::m_ptCornerBL, &_SPoint2D::x>("ptCornerBLx"),
    CornerColumn<&B::m_ptCornerBL, &_SPoint2D::y>("ptCornerBLy"),
    CornerColumn<&B::m_ptCornerBR, &_SPoint2D::x>("ptCornerBRx"),
    CornerColumn<&B::m_ptCornerBR, &_SPoint2D::y>("ptCornerBRy"),
    CornerColumn<&B::m_ptCornerTR, &_SPoint2D::x>("ptCornerTRx"),
    CornerColumn<&B::m_ptCornerTR, &_SPoint2D::y>("ptCornerTRy"),
};

struct BuiltInVector {
    long id;
    const char* name;
    const char* pathName;
    std::uint32_t lineColor;
    int lineWidth;
};

constexpr std::uint32_t kWhite = RGBColor(255, 255, 255);
constexpr std::uint32_t kRed = RGBColor(255, 0, 0);

// Keep the IDs unique and below kFirstUserLayerID: a repeated ID would be skipped as already
// present, and one from 100000 on could be deleted. The size test in AddDefaultRows goes with the
// seven entries here.
constexpr BuiltInVector kBuiltInVectors[] = {
    {1, "World", "Vector/World.kml", kWhite, 0},
    {2, "World, states", "Vector/World.States.kml", kWhite, 0},
    {1001, "Europe, states", "Vector/Europe.States.kml", kWhite, 0},
    {1002, "Europe/Central, states", "Vector/Europe.Central Europe.States.kml", kWhite, 0},
    {2000, "Ceska republika", "Vector/Ceska republika.Hranice.kml", RGBColor(128, 0, 128), 3},
    {2001, "Ceska republika, kraje", "Vector/Ceska republika.Kraje.kml", kWhite, 2},
    {2002, "Ceska republika, okresy", "Vector/Ceska republika.Okresy.kml", kWhite, 0},
};

struct BuiltInBackground {
    long id;
    const char* name;
    int backgroundType;
};

// The size test of the backgrounds' AddDefaultRows goes with these eight entries. Changing a name
// or type here also reaches databases that already hold the row, because AddOrUpdateRow rewrites
// it.
constexpr BuiltInBackground kBuiltInBackgrounds[] = {
    {1, "OpenStreetMap", 1},
    {2, "MapQuest Satellite maps", 2},
    {3, "Stamen Design Terrain maps", 100},
    {4, "Thunderforest OpenCycle maps", 2000},
    {5, "Thunderforest Transport maps", 2010},
    {6, "Thunderforest Landscape maps", 2020},
    {7, "Thunderforest Outdoors maps", 2030},
    {8, "Thunderforest Neighbourhood maps", 2040},
};

// Stores the value where it differs; true when it did.
template <class T> bool StoreIfDifferent(T& member, const T& value) {
    if (member == value) {
        return false;
    }
    member = value;
    return true;
}

} // namespace

// The ID alone decides: 99999 is refused, 100000 is allowed. The layer classes' CanDelete
// overrides return this result without asking their base class.
bool CanDeleteMapLayer(const CDBObject& layer, bool bShowMessage) {
    if (layer.GetID() >= kFirstUserLayerID) {
        return true;
    }
    if (bShowMessage) {
        ShowRecordMessage(RecordMessageRule::Boxed, "Pre-defined layers cannot be deleted!");
    }
    return false;
}

std::span<const DBColumnDef> CDBGeodataVector::Columns() {
    return kVectorColumns;
}

void CSortDBGeodataVectorArray::AddRowIfMissing(long nID, const std::string& strName, const std::string& strPathName,
                                                std::uint32_t nLineColor, int nLineWidth, std::uint32_t nFillColor,
                                                const std::string& strNotice) {
    if (FindByID(nID) != nullptr) {
        return;
    }
    // The callback fills the new record and captures the parameters by reference. No result is
    // passed on; AddDefaultRows looks at the row count afterwards instead.
    InsertNewRow(nID, [&](CDBGeodataVector& layer) {
        layer.m_strName = strName;
        layer.m_strNotice = strNotice;
        layer.m_strPathName = strPathName;
        layer.m_nLineWidth = nLineWidth;
        layer.m_strLineColorStr = FormatColorHTML(nLineColor);
        layer.m_strFillColorStr = FormatColorHTML(nFillColor);
    });
}

bool CSortDBGeodataVectorArray::AddDefaultRows() {
    for (const BuiltInVector& layer : kBuiltInVectors) {
        AddRowIfMissing(layer.id, layer.name, layer.pathName, layer.lineColor, layer.lineWidth, kRed, kBuiltInNotice);
    }
    // True from seven rows on, the length of kBuiltInVectors; an entry added there means raising
    // this number too.
    return GetSize() > 6;
}

std::span<const DBColumnDef> CDBGeodataBackground::Columns() {
    return kBackgroundColumns;
}

// The path and the corner points of an existing background are left untouched, so only the three
// values given here are brought back.
void CSortDBGeodataBackgroundArray::AddOrUpdateRow(long nID, const std::string& strName, int nBackgroundType,
                                                   const std::string& strNotice) {
    if (CDBGeodataBackground* pBackground = FindByID(nID)) {
        bool bChanged = StoreIfDifferent(pBackground->m_strName, strName);
        // The call stands to the left of || on purpose. With bChanged first, a changed name would
        // make it true and short-circuit evaluation would skip storing the type.
        bChanged = StoreIfDifferent(pBackground->m_nBackgroundType, std::int32_t{nBackgroundType}) || bChanged;
        bChanged = StoreIfDifferent(pBackground->m_strNotice, strNotice) || bChanged;
        // An unchanged row is not written, so repeated loads cause no needless updates.
        if (bChanged) {
            pBackground->DBUpdate();
        }
        return;
    }
    InsertNewRow(nID, [&](CDBGeodataBackground& background) {
        background.m_strName = strName;
        background.m_nBackgroundType = nBackgroundType;
        background.m_strNotice = strNotice;
    });
}

bool CSortDBGeodataBackgroundArray::AddDefaultRows() {
    for (const BuiltInBackground& background : kBuiltInBackgrounds) {
        AddOrUpdateRow(background.id, background.name, background.backgroundType, kBuiltInNotice);
    }
    // True from eight rows on, matching the length of kBuiltInBackgrounds.
    return GetSize() > 7;
}
