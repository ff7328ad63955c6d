/*
 * Resolves the names of export queries to child objects or child arrays. Adding fills a sorted
 * name list and a pointer list that share their indexes, so a position found in the first is read
 * from the second. Separate lists keep the order of adding, for "LastRef", and the distinct
 * entries. The pointers are borrowed and must outlive the map.
 */
#include "model/TagOVObjectMap.h"

#include "base/Texts.h"
#include "model/OVObject.h"

#include <utility>

namespace {

constexpr std::string_view kLastRef = "LastRef";

} // namespace

CTagOVObjectMap::CTagOVObjectMap(std::string strTag) : m_strTag(std::move(strTag)) {
    // These lists hold the same objects several times over and own none; owning is the default and
    // would free them with the map.
    m_objectsByName.SetOwning(false);
    m_objectsInOrder.SetOwning(false);
    m_distinctObjects.SetOwning(false);
}

bool CTagOVObjectMap::AddObject(const std::string& strName, COVObject* pObject) {
    int nIndex = 0;
    if (!m_sortedNames.FindPosition(strName, nIndex)) {
        m_sortedNames.InsertAt(nIndex, strName);
        // Inserted at the same index as the name, or later lookups would return the wrong object.
        m_objectsByName.InsertAt(nIndex, pObject);
    }
    // Recorded even for a repeated name, so "LastRef" follows the latest call while the name
    // itself keeps its first object.
    m_namesInOrder.Add(strName);
    m_objectsInOrder.Add(pObject);
    if (m_distinctObjects.Find(pObject) >= 0) {
        return false;
    }
    m_distinctObjects.Add(pObject);
    m_distinctNames.Add(strName);
    return true;
}

bool CTagOVObjectMap::FindObject(std::string_view strName, COVObject*& pObject) const {
    // A name with this prefix never reaches the lookup by name. The tail is what follows the first
    // point: "LastRef.Name" needs the last added name to end in "Name". On false pObject stays
    // unchanged.
    if (TextStartsWithNoCase(strName, kLastRef)) {
        const std::size_t nPoint = strName.find('.');
        const std::string_view strTail =
            nPoint == std::string_view::npos ? std::string_view() : strName.substr(nPoint + 1);
        if (m_namesInOrder.IsEmpty() ||
            !TextEndsWithNoCase(m_namesInOrder.GetAt(m_namesInOrder.GetUpperBound()), strTail)) {
            return false;
        }
        pObject = static_cast<COVObject*>(m_objectsInOrder.GetAt(m_objectsInOrder.GetUpperBound()));
        return true;
    }
    int nIndex = 0;
    if (!m_sortedNames.FindPosition(strName, nIndex)) {
        return false;
    }
    pObject = static_cast<COVObject*>(m_objectsByName.GetAt(nIndex));
    return true;
}

CTagOVObjectArrayMap::CTagOVObjectArrayMap(std::string strTag) : m_strTag(std::move(strTag)) {}

bool CTagOVObjectArrayMap::AddArray(const std::string& strName, CExtObArray* pArray) {
    int nIndex = 0;
    if (!m_sortedNames.FindPosition(strName, nIndex)) {
        m_sortedNames.InsertAt(nIndex, strName);
        m_arraysByName.InsertAt(nIndex, pArray);
    }
    // Distinct by pointer: an array added under a second name can be found by both but is listed
    // once, under the first.
    for (int i = 0; i < m_distinctArrays.GetSize(); ++i) {
        if (m_distinctArrays.GetAt(i) == pArray) {
            return true;
        }
    }
    m_distinctArrays.Add(pArray);
    m_distinctNames.Add(strName);
    return true;
}

bool CTagOVObjectArrayMap::FindArray(std::string_view strName, CExtObArray*& pArray) const {
    int nIndex = 0;
    if (!m_sortedNames.FindPosition(strName, nIndex)) {
        return false;
    }
    pArray = m_arraysByName.GetAt(nIndex);
    return true;
}

// The map lives only for this call; the pointer handed out is the caller's own array, so it stays
// valid.
bool FindExportArray(const char* pszTag, std::initializer_list<std::pair<const char*, CExtObArray*>> arrays,
                     std::string_view strName, CExtObArray*& pArray) {
    CTagOVObjectArrayMap map(pszTag);
    for (const auto& [pszName, pNamed] : arrays) {
        map.AddArray(pszName, pNamed);
    }
    map.SetLookup(1);
    return map.FindArray(strName, pArray);
}
