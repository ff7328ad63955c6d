#pragma once

// The characteristics of a Contravo case: how the values of one data column of the generated data are to be
// filled, with the enumerated values (and their frequencies) the column may take. The case owns its
// characteristics, a characteristic its enumerated values, and an enumerated value its typed value.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"

#include <memory>
#include <string>
#include <string_view>

class CDBCTCharib;
class CDBCTCharibEnumValue;
class COVCTCase;
class COVCTCharibEnumValue;
class COVDataColumn;
class COVValue;

// By the typed values (NULL and no value first); equal values are all kept. Owns its values.
class CSortOVCTCharibEnumValueArray : public CTypedObArray<COVCTCharibEnumValue, CSortDBWrapArray> {
public:
    CSortOVCTCharibEnumValueArray() { SetAllowDuplicates(true); }
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

class COVCTCharib : public CDBWrap {
public:
    // The data column and the lookup columns are the loaded columns that wrap the record's, or none.
    COVCTCharib(COVCTCase* pCase, CDBCTCharib* pRecord);

    // Its enumerated values, then its own row.
    bool Delete() override;
    // Still in its case's characteristics.
    bool IsValid() const override;
    // Into (out of) its case's characteristics.
    void Attach() override;
    void Detach() override;
    // Attach, then the enumerated values of the record.
    bool InitFromDB() override;

    CDBCTCharib* GetRecord() const;
    COVCTCase* GetCase() const { return m_pCase; }
    COVDataColumn* GetDataColumn() const { return m_pDataColumn; }
    COVDataColumn* GetLookupSourceColumn() const { return m_pLookupSource; }
    COVDataColumn* GetLookupDestinationColumn() const { return m_pLookupDestination; }
    CSortOVCTCharibEnumValueArray& GetEnumValues() { return m_enumValues; }

    // One characteristic per valid characteristic record of the case; false at the first that refuses.
    static bool LoadAllOfCase(COVCTCase* pCase);

private:
    COVCTCase* m_pCase;
    COVDataColumn* m_pDataColumn;
    COVDataColumn* m_pLookupSource;
    COVDataColumn* m_pLookupDestination;
    CSortOVCTCharibEnumValueArray m_enumValues;
};

// By the record's order number, then identifier; owns its characteristics.
class CSortOVCTCharibOrderArray : public CTypedObArray<COVCTCharib, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

class COVCTCharibEnumValue : public CDBWrap {
public:
    // Of a loaded record; its value is read by InitFromDB.
    COVCTCharibEnumValue(COVCTCharib* pCharib, CDBCTCharibEnumValue* pRecord);
    // A new enumerated value of the characteristic holding the value, which it takes over: no frequency, not
    // random, Notice "-". Not stored.
    COVCTCharibEnumValue(COVCTCharib* pCharib, COVValue* pValue);
    ~COVCTCharibEnumValue() override;

    // The value first, then its own row; a value that cannot be stored is dropped, and the answer is false.
    bool Insert() override;
    // Its own row, then the value's.
    bool Update() override;
    // Its own row, then the value's.
    bool Delete() override;
    // Still in its characteristic's values.
    bool IsValid() const override;
    void Attach() override;
    void Detach() override;
    // The value of the record's value row, then Attach; false when that row holds no value of a known kind.
    bool InitFromDB() override;
    // An empty name or "Name": the value text; "Value" and one separating character before a name ask the value
    // for it; other names are the record's columns.
    bool GetParam(std::string& strText, std::string_view strName) override;

    CDBCTCharibEnumValue* GetRecord() const;
    COVCTCharib* GetCharib() const { return m_pCharib; }
    COVValue* GetValue() const { return m_pValue.get(); }
    // "random" for a random value, a date as day.month.year, otherwise the value's text.
    std::string GetValueText() const;
    // An enumerated value of the characteristic with a copy of this one's value and the defaults of a new one;
    // not stored.
    COVCTCharibEnumValue* Clone(COVCTCharib* pCharib) const;

    // One enumerated value per enumerated-value record of the characteristic; false at the first that refuses.
    static bool LoadAllOfCharib(COVCTCharib* pCharib);

private:
    COVCTCharib* m_pCharib;
    std::unique_ptr<COVValue> m_pValue;
};
