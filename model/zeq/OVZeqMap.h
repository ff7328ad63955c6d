#pragma once

// A mapping ties one tag role of an analytic question or of a question pattern to what fills it: an attribute
// group for the cedent roles, a 4ft quantifier type for the quantifier role, the filter flags for the filter
// role, or its text alias. Its texts fill the tags of its owner's text, so every stored change of a mapping
// generates and stores the owner's texts again.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"

#include <string>

class CDBCodeTableRow;
class CDBZeqMap;
class CDBZeqPatternMap;
class COVAttributeGroup;
class COVZeq;
class COVZeqPattern;
class COVZeqPatternGridItem;
class COVZeqPatternMap;

// The rows of the map-type table, by identifier.
enum EZeqMapType {
    ZeqMapAntecedent = 1,
    ZeqMapSuccedent = 2,
    ZeqMapCondition = 3,
    ZeqMapFirstSet = 4,
    ZeqMapSecondSet = 5,
    ZeqMapQuantifier = 6,
    ZeqMapFilter = 7
};

// The map-type row of the identifier in the current metabase, or null.
CDBCodeTableRow* FindZeqMapType(long nMapType);

// A mapping of one owner kind (question or pattern) and its record kind.
template <class Owner, class Record> class COVZeqMapOf : public CDBWrap {
public:
    // A new mapping of the type for the owner: not by text, alias "-", mapped to nothing, every filter flag set,
    // Notice "-". Not stored.
    COVZeqMapOf(Owner* pOwner, long nMapType);
    // Of a loaded record, or of a new record that the caller made for the owner.
    COVZeqMapOf(Owner* pOwner, Record* pRecord);

    // The base operation; when it succeeds the owner's texts are generated and stored, and whatever that
    // answers the answer is true.
    bool Insert() override;
    bool Update() override;
    bool Delete() override;
    // Still in its owner's list of mappings.
    bool IsValid() const override;
    // Into (out of) the owner's list of mappings.
    void Attach() override;
    void Detach() override;

    Record* GetRecord() const;
    Owner* GetOwner() const { return m_pOwner; }
    COVAttributeGroup* GetAttributeGroup() const { return m_pAttributeGroup; }
    // The identifier of the map-type row; 0 without one.
    long GetMapType() const;

    // A cedent role is mapped to an attribute group, the quantifier role to a quantifier type; a filter is
    // always mapped; any other role never.
    bool IsMapped() const;
    // The text that fills a tag: the alias when the mapping is by text and the alias is allowed, else what it
    // maps to (for a quantifier its short or long name, for a filter the words of its flags). An unmapped role
    // gives "?" with the unset mark, else the role's name.
    std::string GetText(bool bUnsetMark, bool bUseAlias, bool bShortForm) const;

    // The texts of the list in order, joined with ", ": the first with the role's name when unmapped, the
    // others with "?".
    template <class Array> static std::string JoinTexts(const Array& maps);
    // Appends the mappings of the type, in order, to a list that does not own them; true when any was found.
    template <class Array> static bool CollectByType(Array& found, const Array& maps, long nMapType);
    template <class Array> static bool HasType(const Array& maps, long nMapType);

protected:
    // After a stored change of the mapping: the owner's texts generated and stored; the answer is the change's.
    bool StoreOwnerTexts(bool bStored);

    Owner* m_pOwner;
    COVAttributeGroup* m_pAttributeGroup;
};

class COVZeqMap : public COVZeqMapOf<COVZeq, CDBZeqMap> {
public:
    using COVZeqMapOf::COVZeqMapOf;
    // The mapping of a question made for a grid cell from its pattern's mapping: the pattern mapping's columns,
    // and a cedent role the pattern leaves unmapped takes the cell's group (the antecedent the row's, the
    // succedent the column's). Not stored.
    COVZeqMap(COVZeq* pZeq, const COVZeqPatternMap& patternMap, const COVZeqPatternGridItem& gridItem);

    // A mapping of the owner with a copy of this one's columns; not stored.
    COVZeqMap* CloneFor(COVZeq* pZeq) const;
};

class COVZeqPatternMap : public COVZeqMapOf<COVZeqPattern, CDBZeqPatternMap> {
public:
    using COVZeqMapOf::COVZeqMapOf;

    COVZeqPatternMap* CloneFor(COVZeqPattern* pPattern) const;
};

// By the Ord of the map-type row, then identifier; owns its mappings.
template <class Map> class CSortOVZeqMapOrderArrayOf : public CTypedObArray<Map, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return this->FindIDLinear(nID, nIndex); }
};

using CSortOVZeqMapOrderArray = CSortOVZeqMapOrderArrayOf<COVZeqMap>;
using CSortOVZeqPatternMapOrderArray = CSortOVZeqMapOrderArrayOf<COVZeqPatternMap>;

template <class Owner, class Record>
template <class Array>
std::string COVZeqMapOf<Owner, Record>::JoinTexts(const Array& maps) {
    std::string strText;
    for (int i = 0; i < maps.GetSize(); ++i) {
        strText += (i > 0 ? ", " : "") + maps.GetAt(i)->GetText(i > 0, true, false);
    }
    return strText;
}

template <class Owner, class Record>
template <class Array>
bool COVZeqMapOf<Owner, Record>::CollectByType(Array& found, const Array& maps, long nMapType) {
    found.SetOwning(false);
    bool bFound = false;
    for (int i = 0; i < maps.GetSize(); ++i) {
        if (maps.GetAt(i)->GetMapType() == nMapType) {
            found.Add(maps.GetAt(i));
            bFound = true;
        }
    }
    return bFound;
}

template <class Owner, class Record>
template <class Array>
bool COVZeqMapOf<Owner, Record>::HasType(const Array& maps, long nMapType) {
    for (int i = 0; i < maps.GetSize(); ++i) {
        if (maps.GetAt(i)->GetMapType() == nMapType) {
            return true;
        }
    }
    return false;
}
