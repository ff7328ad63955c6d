#pragma once

// A typed value ("tmValue"): an integer, a floating-point number, a text, a Boolean or a date and time (as a day
// number, persist/DayNumber.h), possibly infinite or NULL. Enumeration values and interval borders refer to
// values; a value has no owner. Every object database (the metabase, the knowledge base) holds a table of its own.

#include "persist/DBObject.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>

class CDBValue : public CDBRecordOf<CDBValue, CDBObject> {
public:
    static constexpr const char* kTableName = "tmValue";
    static constexpr const char* kIDColumn = "ValueID";
    static constexpr int kObjectType = 406;
    static constexpr int kDataGroup = 1;
    static std::span<const DBColumnDef> Columns();

    CDBValue() = default;
    // A new finite, non-NULL value of the type, in the database of the type's row; its ID is -1 until it is
    // stored.
    explicit CDBValue(CDBValueSubType* pValueSubType);

    // A new value of the same type and content. Not stored.
    CDBValue* CreateCopy() const;

    // Takes a fresh ID from its database's values, whatever ID it held, and stores the row.
    bool DBInsert() override;

    // Only the member of the type carries the value; infinity and NULL stand beside it.
    CDBValueSubType* m_pValueSubType = nullptr;
    std::int32_t m_nValueLong = 0;
    double m_dValueFloat = 0.0;
    std::string m_strValueString;
    bool m_bValueBool = false;
    CDBInfinityType* m_pInfinityType = nullptr;
    bool m_bIsNULLValue = false;
};

using CSortDBValueArray = CSortDBRecordArray<CDBValue>;
