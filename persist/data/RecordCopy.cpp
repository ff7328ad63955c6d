/*
 * Copies a record column by column, using the source's column definitions to reach the members of
 * both records. One column object serves both sides, so each value or pointer is fetched from the
 * source before the column is bound to the copy.
 */
#include "persist/data/RecordCopy.h"

#include "persist/DBColumn.h"
#include "persist/DBColumnArray.h"
#include "persist/DBObject.h"
#include "persist/DBObjectDatabase.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace {

void CopyColumn(CDBColumn& column, CDBObject& source, CDBObject& copy) {
    if (column.IsRefColumn()) {
        auto& reference = static_cast<CDBColumnRef&>(column);
        if (!reference.BindTo(source)) {
            return;
        }
        // Read now, because binding to the copy redirects the column. Only the pointer is copied,
        // so both records share the referenced row.
        CObject* pRecord = reference.GetRecord();
        if (reference.BindTo(copy)) {
            reference.SetRecord(pRecord);
        }
        return;
    }
    if (!column.BindTo(source)) {
        return;
    }
    const DBValuePointer from = column.GetMember();
    if (!column.BindTo(copy)) {
        return;
    }
    std::visit(
        [](auto pFrom, auto pTo) {
            // Members of different types, or alternatives that are not pointers, are skipped
            // without an error.
            if constexpr (std::is_same_v<decltype(pFrom), decltype(pTo)> && std::is_pointer_v<decltype(pFrom)>) {
                *pTo = *pFrom;
            }
        },
        from, column.GetMember());
}

} // namespace

void CopyRecordColumns(const CDBObject& source, CDBObject& copy, std::span<const std::string_view> kept) {
    CDBColumnArray columns(copy.GetDatabase());
    source.DefineColumns(columns);
    // Binding only reads the source's members.
    auto& from = const_cast<CDBObject&>(source);
    for (int i = 0; i < columns.GetSize(); ++i) {
        CDBColumn& column = *columns.GetColumn(i);
        if (column.IsIDColumn() || std::ranges::find(kept, column.GetName()) != kept.end()) {
            continue;
        }
        CopyColumn(column, from, copy);
    }
}
