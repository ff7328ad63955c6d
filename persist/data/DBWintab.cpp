/*
 * Stores the workspace tabs, derives their names from window type and object, and guards the tabs
 * that must stay open. Loading the default rows runs through the same add-or-update path as other
 * tabs with a fixed ID: an existing row is corrected and written only if something differs, a
 * missing one is inserted. The name is always built after the type and object ID are set, because
 * it depends on both.
 */
#include "persist/data/DBWintab.h"

#include "persist/DBObjectDatabase.h"
#include "persist/data/RecordMessages.h"

namespace {

constexpr DBColumnDef kColumns[] = {
    {"WinType", kDBKindInteger, DBMember<&CDBWintab::m_nWinType>},
    {"DBObjectID", kDBKindInteger, DBMember<&CDBWintab::m_nDBObjectID>},
    {"ListBoxDBObjectID", kDBKindInteger, DBMember<&CDBWintab::m_nListBoxDBObjectID>},
    {"TreeCtrlDBObjectID", kDBKindInteger, DBMember<&CDBWintab::m_nTreeCtrlDBObjectID>},
    {"ComboBoxDBObjectID", kDBKindInteger, DBMember<&CDBWintab::m_nComboBoxDBObjectID>},
    {"FiltrFlag", kDBKindBoolean, DBMember<&CDBWintab::m_bFiltrFlag>},
    {"FiltrText", kDBKindText, DBMember<&CDBWintab::m_strFiltrText>},
    {"TabOrder", kDBKindInteger, DBMember<&CDBWintab::m_nTabOrder>},
    {"TabIndex", kDBKindInteger, DBMember<&CDBWintab::m_nTabIndex>},
};

struct WinTypeName {
    int winType;
    const char* name;
};

// Searched from the top by type. Type -1 is listed with an empty name, so it does not fall back to
// the "Wintab:" form. A name does not identify a type: 10102 and 10201 share theirs.
constexpr WinTypeName kWinTypeNames[] = {
    {-1, ""},
    {1, "Activity log"},
    {101, "Users"},
    {10002, "Tables"},
    {10101, "Table"},
    {10102, "Table Column"},
    {10201, "Table Column"},
    {CDBWintab::kAttributesWinType, "Attributes"},
    {20002, "Attribute list"},
    {20101, "Attribute"},
    {20201, "Discretized Data Matrix"},
    {30001, "Tasks Overview"},
    {30010, "Results (aggregated)"},
    {30100, "Task Settings"},
    {30150, "Task Checklist"},
    {30160, "Task Processing Protocol"},
    {40001, "Task Results"},
    {40100, "Hypothesis"},
    {41001, "ET Decision rules"},
    {70101, "Mutual Influence Grid"},
    {70111, "Mutual Influence Multiple Opinion List"},
    {70201, "Mutual Influence"},
    {80201, "Frequency analysis"},
    {80301, "4ft analysis"},
    {80302, "CF analysis"},
    {80303, "KL analysis"},
    {80401, "Scatter Plot"},
    {80402, "PCA"},
    {80501, "KL Attributes correlations"},
    {80502, "ET analysis"},
    {80601, "Geodata XY analysis"},
    {80602, "Geodata CF analysis"},
    {81001, "Stored Patterns Gallery"},
};

constexpr long kBuiltInTabID = 2;

} // namespace

std::span<const DBColumnDef> CDBWintab::Columns() {
    return kColumns;
}

std::string CDBWintab::GetWinTypeName(int nWinType) {
    for (const WinTypeName& entry : kWinTypeNames) {
        if (entry.winType == nWinType) {
            return entry.name;
        }
    }
    return FormatRecordMessage("Wintab:%d", nWinType);
}

// Type 20101 with object 7 gives "Attribute (7)", with object -1 just "Attribute". Only -1 means
// no object: the ID 0 of a default-constructed tab still adds " (0)".
std::string CDBWintab::MakeName() const {
    std::string name = GetWinTypeName(m_nWinType);
    if (m_nDBObjectID != -1) {
        name += " (" + std::to_string(m_nDBObjectID) + ")";
    }
    return name;
}

bool CDBWintab::CanDelete(bool bShowMessage) {
    if (!CDBObjectName::CanDelete(bShowMessage)) {
        return false;
    }
    // Both refusal texts are used as formats with the tab's name as the one argument, so a new
    // text needs exactly one %s. The type is tested first: an "Attributes" tab that is also the
    // last one gets the first text.
    const char* pszRefusal = nullptr;
    if (m_nWinType == kAttributesWinType) {
        pszRefusal = "Workspace tab '%s' cannot be closed!";
    } else if (const CSortDBObjectArray* pTable = FindRecordTable(*this); pTable != nullptr && pTable->GetSize() == 1) {
        pszRefusal = "At least one tab has to stay open. Workspace tab '%s' cannot be closed!";
    } else {
        return true;
    }
    if (bShowMessage) {
        ShowRecordMessage(RecordMessageRule::LoggedAndBoxed, FormatRecordMessage(pszRefusal, m_strName.c_str()));
    }
    return false;
}

void CSortDBWintabArray::AddOrUpdateRow(long nID, int nWinType, long nDBObjectID) {
    if (CDBWintab* pTab = FindByID(nID)) {
        // Compared before the assignments below, which would otherwise hide the difference.
        bool bChanged = pTab->m_nWinType != nWinType || pTab->m_nDBObjectID != nDBObjectID;
        pTab->m_nWinType = nWinType;
        pTab->m_nDBObjectID = static_cast<std::int32_t>(nDBObjectID);
        // Tested apart from the type and object, so a tab whose name alone was altered is also put
        // right. Selections, filter and place are left as they are.
        if (const std::string name = pTab->MakeName(); name != pTab->m_strName) {
            pTab->m_strName = name;
            bChanged = true;
        }
        if (bChanged) {
            pTab->DBUpdate();
        }
        return;
    }
    InsertNewRow(nID, [&](CDBWintab& tab) {
        tab.m_nWinType = nWinType;
        tab.m_nDBObjectID = static_cast<std::int32_t>(nDBObjectID);
        // -1 stands for no selection here, while the members themselves default to 0.
        tab.m_nListBoxDBObjectID = -1;
        tab.m_nTreeCtrlDBObjectID = -1;
        tab.m_nComboBoxDBObjectID = -1;
        tab.m_nTabOrder = GetSize() + 1;
        tab.m_nTabIndex = GetSize() + 1;
        tab.m_strName = tab.MakeName();
        tab.m_strNotice = "-";
    });
}

bool CSortDBWintabArray::AddDefaultRows() {
    // With object ID -1 the name comes out as plain "Attributes".
    AddOrUpdateRow(kBuiltInTabID, CDBWintab::kAttributesWinType, -1);
    return true;
}
