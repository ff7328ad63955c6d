#pragma once

// The kinds of category: a set of values (each linked by a row of its own) and a union of intervals.

#include "model/OVCategory.h"
#include "model/OVInterval.h"
#include "model/OVValueArray.h"

class COVCategoryEnum : public COVCategory {
public:
    COVCategoryEnum(COVAttribute* pAttribute, CDBCategory* pRecord);
    static COVCategoryEnum* COVCategoryEnumNew(COVAttribute* pAttribute, const std::string& strName,
                                               std::int32_t nOrder);

    // The values go first, each with its link row, then the category.
    bool Delete() override;
    // Registers the category, then builds one value per link row.
    bool InitFromDB() override;

    std::string GetText() const override;
    bool ContainsValue(const COVValue& value) const override;
    bool ContainsLong(std::int32_t nValue) const override;
    bool ContainsDouble(double dValue) const override;
    bool ContainsBool(bool bValue) const override;
    bool ContainsString(std::string_view text) const override;
    bool OverlapsInterval(const COVInterval& interval) const override;
    bool AreValuesOfSubtype(long nValueSubType) const override;
    bool HasNumericValue() const override;
    double GetMeanValue() const override;
    bool Overlaps(const COVCategory& other) const override;
    bool Subtract(const COVCategory& other) override;
    bool IsEmpty() const override;

    // Stores the value and its link row; an equal value already listed leaves the new one stored but unlisted.
    bool AddValue(COVValue* pValue);
    // Deletes the link row and the value; the caller frees the value.
    bool RemoveValue(COVValue* pValue);
    const CSortOVValueArray& GetValues() const { return m_values; }

private:
    COVCategoryEnum(COVAttribute* pAttribute, const std::string& strName, std::int32_t nOrder)
        : COVCategory(pAttribute, SubTypeEnumeration, strName, nOrder) {}
    // The link row of the value, deleted and freed, and the value out of the list, deleted and freed.
    bool DropValue(COVValue* pValue);

    CSortOVValueArray m_values;
};

class COVCategoryInterval : public COVCategory {
public:
    COVCategoryInterval(COVAttribute* pAttribute, CDBCategory* pRecord);
    static COVCategoryInterval* COVCategoryIntervalNew(COVAttribute* pAttribute, const std::string& strName,
                                                       std::int32_t nOrder);

    bool Delete() override;
    bool InitFromDB() override;

    // The merged interval when the intervals form a chain, else their texts joined by ", ".
    std::string GetText() const override;
    bool ContainsValue(const COVValue& value) const override;
    bool ContainsLong(std::int32_t nValue) const override;
    bool ContainsDouble(double dValue) const override;
    bool ContainsBool(bool bValue) const override;
    bool ContainsString(std::string_view text) const override;
    bool OverlapsInterval(const COVInterval& interval) const override;
    bool AreValuesOfSubtype(long nValueSubType) const override;
    bool HasNumericValue() const override;
    double GetMeanValue() const override;
    bool Overlaps(const COVCategory& other) const override;
    bool Subtract(const COVCategory& other) override;
    bool IsEmpty() const override;

    const CSortOVIntervalArray& GetIntervals() const { return m_intervals; }
    CSortOVIntervalArray& GetIntervals() { return m_intervals; }

private:
    COVCategoryInterval(COVAttribute* pAttribute, const std::string& strName, std::int32_t nOrder)
        : COVCategory(pAttribute, SubTypeInterval, strName, nOrder) {}

    CSortOVIntervalArray m_intervals;
};
