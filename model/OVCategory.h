#pragma once

// A category: one named part of the values of an attribute. The kinds (a set of values, a set of intervals, the
// complement of another category) answer the value tests, overlap and subtraction; the base keeps the order, the
// X-category and include-NULL flags, and writes the texts of sets of categories.

#include "base/DateTime.h"
#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"

#include <cstdint>
#include <string>
#include <string_view>

class CDBCategory;
class CHiliteSegmentArray;
class CKartaVlastnosti;
class COVAttribute;
class COVInterval;
class COVValue;

// The objects of background knowledge that name an attribute or a category (mutual influences, the rows and
// columns of their grids), by identifier. They add and remove themselves as they attach and detach; the array
// does not own them, but deleting what they name deletes them.
class CSortOVBackgroundArray : public CTypedObArray<CDBWrap, CSortDBWrapArray> {
public:
    CSortOVBackgroundArray() { SetOwning(false); }
};

class COVCategory : public CDBWrapName {
public:
    // The subtype rows of categories.
    enum ESubType { SubTypeEnumeration = 1, SubTypeInterval = 2, SubTypeFuzzyInterval = 3 };
    // The rows of Boolean categories.
    enum EBoolType { BoolNotSet = 1, BoolTrue = 2, BoolFalse = 3 };

    // For loading.
    COVCategory(COVAttribute* pAttribute, CDBCategory* pRecord);
    // The card goes back to the card pool.
    ~COVCategory() override;

    // On success the attribute's cards are to be built again.
    bool Insert() override;
    // The mutual influences that name the category (last first), then the category.
    bool Delete() override;
    // Listed by the attribute, or its X-category.
    bool IsValid() const override;
    void Attach() override;
    void Detach() override;
    bool InitFromDB() override { Attach(); return true; }
    // "Frequency": the number of rows of the category's card, its attribute's cards built first; "Not computed"
    // without a card.
    bool GetParam(std::string& strText, std::string_view strName) override;

    // A copy for the attribute with copies of the values or intervals; null for a kind that is not copied.
    virtual COVCategory* Clone(COVAttribute*) const { return nullptr; }
    virtual bool IsAllOthers() const { return false; }
    // Without a kind of its own: "attribute.order".
    virtual std::string GetText() const;
    virtual bool ContainsValue(const COVValue& value) const;
    virtual bool ContainsLong(std::int32_t nValue) const;
    virtual bool ContainsDouble(double dValue) const;
    virtual bool ContainsBool(bool bValue) const;
    virtual bool ContainsString(std::string_view text) const;
    virtual bool ContainsDate(const SDate& date) const;
    virtual bool OverlapsInterval(const COVInterval& interval) const;
    virtual bool AreValuesOfSubtype(long nValueSubType) const;
    virtual bool HasNumericValue() const;
    virtual double GetMeanValue() const;
    // Both cover NULL.
    virtual bool Overlaps(const COVCategory& other) const;
    // Gives up what the other category holds; true when this category became empty. The base gives up NULL
    // and takes the opposite Boolean type, and never becomes empty.
    virtual bool Subtract(const COVCategory& other);
    // Covers no NULL (the kinds add their values).
    virtual bool IsEmpty() const;
    // The rows of the data table whose value falls into the category; null until the attribute builds it.
    // Made first when the attribute holds them as a loaded row index.
    virtual CKartaVlastnosti* GetKarta() const;

    // Takes the card, the one held before going back to the card pool.
    void SetKarta(CKartaVlastnosti* pKarta);
    // Forgets the card without releasing it (another holder took it); the attribute's cards are then incomplete.
    void DropKarta();
    // The row into the card, or the card's test of the row; the category must hold a card.
    void AddRowToKarta(int nRow);
    // Counts every change of the card (another card, none, or a row added), so that what was made from it can
    // tell that it is out of date even when a card from the pool comes back at the same address.
    std::uint32_t GetKartaChanges() const { return m_nKartaChanges; }
    bool IsRowInCategory(int nRow) const;
    // The number of rows of the card, 0 without one.
    int GetRowCount() const;

    CDBCategory* GetRecord() const;
    COVAttribute* GetAttribute() const { return m_pAttribute; }
    long GetSubTypeID() const;
    std::int32_t GetOrder() const;
    bool IsXCategory() const;
    bool IncludesNULL() const;

    // Moves the category to its place in the attribute's order; Update stores it.
    void SetOrder(std::int32_t nOrder);
    void SetIncludeNULL(bool bInclude);
    // Moves the category between the attribute's categories and its X-category slot, and stores the flag.
    void SetXCategoryFlag(bool bFlag);
    // {"Category":"name"}, the name escaped as a JSON string.
    std::string GetJSON() const;

    void AddMutualDep(CDBWrap* pMutualDep);
    void RemoveMutualDep(CDBWrap* pMutualDep);
    const CSortOVBackgroundArray& GetMutualDeps() const { return m_mutualDeps; }

protected:
    // A new category; with order -1 it comes after the attribute's last category.
    COVCategory(COVAttribute* pAttribute, long nSubType, const std::string& strName, std::int32_t nOrder);
    // A new, unstored copy of the source for the attribute: its subtype, name, note, Boolean type and flags, with
    // order -1.
    COVCategory(const COVCategory& source, COVAttribute* pAttribute);
    // The attribute's cards are to be built again.
    void Unprepare() const;

    COVAttribute* m_pAttribute;

private:
    CSortOVBackgroundArray m_mutualDeps;
    CKartaVlastnosti* m_pKarta = nullptr;
    std::uint32_t m_nKartaChanges = 0;
};

// The categories of one attribute in no particular order, as the literals of a hypothesis hold them; the array
// does not own them.
class COVCategoryArray : public CTypedObArray<COVCategory, CDBWrapArray> {
public:
    COVCategoryArray() { SetOwning(false); }

    // The names joined by ", ", or a range ("<= c3", ">= c4", "c2...c4") for three or more neighbours of an
    // attribute whose categories read as a scale.
    std::string GetText() const;
    // The segments that write the set with highlights, each carrying the object: like GetText, but ranges of
    // two or more neighbours, "," between names and ".." between the ends, and neighbouring interval names merged
    // ("<=5", "(2;6)").
    void AppendHiliteText(CHiliteSegmentArray& segments, const void* pObject) const;
    // The categories' JSON texts joined by ",".
    std::string GetJSON() const;
    // At least the minimum number, and every two neighbours of the array neighbours in the attribute's order.
    bool IsContiguous(int nMinimum) const;
    COVCategory* FindContaining(const COVValue& value) const;
};

// By order, then identifier; owns its categories.
class CSortOVCategoryOrderArray : public CTypedObArray<COVCategory, CSortDBWrapNameArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
    // Numbers the categories 0, 1, 2 … in their order and stores those whose number changed; no activity-log
    // entries are written meanwhile.
    bool RenumberOrder();
};

// The text of a JSON string without its quotes: quotes, backslashes and control characters escaped.
std::string EscapeJSON(std::string_view text);
