#pragma once

#include "base/Object.h"
#include "persist/DBValue.h"

#include <string>
#include <string_view>
#include <type_traits>

class CDBColumn;
class CDBDatabase;
class CDBObject;
class CDBReferencedTable;
class OdbcParameterSink;
struct CDBVariant;

// Binds a column to its member in one record of the column's table; the column tables of the record classes
// make one per member at compile time (persist/DBColumnDef.h). False when the member cannot hold the column.
using DBColumnBinder = bool (*)(CDBColumn& column, CDBObject& record);

// A column descriptor: what one column of a metabase table holds and which member of a record object its value
// lives in. A record class describes its table as a list of these (a column array) and binds each to one of
// its members; from the bound values come the SQL literals, the bound parameters and the dump fields of the
// row, and into them go the fields of a loaded row or of a dump line.
class CDBColumn : public CObject {
public:
    // The tag is kept for the record classes that give one; the column itself never reads it. A not-loaded
    // column is left out of SELECT and SET lists unless a list asks for all columns.
    CDBColumn(std::string strName, int nKind, int nTag = 0, bool bNotLoaded = false);

    const std::string& GetName() const { return m_strName; }
    void SetName(std::string strName) { m_strName = std::move(strName); }
    int GetKind() const { return m_nKind; }
    int GetTag() const { return m_nTag; }
    bool IsNotLoaded() const { return m_bNotLoaded; }
    // Added to every ID a loaded value or dump field gives, when rows are copied into a database whose IDs are
    // shifted.
    long GetIDOffset() const { return m_nIDOffset; }
    void SetIDOffset(long nOffset) { m_nIDOffset = nOffset; }

    // Binds the member the column's values go into and come from. False, leaving the column unbound, when the
    // member's type cannot hold the column's kind, or for a reference column (BindRecord binds those).
    bool Bind(const DBValuePointer& member);
    const DBValuePointer& GetMember() const { return m_member; }
    // How the column finds its member in any record of its table, so that one column array serves record after
    // record (a table load binds each new record with it).
    void SetBinder(DBColumnBinder binder) { m_binder = binder; }
    // Binds the column to its member in the record; false without a binder.
    bool BindTo(CDBObject& record) { return m_binder != nullptr && m_binder(*this, record); }

    // A field of a loaded row and a field of a dump line into the member. An unbound column ignores them.
    virtual void SetFromVariant(const CDBVariant& value);
    virtual void SetFromText(std::string_view text);
    virtual bool IsIDColumn() const { return false; }
    virtual bool IsRefColumn() const { return false; }
    virtual bool IsRefIndirectColumn() const { return false; }
    // The name under which the column's ID offset is looked up.
    virtual std::string GetMapName() const { return m_strName; }

    // The text of the bound value. Plain (the dump form) or without a database: Booleans "Y" and "N", dates
    // "dd-mm-yyyy" and date-times "dd-mm-yyyy-hh-mm-ss" where no database gives the format; otherwise the
    // database's literals. Memo line breaks become "||". An unbound column gives an empty text.
    virtual std::string GetValueText(const CDBDatabase* pDatabase, bool bPlain) const;
    // QuoteSQLText of the text with this column's kind.
    std::string QuoteValue(std::string_view text) const;
    // The SQL literal of the bound value.
    std::string GetSQLValue(const CDBDatabase* pDatabase) const;
    // "name = literal".
    std::string GetAssignment(const CDBDatabase* pDatabase) const;
    // The type name of the kind in a schema script for the platform (persist/SQLPlatform.h).
    std::string GetSQLTypeName(int nScriptDialect) const;

    // Binds the bound value as parameter nIndex of the statement, stored as its literal stores it (an empty
    // text as NULL, memo line breaks as "||", a Boolean as 1 or 0, a number that is not finite as NULL) except
    // that a double goes exactly. False for an unbound column.
    virtual bool BindParameter(OdbcParameterSink& statement, int nIndex) const;

protected:
    std::string m_strName;
    int m_nKind;
    int m_nTag;
    bool m_bNotLoaded;
    long m_nIDOffset = 0;
    DBValuePointer m_member;
    DBColumnBinder m_binder = nullptr;
};

// The ID column of a table: an integer whose stored values get the ID offset added.
class CDBColumnID : public CDBColumn {
public:
    CDBColumnID(std::string strName, int nTag);

    void SetFromVariant(const CDBVariant& value) override;
    void SetFromText(std::string_view text) override;
    bool IsIDColumn() const override { return true; }
};

// A reference to a record of another table: the column holds the referenced ID, the member a pointer to the
// record, found by ID in the referenced table's array when a row is read.
class CDBColumnRef : public CDBColumn {
public:
    CDBColumnRef(std::string strName, const CDBReferencedTable* pReferencedTable, int nTag);

    // Binds the record pointer member; Record is the referenced record class. Plain function pointers, no
    // allocation: a table load binds every row anew.
    template <class Record> void BindRecord(Record*& pMember) {
        static_assert(std::is_base_of_v<CObject, Record>, "a referenced record is a CObject");
        m_pMember = &pMember;
        m_getRecord = [](void* pBound) -> CObject* { return *static_cast<Record**>(pBound); };
        m_setRecord = [](void* pBound, CObject* pRecord) {
            *static_cast<Record**>(pBound) = dynamic_cast<Record*>(pRecord);
        };
    }
    bool IsBound() const { return m_pMember != nullptr; }
    // The referenced record, or null.
    CObject* GetRecord() const { return IsBound() ? m_getRecord(m_pMember) : nullptr; }
    // Points the bound member at the record (null for none); a record of another class gives null.
    void SetRecord(CObject* pRecord);

    void SetFromVariant(const CDBVariant& value) override;
    void SetFromText(std::string_view text) override;
    bool IsRefColumn() const override { return true; }
    // The referenced record's ID, or "NULL" when there is none.
    std::string GetValueText(const CDBDatabase* pDatabase, bool bPlain) const override;
    bool BindParameter(OdbcParameterSink& statement, int nIndex) const override;

private:
    void SetRecordByID(long nID);

    const CDBReferencedTable* m_pReferencedTable;
    void* m_pMember = nullptr;
    CObject* (*m_getRecord)(void* pMember) = nullptr;
    void (*m_setRecord)(void* pMember, CObject* pRecord) = nullptr;
};

// A reference kept as the bare ID of a record of the named table, never resolved to a record; 0 for none.
class CDBColumnRefIndirect : public CDBColumn {
public:
    CDBColumnRefIndirect(std::string strName, std::string strReferencedTable, int nTag);

    void SetFromVariant(const CDBVariant& value) override;
    // The null text and -1 give 0; any other ID gets the ID offset added.
    void SetFromText(std::string_view text) override;
    bool IsRefIndirectColumn() const override { return true; }
    // The referenced table's name: the offsets of a copy are per table.
    std::string GetMapName() const override { return m_strReferencedTable; }

private:
    std::string m_strReferencedTable;
};
