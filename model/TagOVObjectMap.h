#pragma once

// The maps with which model objects answer template-export queries: a query name such as
// "FTAntecedentBagSettings.Name" first names a child object and then one of its parameters, an array name names a
// list of child objects. An owner builds such a map at each query, looks the first part up and forwards the rest.
// The tag ("ZurExport." with the owner's class and purpose, "ZurExport.OVTask.Array") tells what a map is for.

#include "base/BaseArray.h"
#include "base/Object.h"
#include "base/StringArrays.h"
#include "model/SortDBWrapArray.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class COVObject;

// Names to child objects; a name keeps the first object added under it. None of the lists owns its objects.
class CTagOVObjectMap : public CObject {
public:
    explicit CTagOVObjectMap(std::string strTag);

    const std::string& GetTag() const { return m_strTag; }
    // Set by the owner once the map is filled, before the lookup.
    int GetLookup() const { return m_nLookup; }
    void SetLookup(int nLookup) { m_nLookup = nLookup; }

    // Adds the name and object; true when the object was not in the map yet under any name.
    bool AddObject(const std::string& strName, COVObject* pObject);
    // By the whole name without regard to case; "LastRef" or "LastRef.Tail" gives the object added last, the
    // latter only when the name it was added under ends with the tail.
    bool FindObject(std::string_view strName, COVObject*& pObject) const;

    // Each object once, in the order of first adding, with the name it was first added under.
    const COVObjectArray& GetDistinctObjects() const { return m_distinctObjects; }
    const CExtStringArray& GetDistinctNames() const { return m_distinctNames; }

private:
    std::string m_strTag;
    int m_nLookup = 0;
    CSortStringArray m_sortedNames;
    COVObjectArray m_objectsByName;
    CExtStringArray m_namesInOrder;
    COVObjectArray m_objectsInOrder;
    COVObjectArray m_distinctObjects;
    CExtStringArray m_distinctNames;
};

// Names to child arrays; a name keeps the first array added under it. The map owns no array.
class CTagOVObjectArrayMap : public CObject {
public:
    explicit CTagOVObjectArrayMap(std::string strTag);

    const std::string& GetTag() const { return m_strTag; }
    int GetLookup() const { return m_nLookup; }
    void SetLookup(int nLookup) { m_nLookup = nLookup; }

    bool AddArray(const std::string& strName, CExtObArray* pArray);
    // By name without regard to case.
    bool FindArray(std::string_view strName, CExtObArray*& pArray) const;

    const CBaseArray<CExtObArray*>& GetDistinctArrays() const { return m_distinctArrays; }
    const CExtStringArray& GetDistinctNames() const { return m_distinctNames; }

private:
    std::string m_strTag;
    int m_nLookup = 0;
    CSortStringArray m_sortedNames;
    CBaseArray<CExtObArray*> m_arraysByName;
    CBaseArray<CExtObArray*> m_distinctArrays;
    CExtStringArray m_distinctNames;
};

// The answer of an owner's GetArray: the named arrays go into a map of the tag, and the name is looked up in it.
bool FindExportArray(const char* pszTag, std::initializer_list<std::pair<const char*, CExtObArray*>> arrays,
                     std::string_view strName, CExtObArray*& pArray);
