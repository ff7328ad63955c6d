#pragma once

// The kinds of category: a set of values (each linked by a row of its own), a union of intervals, and the
// complement of another category, which lives in memory only.

#include "model/OVCategory.h"
#include "model/OVInterval.h"
#include "model/OVValueArray.h"

class COVCategoryEnum : public COVCategory {
public:
    COVCategoryEnum(COVAttribute* pAttribute, CDBCategory* pRecord);
    static COVCategoryEnum* COVCategoryEnumNew(COVAttribute* pAttribute, const std::string& strName,
                                               std::int32_t nOrder);

    // The values go first, each with its link row, then the category. Above 100 values the wait dialog shows
    // it; its Cancel deletes nothing and answers false.
    bool Delete() override;
    // Registers the category, then builds one value per link row.
    bool InitFromDB() override;
    // "Enum": the values.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // A copy with copies of the values, none of them stored.
    COVCategory* Clone(COVAttribute* pAttribute) const override;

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
    COVCategoryEnum(const COVCategoryEnum& source, COVAttribute* pAttribute) : COVCategory(source, pAttribute) {}
    // The link row of the value, deleted and freed, and the value out of the list, deleted and freed.
    bool DropValue(COVValue* pValue);

    CSortOVValueArray m_values;
};

class COVCategoryInterval : public COVCategory {
public:
    COVCategoryInterval(COVAttribute* pAttribute, CDBCategory* pRecord);
    static COVCategoryInterval* COVCategoryIntervalNew(COVAttribute* pAttribute, const std::string& strName,
                                                       std::int32_t nOrder);

    // The intervals go first, then the category; the wait dialog and its Cancel as for the values of an
    // enumeration.
    bool Delete() override;
    bool InitFromDB() override;
    // "Interval": the intervals.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // A copy with stored copies of the intervals; null when one cannot be stored.
    COVCategory* Clone(COVAttribute* pAttribute) const override;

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
    COVCategoryInterval(const COVCategoryInterval& source, COVAttribute* pAttribute)
        : COVCategory(source, pAttribute) {}

    CSortOVIntervalArray m_intervals;
};

// Everything another category of the same attribute does not hold: each test answers the opposite of the
// source's. Built in memory for the decision-tree settings of tasks; its record is never stored, so storing and
// deleting it do nothing, and it cannot be deleted.
class COVCategoryAllOthers : public COVCategory {
public:
    // Named "No" for a source named "Yes", "Ne" for "Ano" (case ignored), else "¬" and the source's name; of the
    // source's subtype, ordered right after it.
    COVCategoryAllOthers(COVAttribute* pAttribute, COVCategory* pSource);
    // The record was never stored: it goes with the object.
    ~COVCategoryAllOthers() override;

    bool Insert() override { return true; }
    bool Update() override { return true; }
    bool Delete() override { return true; }
    bool CanDelete(bool) override { return false; }
    bool GetArray(CExtObArray*&, std::string_view) override { return false; }
    void Attach() override {}
    void Detach() override {}
    bool InitFromDB() override { return false; }

    bool IsAllOthers() const override { return true; }
    bool ContainsValue(const COVValue& value) const override { return !m_pSource->ContainsValue(value); }
    bool ContainsLong(std::int32_t nValue) const override { return !m_pSource->ContainsLong(nValue); }
    bool ContainsDouble(double dValue) const override { return !m_pSource->ContainsDouble(dValue); }
    bool ContainsBool(bool bValue) const override { return !m_pSource->ContainsBool(bValue); }
    bool ContainsString(std::string_view text) const override { return !m_pSource->ContainsString(text); }
    bool ContainsDate(const SDate& date) const override { return !m_pSource->ContainsDate(date); }
    bool OverlapsInterval(const COVInterval& interval) const override {
        return !m_pSource->OverlapsInterval(interval);
    }
    bool AreValuesOfSubtype(long nValueSubType) const override { return m_pSource->AreValuesOfSubtype(nValueSubType); }
    bool HasNumericValue() const override { return m_pSource->HasNumericValue(); }
    // The mean of the means of the attribute's other categories; 0 when the source is the only one.
    double GetMeanValue() const override;
    // Some category of the attribute other than the source overlaps the other category.
    bool Overlaps(const COVCategory& other) const override;
    bool IsEmpty() const override { return !m_pSource->IsEmpty(); }
    // The negation of the source's card, made again whenever the source's card changed.
    CKartaVlastnosti* GetKarta() const override;

    COVCategory* GetSource() const { return m_pSource; }

private:
    COVCategory* m_pSource;
    // The complement and what it was made from: the source's card and its change count then.
    mutable CKartaVlastnosti* m_pComplement = nullptr;
    mutable CKartaVlastnosti* m_pMadeFrom = nullptr;
    mutable std::uint32_t m_nMadeAtChange = 0;
};
