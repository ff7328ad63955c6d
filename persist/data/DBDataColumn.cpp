/*
 * Describes how data column rows map to their table, builds and copies columns, and turns stored
 * references between them into pointers. A load fills the fields named in the column list, where
 * references to other columns and to a hypothesis are plain IDs. LinkColumns then resolves the
 * references among columns once the rows are in the array. LinkSourceHypotheses is a separate
 * pass, because it needs the loaded hypotheses and runs again with them. A column appears in its
 * data table's own list only between AttachToOwner and DetachFromOwner.
 */
#include "persist/data/DBDataColumn.h"

#include "base/Texts.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/RecordLinks.h"
#include "persist/data/RecordMessages.h"

namespace {

// The row of a geographic kind that means "not set".
constexpr long kGeoNotSet = 1;

// References to other columns and to the source hypothesis are bound to ID fields, not pointers: a
// parent is a row of this same table and may not be read yet when its child is. The pointers that
// the link passes set have no entry here, so a new reference of this sort needs both an ID entry
// and a step in a pass.
constexpr DBColumnDef kColumns[] = {
    RefColumn<"tmMatrix">("MatrixID", DBMember<&CDBDataColumn::m_pDataTable>),
    RefColumn<"tsAttributeSubType">("AttributeSubTypeID", DBMember<&CDBDataColumn::m_pSubType>),
    RefColumn<"tsValueSubType">("ValueSubTypeID", DBMember<&CDBDataColumn::m_pValueSubType>),
    IDRefColumn("ParentAttributeID", DBMember<&CDBDataColumn::m_nParentAttributeID>, "tmAttribute"),
    RefColumn<"tsDatePartSubType">("DatePartSubTypeID", DBMember<&CDBDataColumn::m_pDatePartSubType>),
    IDRefColumn("SourceHypothesisID", DBMember<&CDBDataColumn::m_nSourceHypothesisID>, "tiHypothesis"),
    {"Formula", kDBKindText, DBMember<&CDBDataColumn::m_strFormula>},
    {"MCPosition", kDBKindInteger, DBMember<&CDBDataColumn::m_nMCPosition>},
    {"MCLength", kDBKindInteger, DBMember<&CDBDataColumn::m_nMCLength>},
    {"MCDelimiter", kDBKindText, DBMember<&CDBDataColumn::m_strMCDelimiter>},
    {"AutoHandleNULLFlag", kDBKindBoolean, DBMember<&CDBDataColumn::m_bAutoHandleNULLFlag>},
    RefColumn<"tsGeoColumnSubType">("GeoColumnSubTypeID", DBMember<&CDBDataColumn::m_pGeoColumnSubType>),
    RefColumn<"tsGeoDistanceType">("GeoDistanceTypeID", DBMember<&CDBDataColumn::m_pGeoDistanceType>),
    IDRefColumn("GeoXAttributeID", DBMember<&CDBDataColumn::m_nGeoXAttributeID>, "tmAttribute"),
    IDRefColumn("GeoYAttributeID", DBMember<&CDBDataColumn::m_nGeoYAttributeID>, "tmAttribute"),
    {"GeoPathName", kDBKindText, DBMember<&CDBDataColumn::m_strGeoPathName>},
    {"GeoThresholdValue", kDBKindDouble, DBMember<&CDBDataColumn::m_dGeoThresholdValue>},
    {"PCAParams", kDBKindText, DBMember<&CDBDataColumn::m_strPCAParams>},
    {"PrimaryKeyPosition", kDBKindInteger, DBMember<&CDBDataColumn::m_nPrimaryKeyPosition>},
    {"ValueMin", kDBKindDouble, DBMember<&CDBDataColumn::m_dValueMin>},
    {"ValueMax", kDBKindDouble, DBMember<&CDBDataColumn::m_dValueMax>},
    {"ValueAvg", kDBKindDouble, DBMember<&CDBDataColumn::m_dValueAvg>},
    {"ValueModus", kDBKindDouble, DBMember<&CDBDataColumn::m_dValueModus>},
    {"ValueVariability", kDBKindDouble, DBMember<&CDBDataColumn::m_dValueVariability>},
    {"wSavedCountUsed", kDBKindInteger, DBMember<&CDBDataColumn::m_nSavedCountUsed>},
};

// Yields -1 for no record, the same value the reference ID fields have by default, so a new column
// without a parent stores what a default one would.
long IDOrNone(const CDBObject* pRecord) {
    return pRecord != nullptr ? pRecord->GetID() : -1;
}

// The stop of the column link pass at a column whose reference finds no column.
bool MissingColumn(const char* pszFormat, const CDBDataColumn& column, long nMissingID) {
    // The format must take an integer, a string and an integer, in that order. The IDs are cast to
    // int because %d expects one and long is wider on some platforms.
    return ReportMissingReference(FormatRecordMessage(pszFormat, static_cast<int>(column.GetID()),
                                                      column.m_strName.c_str(), static_cast<int>(nMissingID)));
}

} // namespace

