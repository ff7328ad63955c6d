#pragma once

// An interval of an interval category: a lower and an upper border value and, at each end, a bracket that says
// whether the border itself belongs to it. Intervals decide membership and overlap, and can be cut by a value or
// by another interval, splitting off a new piece where the cut falls inside.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"

#include <cstdint>
#include <string>
#include <string_view>

class CDBInterval;
class COVCategoryInterval;
class COVValue;

class COVInterval : public CDBWrap {
public:
    // The bracket rows: Sharp holds the border, Round does not.
    enum EBracket { BracketSharp = 1, BracketRound = 2 };

    // For loading; the borders are built by InitFromDB.
    COVInterval(COVCategoryInterval* pCategory, CDBInterval* pRecord);
    // A new interval <From;To) of the category; a missing border is an empty value of the attribute's subtype.
    // The borders become the interval's. Nothing is stored until Insert.
    static COVInterval* COVIntervalNew(COVCategoryInterval* pCategory, COVValue* pFrom, COVValue* pTo);
    ~COVInterval() override;

    // The borders, then the record; a border that fails is deleted again and forgotten.
    bool Insert() override;
    bool Update() override;
    bool Delete() override;
    bool IsValid() const override;
    void Attach() override;
    void Detach() override;
    bool InitFromDB() override;
    // "Name": the text; "FromValue.x" and "ToValue.x": x of the border; "Closure": closedOpen and the like.
    bool GetParam(std::string& strText, std::string_view strName) override;

    // A copy for the category with copies of the borders and the same brackets; not stored.
    COVInterval* Clone(COVCategoryInterval* pCategory) const;
    bool IsNumeric() const;
    double GetMidpoint() const;

    CDBInterval* GetRecord() const;
    COVCategoryInterval* GetCategory() const { return m_pCategory; }
    const COVValue* GetFrom() const { return m_pFrom; }
    const COVValue* GetTo() const { return m_pTo; }
    long GetLeftBracket() const;
    long GetRightBracket() const;
    void SetLeftBracket(long nBracket);
    void SetRightBracket(long nBracket);
    // Copies the value into the border and keeps the category's array sorted; Update stores it.
    void SetFrom(const COVValue& value);
    void SetTo(const COVValue& value);

    bool Contains(const COVValue& value) const;
    // "<1;5)", or "<7>" when both borders are equal.
    std::string GetText() const;
    // Removes the value; a value inside splits off the upper piece as a new, stored interval. True when the
    // interval became empty.
    bool CutValue(const COVValue& value, COVInterval*& pNew);
    // Removes what the other interval covers; where it falls inside, the upper remainder becomes a new, stored
    // interval. True when the other covers this one completely.
    bool CutInterval(const COVInterval& other, COVInterval*& pNew);

    // The intervals of the category's record; false at the first that refuses.
    static bool LoadAllOfCategory(COVCategoryInterval* pCategory);

private:
    void Unprepare() const;

    COVCategoryInterval* m_pCategory;
    COVValue* m_pFrom = nullptr;
    COVValue* m_pTo = nullptr;
};

// By From, the left bracket (Sharp first), To, the right bracket (Round first); owns its intervals and lists
// equal ones.
class CSortOVIntervalArray : public CTypedObArray<COVInterval, CSortDBWrapArray> {
public:
    CSortOVIntervalArray() { SetAllowDuplicates(true); }
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }

    bool ContainsValue(const COVValue& value) const;
    bool ContainsLong(std::int32_t nValue) const;
    bool ContainsDouble(double dValue) const;
    bool ContainsBool(bool bValue) const;
    bool ContainsString(std::string_view text) const;
    bool OverlapsInterval(const COVInterval& interval) const;
    // Two or more intervals, each ending where the next begins (or, for integers, one before).
    bool IsContiguousChain() const;
};
