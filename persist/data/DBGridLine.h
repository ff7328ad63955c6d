#pragma once

// A row or a column of a grid that lays items out (attributes in a mutual-influence grid, meta-attributes in a
// meta-attribute grid, attribute groups in the grid of a question pattern): the grid it belongs to, the item
// placed on it and its position. Record names its table, its two reference columns (kGridColumn, kItemColumn)
// and the grid's list it enters (kGridList).

#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>

template <class Record, class Grid, DBTableName GridTable, class Item, DBTableName ItemTable>
class CDBGridLineOf : public CDBRecordOf<Record, CDBObject> {
public:
    static std::span<const DBColumnDef> Columns() {
        static constexpr DBColumnDef kColumns[] = {
            RefColumn<GridTable>(Record::kGridColumn, DBMember<&CDBGridLineOf::m_pGrid>),
            RefColumn<ItemTable>(Record::kItemColumn, DBMember<&CDBGridLineOf::m_pItem>),
            {"Ord", kDBKindInteger, DBMember<&CDBGridLineOf::m_nOrd>},
        };
        return kColumns;
    }

    CDBGridLineOf() = default;
    CDBGridLineOf(long nID, Grid* pGrid, Item* pItem, long nOrd)
        : CDBRecordOf<Record, CDBObject>(nID), m_pGrid(pGrid), m_pItem(pItem), m_nOrd(static_cast<std::int32_t>(nOrd)) {}

    void AttachToOwner() override {
        if (m_pGrid != nullptr) {
            (m_pGrid->*Record::kGridList).AddChild(static_cast<Record*>(this));
        }
    }
    void DetachFromOwner() override {
        if (m_pGrid != nullptr) {
            (m_pGrid->*Record::kGridList).RemoveChild(static_cast<Record*>(this));
        }
    }

    Grid* m_pGrid = nullptr;
    Item* m_pItem = nullptr;
    std::int32_t m_nOrd = 0;
};