std::span<const DBColumnDef> CDBDataColumn::Columns() {
    return kColumns;
}

// The parent is kept twice: its ID is what gets stored, its pointer is what the code follows, so
// both are set from the one argument. NULL handling and the threshold differ here from the field
// defaults, which are false and 0.0.
CDBDataColumn::CDBDataColumn(long nID, const std::string& strName, CDBDataTable* pDataTable,
                             CDBDataColumnSubType* pSubType, CDBValueSubType* pValueSubType, CDBDataColumn* pParent,
                             CDBDatePartSubType* pDatePartSubType)
    : CDBRecordOf(nID, strName), m_pDataTable(pDataTable), m_pSubType(pSubType), m_pValueSubType(pValueSubType),
      m_nParentAttributeID(static_cast<std::int32_t>(IDOrNone(pParent))), m_pDatePartSubType(pDatePartSubType),
      m_bAutoHandleNULLFlag(true), m_pGeoColumnSubType(FindDBGeoColumnSubType(kGeoNotSet)),
      m_pGeoDistanceType(FindDBGeoDistanceType(kGeoNotSet)), m_dGeoThresholdValue(1.0), m_pParent(pParent) {}

// The parent passes through the constructor, which takes its ID from the pointer; a column whose
// parent is not linked yet would therefore give a copy with parent ID -1. The copy is not in the
// data table's list until it is attached.
CDBDataColumn* CDBDataColumn::CreateCopy() const {
    auto* pCopy =
        new CDBDataColumn(NewID(), m_strName, m_pDataTable, m_pSubType, m_pValueSubType, m_pParent, m_pDatePartSubType);
    // The other references are copied as pointer and ID together, so the copy is usable at once
    // without another link pass and still stores the right IDs.
    pCopy->m_pSourceAttribute = m_pSourceAttribute;
    pCopy->m_pSourceHypothesis = m_pSourceHypothesis;
    pCopy->m_nSourceHypothesisID = m_nSourceHypothesisID;
    pCopy->m_strFormula = m_strFormula;
    pCopy->m_nMCPosition = m_nMCPosition;
    pCopy->m_nMCLength = m_nMCLength;
    pCopy->m_strMCDelimiter = m_strMCDelimiter;
    pCopy->m_bAutoHandleNULLFlag = m_bAutoHandleNULLFlag;
    pCopy->m_pGeoColumnSubType = m_pGeoColumnSubType;
    pCopy->m_pGeoDistanceType = m_pGeoDistanceType;
    pCopy->m_pGeoXAttribute = m_pGeoXAttribute;
    pCopy->m_nGeoXAttributeID = m_nGeoXAttributeID;
    pCopy->m_pGeoYAttribute = m_pGeoYAttribute;
    pCopy->m_nGeoYAttributeID = m_nGeoYAttributeID;
    pCopy->m_strGeoPathName = m_strGeoPathName;
    pCopy->m_dGeoThresholdValue = m_dGeoThresholdValue;
    pCopy->m_strPCAParams = m_strPCAParams;
    pCopy->m_nPrimaryKeyPosition = m_nPrimaryKeyPosition;
    pCopy->m_dValueMin = m_dValueMin;
    pCopy->m_dValueMax = m_dValueMax;
    pCopy->m_dValueAvg = m_dValueAvg;
    pCopy->m_dValueModus = m_dValueModus;
    pCopy->m_dValueVariability = m_dValueVariability;
    return pCopy;
}

bool CDBDataColumn::IsValid() const {
    return m_pDataTable != nullptr && m_pDataTable->IsValid();
}

void CDBDataColumn::AttachToOwner() {
    if (m_pDataTable != nullptr) {
        m_pDataTable->m_columns.AddChild(this);
    }
}

// Uses the current table pointer, so the column must be detached before that pointer is changed;
// otherwise it would stay in the old table's list.
void CDBDataColumn::DetachFromOwner() {
    if (m_pDataTable != nullptr) {
        m_pDataTable->m_columns.RemoveChild(this);
    }
}

