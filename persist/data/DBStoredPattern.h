#pragma once

// A stored pattern ("tbStoredPattern"): a named table of frequencies, Rows by Cols cells with a label and item
// names for each side, that a user keeps as background knowledge. Each cell's frequency is a row of
// "tbStoredPatternFrequency".

#include "persist/DBObject.h"
#include "persist/DBObjectName.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CDBStoredPatternFrequency;
class CDBUser;

class CDBStoredPattern : public CDBRecordOf<CDBStoredPattern, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tbStoredPattern";
    static constexpr const char* kIDColumn = "StoredPatternID";
    static constexpr int kObjectType = 2200;
    static constexpr int kDataGroup = 1;
    static std::span<const DBColumnDef> Columns();

    CDBStoredPattern() = default;
    // A new pattern of the current user with empty labels and item names.
    CDBStoredPattern(long nID, const std::string& strName, long nRows, long nCols);

    // A new pattern of the current user with a new ID and this one's name, size, labels and item names; its
    // Notice is "-" and its use count 0. Not stored.
    CDBStoredPattern* CreateCopy() const;
    // Stores, for this pattern, a frequency of the same row, column and value for each frequency of the source,
    // in list order. All in one transaction: on a failure no frequency of the copy stays, and the answer is false.
    bool CopyFrequenciesFrom(const CDBStoredPattern& source);

    // Refused for a pattern of another user and while stored rows use it.
    bool CanDelete(bool bShowMessage) override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }
    std::vector<CDBObject*> CountedReferences() const;

    void AddFrequency(CDBStoredPatternFrequency* pFrequency);
    void RemoveFrequency(const CDBStoredPatternFrequency* pFrequency);

    std::int32_t m_nRows = 0;
    std::int32_t m_nCols = 0;
    std::string m_strRowLabel;
    std::string m_strColLabel;
    std::string m_strRowItemsNames;
    std::string m_strColItemsNames;
    CDBUser* m_pUser = nullptr;
    long m_nSavedCountUsed = 0;

    CSortDBChildArray<CDBStoredPatternFrequency> m_frequencies;
};

using CSortDBStoredPatternArray = CSortDBRecordArray<CDBStoredPattern>;

// The frequency of one cell; Row and Col count from 0.
class CDBStoredPatternFrequency : public CDBRecordOf<CDBStoredPatternFrequency, CDBObject> {
public:
    static constexpr const char* kTableName = "tbStoredPatternFrequency";
    static constexpr const char* kIDColumn = "StoredPatternFrequencyID";
    static constexpr int kObjectType = 2201;
    static constexpr int kDataGroup = 1;
    static std::span<const DBColumnDef> Columns();

    CDBStoredPatternFrequency() = default;
    // A new frequency without an ID (-1): it takes the next free one when it is stored.
    CDBStoredPatternFrequency(CDBStoredPattern* pStoredPattern, long nRow, long nCol, long nFrequency);

    bool DBInsert() override;
    // Only with its pattern.
    bool IsValid() const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBStoredPattern* m_pStoredPattern = nullptr;
    std::int32_t m_nRow = 0;
    std::int32_t m_nCol = 0;
    std::int32_t m_nFrequency = 0;
};

using CSortDBStoredPatternFrequencyArray = CSortDBRecordArray<CDBStoredPatternFrequency>;
