/*
 * Keeps a code table in step with the built-in rows the program defines. A row is looked up by ID:
 * an existing one has its differing fields rewritten and updated once, a missing one is built by
 * NewRow, stored, and handed over by Keep. AddBuiltInRows does this for a whole set but stores the
 * missing rows in one call. Until Keep releases it, a new row belongs to a unique_ptr, so a
 * failure frees it. The last part orders rows by Ord for display.
 */
#include "persist/SortDBObjectListArray.h"

#include "base/Texts.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DBObjectList.h"
#include "persist/DatabaseMode.h"
#include "persist/codes/CodeTableData.h"

#include <memory>
#include <vector>

namespace {

// Assigns the value where it differs (case-sensitively); answers whether it did.
template <class Field, class Value> bool AssignChanged(Field& field, const Value& value) {
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

} // namespace

CDBObjectList* CSortDBObjectListArray::GetRowAt(int nIndex) const {
    return static_cast<CDBObjectList*>(GetAt(nIndex));
}

// In database mode the base class reads the stored rows and then adds the built-in ones. Otherwise
// there is nothing to read, so the built-in rows are made directly and the columns go unused.
bool CSortDBObjectListArray::DBLoad(CDBColumnArray& columns) {
    if (g_bDatabaseMode) {
        return CSortDBObjectArray::DBLoad(columns);
    }
    AddDefaultRows();
    return true;
}

void CSortDBObjectListArray::SetDatabase(CDBObjectDatabase* pDatabase) {
    m_pDatabase = pDatabase;
    if (pDatabase != nullptr) {
        pDatabase->GetCodeTables().AddSorted(this);
    }
}

CDBObjectList* CSortDBObjectListArray::AddOrUpdateRow(long nID, const std::string& strKeyName,
                                                      const std::string& strName, const std::string& strShortName,
                                                      long nOrd, const std::string& strNotice, bool* pbUpdateFailed) {
    if (pbUpdateFailed != nullptr) {
        *pbUpdateFailed = false;
    }
    if (auto* pRow = dynamic_cast<CDBObjectList*>(FindByID(nID))) {
        bool bChanged = AssignChanged(pRow->m_strKeyName, strKeyName);
        // The assignment stands left of the || on purpose: with bChanged first, a changed KeyName
        // would short-circuit the rest and leave the old Name, ShortName, Ord and Notice in the
        // row.
        bChanged = AssignChanged(pRow->m_strName, strName) || bChanged;
        bChanged = AssignChanged(pRow->m_strShortName, strShortName) || bChanged;
        bChanged = AssignChanged(pRow->m_nOrd, static_cast<std::int32_t>(nOrd)) || bChanged;
        bChanged = AssignChanged(pRow->m_strNotice, strNotice) || bChanged;
        // DBUpdate runs only when a field changed, so loading a table that already matches writes
        // nothing.
        if (bChanged && !pRow->DBUpdate() && pbUpdateFailed != nullptr) {
            *pbUpdateFailed = true;
        }
        return pRow;
    }
    std::unique_ptr<CDBObjectList> pRow = NewRow(nID, strKeyName, strName, strShortName, nOrd, strNotice);
    // A row that could not be stored is freed; a stored one belongs to this table, also when its database does
    // not list the table.
    if (pRow == nullptr || !pRow->DBInsertBuiltIn(BuiltInRowKey::ID)) {
        return nullptr;
    }
    return Keep(std::move(pRow));
}

std::unique_ptr<CDBObjectList> CSortDBObjectListArray::NewRow(long nID, const std::string& strKeyName,
                                                              const std::string& strName,
                                                              const std::string& strShortName, long nOrd,
                                                              const std::string& strNotice) const {
    std::unique_ptr<CDBObject> pNew(NewObject());
    // Both pointers hold the same object for a moment. When the cast fails, pNew still owns the
    // object and frees it on return; when it succeeds, pNew must let go, or the row would be
    // deleted twice.
    std::unique_ptr<CDBObjectList> pRow(dynamic_cast<CDBObjectList*>(pNew.get()));
    if (pRow == nullptr) {
        return nullptr;
    }
    pNew.release();
    // The row takes the database the table has at this moment, so the table's database must be set
    // before its rows are made.
    pRow->SetDatabase(GetDatabase());
    pRow->SetID(nID);
    pRow->m_strKeyName = strKeyName;
    pRow->m_strName = strName;
    pRow->m_strShortName = strShortName;
    pRow->m_nOrd = static_cast<std::int32_t>(nOrd);
    pRow->m_strNotice = strNotice;
    return pRow;
}

CDBObjectList* CSortDBObjectListArray::Keep(std::unique_ptr<CDBObjectList> pRow) {
    // Storing a row may already have linked it into this table; adding it again would list it
    // twice. Either way the table owns it now, so the unique_ptr lets go.
    if (Find(pRow.get()) < 0) {
        AddSorted(pRow.get());
    }
    return pRow.release();
}

bool CSortDBObjectListArray::AddBuiltInRows(std::span<const CodeRowDef> rows) {
    // A new metabase lacks every row: those missing are stored together, in one step of the table.
    std::vector<std::unique_ptr<CDBObjectList>> missing;
    for (const CodeRowDef& row : rows) {
        if (FindByID(row.id) != nullptr) {
            AddOrUpdateRow(row.id, row.keyName, row.name, row.shortName, row.ord, row.notice);
        } else if (std::unique_ptr<CDBObjectList> pRow =
                       NewRow(row.id, row.keyName, row.name, row.shortName, row.ord, row.notice)) {
            missing.push_back(std::move(pRow));
        }
    }
    // Borrowed pointers only: missing keeps ownership during the insert, and rows not passed to
    // Keep are freed with it.
    std::vector<CDBObject*> records;
    for (const std::unique_ptr<CDBObjectList>& pRow : missing) {
        records.push_back(pRow.get());
    }
    // A row that could not be stored is freed, unless linking it took it into the table all the same.
    const bool bStored = CDBObject::DBInsertBuiltIns(records);
    for (std::unique_ptr<CDBObjectList>& pRow : missing) {
        if (bStored || Find(pRow.get()) >= 0) {
            Keep(std::move(pRow));
        }
    }
    // Catches surplus rows as well as lacking ones: with 5 built-in rows, a table holding 6 or 4
    // answers false.
    return static_cast<std::size_t>(GetSize()) == rows.size();
}

CDBObjectList* CSortDBObjectListArray::FindByName(std::string_view strText) const {
    for (int i = 0; i < GetSize(); ++i) {
        CDBObjectList* pRow = GetRowAt(i);
        // All three texts of a row are tried before the next row, so a match on the Name of ID 1
        // wins over a match on the KeyName of ID 2.
        if (CompareNoCase(pRow->m_strKeyName, strText) == 0 || CompareNoCase(pRow->m_strShortName, strText) == 0 ||
            CompareNoCase(pRow->m_strName, strText) == 0) {
            return pRow;
        }
    }
    return nullptr;
}

int CSortDBObjectListOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    return CompareByOrd(static_cast<const CDBObjectList*>(pElement), static_cast<const CDBObjectList*>(pSought));
}

int CSortDBObjectListOrderArray::CompareByOrd(const CDBObjectList* pElement, const CDBObjectList* pSought) const {
    if (pElement->m_nOrd != pSought->m_nOrd) {
        return pElement->m_nOrd < pSought->m_nOrd ? -1 : 1;
    }
    // Equal Ord values fall back to the ID, which keeps the order definite: with Ord 10 for both,
    // ID 7 comes before ID 9.
    return pElement->GetID() < pSought->GetID() ? -1 : (pElement->GetID() > pSought->GetID() ? 1 : 0);
}