bool CDBDataColumn::CanDelete(bool bShowMessage) {
    // The general check comes first, and its refusal ends the matter, so the message about use is
    // not shown on top of it.
    if (!CDBObjectName::CanDelete(bShowMessage)) {
        return false;
    }
    return IsUnusedElseTell(
        *this, bShowMessage, RecordMessageRule::Boxed,
        FormatRecordMessage("Attribute '%s' cannot be deleted because it is used!", m_strName.c_str()));
}

// The 0 for a missing kind equals neither DatePart (4) nor Geographic (8), so LinkColumns skips
// both special branches for such a column without a null check.
long CDBDataColumn::GetSubTypeID() const {
    return m_pSubType != nullptr ? m_pSubType->GetID() : 0;
}

// A linear search that returns null when nothing matches. With a null table, equal names in
// different tables are not told apart and the first one in the array wins.
CDBDataColumn* CSortDBDataColumnArray::FindByName(std::string_view strName, const CDBDataTable* pDataTable) const {
    for (int i = 0; i < GetSize(); ++i) {
        CDBDataColumn* pColumn = GetAt(i);
        if ((pDataTable == nullptr || pColumn->m_pDataTable == pDataTable) &&
            CompareNoCase(pColumn->m_strName, strName) == 0) {
            return pColumn;
        }
    }
    return nullptr;
}

// Stops at the first reference that finds no column, so after a false result the columns further
// on are still unlinked.
bool CSortDBDataColumnArray::LinkColumns() {
    for (int i = 0; i < GetSize(); ++i) {
        CDBDataColumn& column = *GetAt(i);
        if (LinkByID(*this, column.m_nParentAttributeID, column.m_pParent) == LinkOutcome::Missing) {
            return MissingColumn("Could not find the referenced parent Attribute (ID= %d, name= %s, ParentID= %d)!",
                                 column, column.m_nParentAttributeID);
        }
        if (column.GetSubTypeID() == DataColumnKind::DatePart) {
            // A date part has no source ID; its source is found from its own name, cut at the last
            // dot. For example, "Birth.Year" looks for "Birth", and "A.B.Year" for "A.B". The
            // search stays within the column's own table, since another table may have a column of
            // the same name. Renaming either column therefore breaks the link at the next pass.
            column.m_pSourceAttribute = FindByName(LeftBeforeLast(column.m_strName, '.'), column.m_pDataTable);
            if (column.m_pSourceAttribute == nullptr) {
                column.m_bUsable = false;
                return ReportMissingReference(FormatRecordMessage(
                    "Could not find the referenced source Attribute (ID= %d, name= %s, Source= %s)!",
                    static_cast<int>(column.GetID()), column.m_strName.c_str(), column.m_strFormula.c_str()));
            }
        }
        // The X and Y references are resolved for this kind only; in other columns their IDs are
        // left as loaded and the pointers stay untouched.
        if (column.GetSubTypeID() == DataColumnKind::Geographic) {
            if (LinkByID(*this, column.m_nGeoXAttributeID, column.m_pGeoXAttribute) == LinkOutcome::Missing) {
                return MissingColumn("Could not find the referenced GeoX Attribute (ID= %d, name= %s, GeoXID= %d)!",
                                     column, column.m_nGeoXAttributeID);
            }
            if (LinkByID(*this, column.m_nGeoYAttributeID, column.m_pGeoYAttribute) == LinkOutcome::Missing) {
                return MissingColumn("Could not find the referenced GeoY Attribute (ID= %d, name= %s, GeoYID= %d)!",
                                     column, column.m_nGeoYAttributeID);
            }
        }
    }
    return true;
}

bool CSortDBDataColumnArray::LinkSourceHypotheses(const CSortDBObjectArray& hypotheses) {
    // The pass runs again whenever the results are reloaded: a column whose hypothesis is gone must not keep
    // the freed record, and the columns after it still get theirs.
    bool bLinked = true;
    for (int i = 0; i < GetSize(); ++i) {
        CDBDataColumn& column = *GetAt(i);
        column.m_pSourceHypothesis = nullptr;
        // Unlike in LinkColumns, a miss marks this column and the loop goes on.
        if (LinkByID(hypotheses, column.m_nSourceHypothesisID, column.m_pSourceHypothesis) == LinkOutcome::Missing) {
            column.m_bUsable = false;
            // The result is assigned only on a miss, so a later column that links well does not
            // turn it back to true.
            bLinked = ReportMissingReference(
                FormatRecordMessage("Could not find the referenced source hypothesis (ID= %d, name= %s, HypoID= %d)!",
                                    static_cast<int>(column.GetID()), column.m_strName.c_str(),
                                    static_cast<int>(column.m_nSourceHypothesisID)));
        }
    }
    return bLinked;
}
