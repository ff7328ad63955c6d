#pragma once

#include "persist/DBObjectName.h"
#include "persist/SortDBObjectArray.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

class CDBObjectList;
struct CodeRowDef;

// The table of a code table, sorted by ID; it owns its rows and belongs to one database (the metabase or the
// knowledge base), whose code-table list names it. Loading brings the stored rows into line with the built-in
// rows: missing rows are inserted with their built-in IDs, differing ones rewritten, and a table that then
// holds other rows than the built-in ones fails its load. Outside database mode only the built-in rows are made,
// in memory.
class CSortDBObjectListArray : public CSortDBObjectArray {
public:
    CDBObjectList* GetRowAt(int nIndex) const;

    bool DBLoad(CDBColumnArray& columns) override;
    bool IsCodeTable() const override { return true; }
    bool IsUserDataTable() const override { return false; }
    CDBObjectDatabase* GetDatabase() const override { return m_pDatabase; }

    // Makes the database the owner and enters the array in that database's code-table list.
    void SetDatabase(CDBObjectDatabase* pDatabase);
    // Makes the database the owner without listing the array: the knowledge base's own code tables.
    void SetUnlistedDatabase(CDBObjectDatabase* pDatabase) { m_pDatabase = pDatabase; }

    // A built-in row: an existing one gets the texts and Ord where they differ (case-sensitively; one UPDATE when
    // any did); a missing one is made with this ID and stored. Answers the row, or null when a missing row could
    // not be stored (it is then freed). A failed UPDATE still answers the row, which holds the built-in values;
    // the flag, when given, tells the caller that the stored row was left as it was.
    CDBObjectList* AddOrUpdateRow(long nID, const std::string& strKeyName, const std::string& strName,
                                  const std::string& strShortName, long nOrd, const std::string& strNotice,
                                  bool* pbUpdateFailed = nullptr);
    // AddOrUpdateRow of every built-in row, the missing ones stored in one step; true when the table then holds
    // exactly those rows.
    bool AddBuiltInRows(std::span<const CodeRowDef> rows);
    // The first row in ID order whose KeyName, else ShortName, else Name equals the text without regard to case.
    CDBObjectList* FindByName(std::string_view strText) const;

private:
    // A new row of this table holding the built-in values, not stored; null when the class makes no list row.
    std::unique_ptr<CDBObjectList> NewRow(long nID, const std::string& strKeyName, const std::string& strName,
                                          const std::string& strShortName, long nOrd,
                                          const std::string& strNotice) const;
    // Takes a stored row into the table (once) and answers it.
    CDBObjectList* Keep(std::unique_ptr<CDBObjectList> pRow);

    CDBObjectDatabase* m_pDatabase = nullptr;
};

// Code-table rows in display order: by Ord, then by ID; it does not own them.
class CSortDBObjectListOrderArray : public CSortDBObjectNameArray {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    virtual int CompareByOrd(const CDBObjectList* pElement, const CDBObjectList* pSought) const;
};
