#pragma once

#include "persist/DBColumn.h"

#include <span>
#include <type_traits>

class CDBColumnArray;

// The column table of a record class: one constant row per column, naming the column, its kind and the member
// the column is bound to. The record base defines a table's column array from these rows and binds it to record
// after record, so that INSERT, UPDATE, the table load, the dumps and CREATE TABLE all come from them; a new
// record class is a few rows:
//
//   constexpr DBColumnDef kMatrixColumns[] = {
//       {"Name", kDBKindText, DBMember<&CDBMatrix::m_strName>},
//       {"Initialised", kDBKindBoolean, DBMember<&CDBMatrix::m_bInitialised>},
//   };

// The column that a row defines: a value column, a reference to a record of another table (the member is a
// pointer to that record), or an indirect reference (the member is the bare ID of a row of the named table).
struct DBColumnDef {
    const char* name;
    int kind;
    DBColumnBinder member;
    int tag = 0;
    // Left out of SELECT and SET lists: a column that the table load does not read.
    bool notLoaded = false;
    // Defined only in the column arrays of INSERT statements: a column that a stored row never changes.
    bool insertOnly = false;
    // An indirect reference: the table whose IDs the column holds.
    const char* referencedTable = nullptr;
    // A reference: the array of the referenced table in the column array's database.
    const CDBReferencedTable* (*referencedArray)(const CDBDatabase* pDatabase) = nullptr;
};

// Appends the columns of the rows to the array (insert-only rows only when the array is built for an INSERT),
// each with the binder of its member.
void AddColumnDefs(CDBColumnArray& columns, std::span<const DBColumnDef> defs);

namespace dbcolumn_detail {

template <class T> struct MemberPointer;
template <class Class, class Member> struct MemberPointer<Member Class::*> {
    using OwnerClass = Class;
    using MemberType = Member;
};

template <auto pMember> bool BindMember(CDBColumn& column, CDBObject& record) {
    using Traits = MemberPointer<decltype(pMember)>;
    auto& owner = static_cast<typename Traits::OwnerClass&>(record);
    if constexpr (std::is_pointer_v<typename Traits::MemberType>) {
        if (!column.IsRefColumn()) {
            return false;
        }
        static_cast<CDBColumnRef&>(column).BindRecord(owner.*pMember);
        return true;
    } else {
        return column.Bind(DBValuePointer(&(owner.*pMember)));
    }
}

} // namespace dbcolumn_detail

// The binder of a member: DBMember<&CDBObjectName::m_strName>. A pointer member makes a reference column's binder.
template <auto pMember> inline constexpr DBColumnBinder DBMember = &dbcolumn_detail::BindMember<pMember>;
