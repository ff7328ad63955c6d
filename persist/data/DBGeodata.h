#pragma once

// The map layers of the geographic views of the system's graphical modules: vector layers of KML files with
// their line and fill style ("tpGeodataLayer") and map backgrounds ("tpGeodataBackground"). This program only
// stores them: the built-in layers, those with IDs below 100000, are kept present on every load and are never
// deleted; users' layers take IDs from 100000 on.

#include "base/Geometry.h"
#include "persist/DBObjectName.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>

// The delete check of both layer tables: refused below the first ID of users' layers.
bool CanDeleteMapLayer(const CDBObject& layer, bool bShowMessage);

class CDBGeodataVector : public CDBRecordOf<CDBGeodataVector, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tpGeodataLayer";
    static constexpr const char* kIDColumn = "GeodataLayerID";
    static constexpr int kObjectType = 3100;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    bool CanDelete(bool bShowMessage) override { return CanDeleteMapLayer(*this, bShowMessage); }

    // A path under the program's folder of map files, as the graphical modules read it.
    std::string m_strPathName;
    std::int32_t m_nLineWidth = 0;
    // "#RRGGBB" with upper-case digits.
    std::string m_strLineColorStr;
    std::string m_strFillColorStr;
};

class CSortDBGeodataVectorArray : public CSortDBRecordArray<CDBGeodataVector> {
public:
    // Adds the layer when no row has the ID; an existing row keeps what is stored in it. The colours hold red
    // in their lowest byte.
    void AddRowIfMissing(long nID, const std::string& strName, const std::string& strPathName, std::uint32_t nLineColor,
                         int nLineWidth, std::uint32_t nFillColor, const std::string& strNotice);
    // The built-in layers; false when the table then lacks some.
    bool AddDefaultRows() override;
};

class CDBGeodataBackground : public CDBRecordOf<CDBGeodataBackground, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tpGeodataBackground";
    static constexpr const char* kIDColumn = "GeodataBackgroundID";
    static constexpr int kObjectType = 3101;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    bool CanDelete(bool bShowMessage) override { return CanDeleteMapLayer(*this, bShowMessage); }
    // The two backgrounds that the model builds no object of its own for.
    bool HasIDOneOrTwo() const { return m_nID == 1 || m_nID == 2; }

    std::int32_t m_nBackgroundType = 0;
    std::string m_strPathName;
    _SPoint2D m_ptCornerTL;
    _SPoint2D m_ptCornerBL;
    _SPoint2D m_ptCornerBR;
    _SPoint2D m_ptCornerTR;
};

class CSortDBGeodataBackgroundArray : public CSortDBRecordArray<CDBGeodataBackground> {
public:
    // Gives the background of the ID its name, type and notice back, or adds it without an image.
    void AddOrUpdateRow(long nID, const std::string& strName, int nBackgroundType, const std::string& strNotice);
    // The built-in backgrounds; false when the table then lacks some.
    bool AddDefaultRows() override;
};
