#pragma once

#include "base/SortObArray.h"
#include "persist/DBObject.h"

#include <string>
#include <string_view>

// A record with a name and a note: the base of most tables of the metabase (data tables, attributes, tasks,
// groups, code-table rows). Name is column "Name" (text), Notice column "Notice" (memo).
class CDBObjectName : public CDBObject {
public:
    CDBObjectName() = default;
    // Name "?" and Notice "-".
    explicit CDBObjectName(long nID) : CDBObject(nID), m_strName("?"), m_strNotice("-") {}
    // Notice "-".
    CDBObjectName(long nID, std::string strName) : CDBObject(nID), m_strName(std::move(strName)), m_strNotice("-") {}

    void DefineColumns(CDBColumnArray& columns) const override;
    std::string GetName() const override { return m_strName; }
    // Renames the record when the name differs (in case too), unlinking it first and linking it again so that
    // every name-sorted array of its owner stays in order; false when the name is the same. Nothing is stored.
    virtual bool SetName(const std::string& strName);
    virtual std::string GetNameCopy() const { return m_strName; }

    // The ID column, "Name", "Notice".
    static void DefineTableColumns(CDBColumnArray& columns);

    std::string m_strName;
    std::string m_strNotice;
};

// A view of named records sorted by name without regard to case, then by ID; it does not own them.
class CSortDBObjectNameArray : public CSortObArray {
public:
    CSortDBObjectNameArray() { SetOwning(false); }

    CDBObjectName* GetRecordAt(int nIndex) const { return static_cast<CDBObjectName*>(GetAt(nIndex)); }

    int Compare(const CObject* pElement, const CObject* pSought) const override;
    virtual int CompareByName(const CDBObjectName* pElement, const CDBObjectName* pSought) const;
    // Bisection by name without regard to case: true and the index of a record of that name (with duplicates
    // allowed, the first one), or false and the index where the name would stand.
    virtual bool FindIndexByName(std::string_view strName, int& nIndex) const;
};
