#pragma once

// The containers of the model: plain arrays of model objects, arrays sorted by record identifier and arrays
// sorted by record name; every family's array derives from one of them and differs only in its element type
// (CTypedObArray). An array that owns its elements deletes them when it is destroyed; the owning flag is set by
// default.

#include "base/SortObArray.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class CDBObject;
class CDBWrap;
class CDBWrapName;

// A plain array of model objects; it answers template queries about itself.
class COVObjectArray : public CExtObArray {
public:
    // "Count" (or an empty name): the element count.
    bool GetParam(std::string& strText, std::string_view strName) const;
    // The array itself.
    bool GetArray(CExtObArray*& pArray, std::string_view strName);
    // The element count when asked about this very array, else 0.
    int GetArrayCount(CExtObArray*& pArray, std::string_view strName) const;
};

class CDBWrapArray : public COVObjectArray {
public:
    CDBWrap* GetWrapAt(int nIndex) const;
};

// Sorted by ascending record identifier, without duplicates.
class CSortDBWrapArray : public CSortObArray {
public:
    CDBWrap* GetWrapAt(int nIndex) const;
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    // True and the position of the identifier, or false and the position where it would stand.
    virtual bool FindIDPos(int nID, int& nIndex) const;
    CDBWrap* FindID(int nID) const;

protected:
    // For the arrays that are not sorted by identifier.
    bool FindIDLinear(int nID, int& nIndex) const;
};

// Sorted by record name without regard to case, then by identifier.
class CSortDBWrapNameArray : public CSortDBWrapArray {
public:
    CDBWrapName* GetNameAt(int nIndex) const;
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    // The array is not sorted by identifier: a linear search.
    bool FindIDPos(int nID, int& nIndex) const override;
    // Bisection by name without regard to case: true and the first object of that name, or false and the
    // position where the name would stand.
    bool FindNamePos(std::string_view strName, int& nIndex) const;
    CDBWrapName* FindName(std::string_view strName) const;
    // The name as it is when no object has it; otherwise the name with the first free counter " (NN)", counting
    // on from a counter the name already ends with ("Task (09)" gives "Task (10)").
    std::string MakeUniqueName(const std::string& strName) const;
};

// Registration of a model object in an array of the model: added once at its sorted place, found and removed by
// identity. The search is linear, so that an array whose order follows other objects' names (relationships by
// their tables) still finds an object after one of those names changed.
void AddToModelArray(CSortObArray& array, CObject* pObject);
void RemoveFromModelArray(CExtObArray& array, const CObject* pObject);
bool IsInModelArray(const CExtObArray& array, const CObject* pObject);
// The element that wraps the record, by a linear search; null for none or a null record.
CDBWrap* FindWrapByDBObject(const CExtObArray& array, const CDBObject* pRecord);

// The name with the counter " (NN)".
std::string WithCounter(const std::string& strBase, int nCounter);
// When the name ends in a counter " (NN)": true, the name without it and the counter.
bool SplitNameCounter(const std::string& strName, std::string& strBase, int& nCounter);

// Takes every element out of the array and, from the last to the first, deletes it (its Delete removes its row)
// and frees it; an element whose Delete fails stays alive and registered. False when any Delete failed.
bool DeleteObjectArray(CExtObArray& array);
// From the last element to the first: deletes it (its Delete removes its row and, by its Detach, takes it out of
// the array) and frees it; stops with false at the first whose Delete fails, which stays alive and registered.
bool DeleteLastFirst(CExtObArray& array);
// Whether every element may be deleted; stops at the first refusal.
bool CanDeleteAll(const CExtObArray& array, bool bReport);
// The first element whose record has identifier 1 (the built-in default row of a group table), or null.
CDBWrap* FindDefaultObject(const CExtObArray& array);
// The record identifiers in array order, separated by the character.
std::string JoinObjectIDs(const CExtObArray& array, char cSeparator);

// The object's name; the empty text for none.
const std::string& NameOrEmpty(const CDBWrapName* pObject);
// For arrays sorted by the names of related objects: the first difference of the pairs of names, without regard
// to case; then the identifiers of the two objects.
int CompareByNames(std::initializer_list<std::pair<const std::string&, const std::string&>> names,
                   const CDBWrap& first, const CDBWrap& second);
// For arrays sorted by numbers of the objects (orders, positions): the first difference of the pairs of numbers;
// then the identifiers of the two objects.
int CompareByNumbers(std::initializer_list<std::pair<long, long>> numbers, const CDBWrap& first, const CDBWrap& second);
