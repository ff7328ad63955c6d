/*
 * Stores named frequency tables and copies them, cell by cell, for the current user. A pattern
 * holds the size and labels, while each cell is a record of its own that joins the pattern's list
 * when attached. Copying takes two steps: CreateCopy makes the unstored pattern without cells,
 * then CopyFrequenciesFrom stores the cells under it in one transaction. Deleting is guarded by
 * ownership first and by the stored use count second.
 */
#include "persist/data/DBStoredPattern.h"

#include "persist/DBObjectDatabase.h"
#include "persist/data/DBUser.h"
#include "persist/data/RecordCopy.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/RecordTransaction.h"

namespace {

// The wSavedCountUsed row is bound to the same member that GetUsedCounter hands out, so loading a
// pattern also fills the counter that the shared counting functions change.
constexpr DBColumnDef kPatternColumns[] = {
    {"Rows", kDBKindInteger, DBMember<&CDBStoredPattern::m_nRows>},
    {"Cols", kDBKindInteger, DBMember<&CDBStoredPattern::m_nCols>},
    {"RowLabel", kDBKindText, DBMember<&CDBStoredPattern::m_strRowLabel>},
    {"ColLabel", kDBKindText, DBMember<&CDBStoredPattern::m_strColLabel>},
    {"RowItemsNames", kDBKindText, DBMember<&CDBStoredPattern::m_strRowItemsNames>},
    {"ColItemsNames", kDBKindText, DBMember<&CDBStoredPattern::m_strColItemsNames>},
    RefColumn<"tpUser">("UserID", DBMember<&CDBStoredPattern::m_pUser>),
    {"wSavedCountUsed", kDBKindInteger, DBMember<&CDBStoredPattern::m_nSavedCountUsed>},
};

constexpr DBColumnDef kFrequencyColumns[] = {
    RefColumn<"tbStoredPattern">("StoredPatternID", DBMember<&CDBStoredPatternFrequency::m_pStoredPattern>),
    {"Row", kDBKindInteger, DBMember<&CDBStoredPatternFrequency::m_nRow>},
    {"Col", kDBKindInteger, DBMember<&CDBStoredPatternFrequency::m_nCol>},
    {"Frequency", kDBKindInteger, DBMember<&CDBStoredPatternFrequency::m_nFrequency>},
};

} // namespace

std::span<const DBColumnDef> CDBStoredPattern::Columns() {
    return kPatternColumns;
}

CDBStoredPattern::CDBStoredPattern(long nID, const std::string& strName, long nRows, long nCols)
    : CDBRecordOf(nID, strName), m_nRows(static_cast<std::int32_t>(nRows)),
      m_nCols(static_cast<std::int32_t>(nCols)), m_pUser(g_pCurrentUser) {}

// The ID is the largest in the table plus one, and the copy joins the table only when it is
// inserted. Two copies made before either is stored would therefore get the same ID.
CDBStoredPattern* CDBStoredPattern::CreateCopy() const {
    auto* pCopy = new CDBStoredPattern(NewID(), m_strName, m_nRows, m_nCols);
    // The named columns are left out and keep what the constructor gave them, so a copy of another
    // user's pattern belongs to the current user and starts unused.
    CopyRecordColumns(*this, *pCopy, {"Notice", "UserID", "wSavedCountUsed"});
    return pCopy;
}

bool CDBStoredPattern::CopyFrequenciesFrom(const CDBStoredPattern& source) {
    // A frequency that cannot be stored ends the copy: the transaction's undo takes the stored ones back, so no
    // row is deleted by an ID that another program may have taken meanwhile.
    CRecordTransaction copy(GetDatabase());
    for (int i = 0; i < source.m_frequencies.GetSize(); ++i) {
        const CDBStoredPatternFrequency& frequency = *source.m_frequencies.GetAt(i);
        // Each new frequency points at this pattern, not at the source, and gets its ID during the
        // insert. If the largest ID is 40, the first two cells become 41 and 42.
        if (copy.Insert(new CDBStoredPatternFrequency(this, frequency.m_nRow, frequency.m_nCol,
                                                      frequency.m_nFrequency)) == nullptr) {
            return false;
        }
    }
    return copy.Commit("Error copying the frequencies of the stored pattern!");
}

bool CDBStoredPattern::CanDelete(bool bShowMessage) {
    if (!CDBObjectName::CanDelete(bShowMessage)) {
        return false;
    }
    // Users are compared by pointer, so both must come from the same loaded user table. Another
    // user's pattern is refused before its use count is read again.
    if (m_pUser != g_pCurrentUser) {
        if (bShowMessage) {
            ShowRecordMessage(RecordMessageRule::Boxed,
                              FormatRecordMessage("You have no right to delete StoredPattern '%s'!", m_strName.c_str()));
        }
        return false;
    }
    return IsUnusedElseTell(
        *this, bShowMessage, RecordMessageRule::Boxed,
        FormatRecordMessage("StoredPattern '%s' cannot be deleted because it is used!", m_strName.c_str()));
}

// Storing a pattern raises its user's count and deleting it lowers it again.
std::vector<CDBObject*> CDBStoredPattern::CountedReferences() const {
    return {m_pUser};
}

void CDBStoredPattern::AddFrequency(CDBStoredPatternFrequency* pFrequency) {
    m_frequencies.AddChild(pFrequency);
}

void CDBStoredPattern::RemoveFrequency(const CDBStoredPatternFrequency* pFrequency) {
    m_frequencies.RemoveChild(pFrequency);
}

std::span<const DBColumnDef> CDBStoredPatternFrequency::Columns() {
    return kFrequencyColumns;
}

// The -1 only holds the place until DBInsert picks an ID.
CDBStoredPatternFrequency::CDBStoredPatternFrequency(CDBStoredPattern* pStoredPattern, long nRow, long nCol,
                                                     long nFrequency)
    : CDBRecordOf(-1), m_pStoredPattern(pStoredPattern), m_nRow(static_cast<std::int32_t>(nRow)),
      m_nCol(static_cast<std::int32_t>(nCol)), m_nFrequency(static_cast<std::int32_t>(nFrequency)) {}

// The ID is chosen right before the row is stored, replacing any earlier one. Frequencies created
// together would otherwise all see the same largest ID, as the table grows only after a successful
// insert.
bool CDBStoredPatternFrequency::DBInsert() {
    SetID(NewID());
    return CDBRecordOf::DBInsert();
}

// A frequency without a pattern is invalid, and one with a pattern is as valid as that pattern.
bool CDBStoredPatternFrequency::IsValid() const {
    return m_pStoredPattern != nullptr && m_pStoredPattern->IsValid();
}

void CDBStoredPatternFrequency::AttachToOwner() {
    if (m_pStoredPattern != nullptr) {
        m_pStoredPattern->AddFrequency(this);
    }
}

// Uses the current pattern pointer, so it must not change between attaching and detaching.
void CDBStoredPatternFrequency::DetachFromOwner() {
    if (m_pStoredPattern != nullptr) {
        m_pStoredPattern->RemoveFrequency(this);
    }
}
