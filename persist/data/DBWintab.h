#pragma once

// A tab of the workspace window of the system's graphical modules ("tpWintab"): which kind of window it shows,
// for which object, with which selections and filter, at which place. This program opens no window; it keeps
// the built-in "Attributes" tab and never lets it or the last tab go.

#include "persist/DBObjectName.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>

class CDBWintab : public CDBRecordOf<CDBWintab, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tpWintab";
    static constexpr const char* kIDColumn = "WintabID";
    static constexpr int kObjectType = 3000;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    // The window type of the built-in tab, which is never closed.
    static constexpr int kAttributesWinType = 20001;

    // The name of a window type; "Wintab:%d" for a type without a name of its own.
    static std::string GetWinTypeName(int nWinType);
    // The type's name, followed by " (ID)" when the tab shows an object.
    std::string MakeName() const;
    void SetTabIndex(int nTabIndex) { m_nTabIndex = nTabIndex; }

    // Refused for the "Attributes" tab and for the only tab of the table.
    bool CanDelete(bool bShowMessage) override;

    std::int32_t m_nWinType = 0;
    std::int32_t m_nDBObjectID = 0;
    std::int32_t m_nListBoxDBObjectID = 0;
    std::int32_t m_nTreeCtrlDBObjectID = 0;
    std::int32_t m_nComboBoxDBObjectID = 0;
    bool m_bFiltrFlag = false;
    std::string m_strFiltrText;
    std::int32_t m_nTabOrder = 0;
    std::int32_t m_nTabIndex = 0;
};

class CSortDBWintabArray : public CSortDBRecordArray<CDBWintab> {
public:
    // Gives the tab of the ID its window type, object and name back, or adds it as the last tab.
    void AddOrUpdateRow(long nID, int nWinType, long nDBObjectID);
    // The built-in "Attributes" tab.
    bool AddDefaultRows() override;
};
