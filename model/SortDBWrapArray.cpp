/*
 * Carries the lookup, ordering, naming and bulk deletion that the model's arrays share. A
 * bisection works only while it agrees with the Compare that placed the elements, so the array
 * sorted by name bisects by name and searches identifiers linearly. A key that changes while its
 * object is in a sorted array breaks that order, which is why registration and removal go by
 * pointer instead. The free functions cast elements to CDBWrap without a check, so the arrays
 * given to them must hold nothing else.
 */
#include "model/SortDBWrapArray.h"

#include "base/Texts.h"
#include "model/DBWrap.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {

const CDBWrap* AsWrap(const CObject* pObject) {
    return static_cast<const CDBWrap*>(pObject);
}

CDBWrap* AsWrap(CObject* pObject) {
    return static_cast<CDBWrap*>(pObject);
}

} // namespace

std::string WithCounter(const std::string& strBase, int nCounter) {
    char suffix[32];
    // Pads to two digits, the form SplitNameCounter reads back: 1 gives " (01)", 10 gives " (10)".
    std::snprintf(suffix, sizeof suffix, " (%02d)", nCounter);
    return strBase + suffix;
}

// Reads the counter from fixed places at the end. "Task (09)" has 9 characters: the digits at 6
// and 7 give 9, and the first 4 characters give "Task". On false both outputs keep what the caller
// put there, which MakeUniqueName relies on.
bool SplitNameCounter(const std::string& strName, std::string& strBase, int& nCounter) {
    const std::size_t nLength = strName.size();
    // The length test comes first: it keeps the subtractions below from wrapping around and leaves
    // at least one character for the base.
    if (nLength > 5 && strName[nLength - 1] == ')' && strName[nLength - 4] == '(' &&
        std::isdigit(static_cast<unsigned char>(strName[nLength - 3])) &&
        std::isdigit(static_cast<unsigned char>(strName[nLength - 2]))) {
        nCounter = std::stoi(strName.substr(nLength - 3, 2));
        strBase = strName.substr(0, nLength - 5);
        return true;
    }
    return false;
}

// For an unknown name the text is left as it was.
bool COVObjectArray::GetParam(std::string& strText, std::string_view strName) const {
    if (!strName.empty() && strName != "Count") {
        return false;
    }
    strText = std::to_string(GetSize());
    return true;
}

bool COVObjectArray::GetArray(CExtObArray*& pArray, std::string_view) {
    pArray = this;
    return true;
}

int COVObjectArray::GetArrayCount(CExtObArray*& pArray, std::string_view) const {
    // The name plays no part; only the identity of the array passed in counts.
    return pArray == this ? GetSize() : 0;
}

CDBWrap* CDBWrapArray::GetWrapAt(int nIndex) const {
    return AsWrap(GetAt(nIndex));
}

CDBWrap* CSortDBWrapArray::GetWrapAt(int nIndex) const {
    return AsWrap(GetAt(nIndex));
}

int CSortDBWrapArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const int nElement = AsWrap(pElement)->GetID();
    const int nSought = AsWrap(pSought)->GetID();
    // Compared rather than subtracted, as a difference of two identifiers could overflow.
    return nElement < nSought ? -1 : (nElement > nSought ? 1 : 0);
}

// Lower bound: identifiers before nLow are smaller than the sought one, those from nHigh on are
// not. In 2, 5, 9 a search for 5 ends at index 1 with true, one for 6 at index 2 with false, and
// one for 10 at index 3, the size, so the position must not be read without checking the result.
bool CSortDBWrapArray::FindIDPos(int nID, int& nIndex) const {
    int nLow = 0;
    int nHigh = GetSize();
    while (nLow < nHigh) {
        const int nMiddle = nLow + (nHigh - nLow) / 2;
        if (GetWrapAt(nMiddle)->GetID() < nID) {
            nLow = nMiddle + 1;
        } else {
            nHigh = nMiddle;
        }
    }
    nIndex = nLow;
    return nLow < GetSize() && GetWrapAt(nLow)->GetID() == nID;
}

CDBWrap* CSortDBWrapArray::FindID(int nID) const {
    int nIndex = 0;
    return FindIDPos(nID, nIndex) ? GetWrapAt(nIndex) : nullptr;
}

CDBWrapName* CSortDBWrapNameArray::GetNameAt(int nIndex) const {
    return static_cast<CDBWrapName*>(GetWrapAt(nIndex));
}

int CSortDBWrapNameArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto* pFirst = static_cast<const CDBWrapName*>(AsWrap(pElement));
    const auto* pSecond = static_cast<const CDBWrapName*>(AsWrap(pSought));
    const int nByName = CompareNoCase(pFirst->GetName(), pSecond->GetName());
    // The identifier breaks ties, so two objects may share a name and still have a fixed order.
    return nByName != 0 ? nByName : CSortDBWrapArray::Compare(pElement, pSought);
}

// Without a match nIndex ends as the element count, which is not a sorted place to insert at.
bool CSortDBWrapArray::FindIDLinear(int nID, int& nIndex) const {
    for (nIndex = 0; nIndex < GetSize(); ++nIndex) {
        if (GetWrapAt(nIndex)->GetID() == nID) {
            return true;
        }
    }
    return false;
}

bool CSortDBWrapNameArray::FindIDPos(int nID, int& nIndex) const {
    return FindIDLinear(nID, nIndex);
}

bool CSortDBWrapNameArray::FindNamePos(std::string_view strName, int& nIndex) const {
    int nLow = 0;
    int nHigh = GetSize();
    while (nLow < nHigh) {
        const int nMiddle = nLow + (nHigh - nLow) / 2;
        // Only the name is compared, without the identifier, so among equal names the search stops
        // at the one with the lowest identifier.
        if (CompareNoCase(GetNameAt(nMiddle)->GetName(), strName) < 0) {
            nLow = nMiddle + 1;
        } else {
            nHigh = nMiddle;
        }
    }
    nIndex = nLow;
    return nLow < GetSize() && CompareNoCase(GetNameAt(nLow)->GetName(), strName) == 0;
}

CDBWrapName* CSortDBWrapNameArray::FindName(std::string_view strName) const {
    int nIndex = 0;
    return FindNamePos(strName, nIndex) ? GetNameAt(nIndex) : nullptr;
}

// Tries candidates until FindNamePos finds none. With "Task" taken, there is no counter to split
// off, so the first candidate is "Task" itself, which fails again, and the next is "Task (01)".
// With "Task (09)" taken, the base is "Task" and the first candidate "Task (10)". The name is not
// reserved: a second call before the object is added gives the same answer.
std::string CSortDBWrapNameArray::MakeUniqueName(const std::string& strName) const {
    int nIndex = 0;
    if (!FindNamePos(strName, nIndex)) {
        return strName;
    }
    // Preset because a failed split leaves the base untouched; the comparison below then tells
    // that there was no counter.
    std::string strBase = strName;
    int nCounter = 0;
    SplitNameCounter(strName, strBase, nCounter);
    ++nCounter;
    std::string strCandidate = strBase == strName ? strName : WithCounter(strBase, nCounter++);
    while (FindNamePos(strCandidate, nIndex)) {
        strCandidate = WithCounter(strBase, nCounter++);
    }
    return strCandidate;
}

void AddToModelArray(CSortObArray& array, CObject* pObject) {
    // Checked by pointer first, so that registering an object twice is harmless even if its sort
    // key changed in between.
    if (!IsInModelArray(array, pObject)) {
        array.AddSorted(pObject);
    }
}

void RemoveFromModelArray(CExtObArray& array, const CObject* pObject) {
    // The qualified call runs the plain array's own Find even when the array is a sorted one. An
    // object that is not there is ignored.
    if (const int nIndex = array.CExtObArray::Find(pObject); nIndex >= 0) {
        array.RemoveAt(nIndex);
    }
}

bool IsInModelArray(const CExtObArray& array, const CObject* pObject) {
    return array.CExtObArray::Find(pObject) >= 0;
}

CDBWrap* FindWrapByDBObject(const CExtObArray& array, const CDBObject* pRecord) {
    if (pRecord == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < array.GetSize(); ++i) {
        if (AsWrap(array.GetAt(i))->GetDBObject() == pRecord) {
            return AsWrap(array.GetAt(i));
        }
    }
    return nullptr;
}

bool DeleteLastFirst(CExtObArray& array) {
    while (array.GetSize() > 0) {
        // The size is read anew on each turn, since a Delete may have shortened the array.
        const int nLast = array.GetSize() - 1;
        CDBWrap* pObject = AsWrap(array.GetAt(nLast));
        if (!pObject->Delete()) {
            return false;
        }
        // An array the object does not detach from lets go of it here.
        if (nLast < array.GetSize() && array.GetAt(nLast) == pObject) {
            array.RemoveAt(nLast);
        }
        delete pObject;
    }
    return true;
}

bool DeleteObjectArray(CExtObArray& array) {
    // The array is emptied first: a Delete takes its object out of the root's arrays, and the array walked here
    // may be one of them.
    std::vector<CDBWrap*> objects;
    for (int i = 0; i < array.GetSize(); ++i) {
        objects.push_back(AsWrap(array.GetAt(i)));
    }
    // The collected pointers are used afterwards, so RemoveAll must drop the elements without
    // freeing them.
    array.RemoveAll();
    bool bAllDeleted = true;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if ((*it)->Delete()) {
            delete *it;
        } else {
            // Unlike DeleteLastFirst, a failure does not stop the walk; the remaining objects are
            // still tried.
            bAllDeleted = false;
        }
    }
    return bAllDeleted;
}

// An empty array gives true.
bool CanDeleteAll(const CExtObArray& array, bool bReport) {
    for (int i = 0; i < array.GetSize(); ++i) {
        if (!AsWrap(array.GetAt(i))->CanDelete(bReport)) {
            return false;
        }
    }
    return true;
}

CDBWrap* FindDefaultObject(const CExtObArray& array) {
    for (int i = 0; i < array.GetSize(); ++i) {
        if (AsWrap(array.GetAt(i))->GetID() == 1) {
            return AsWrap(array.GetAt(i));
        }
    }
    return nullptr;
}

std::string JoinObjectIDs(const CExtObArray& array, char cSeparator) {
    std::string strText;
    for (int i = 0; i < array.GetSize(); ++i) {
        if (i > 0) {
            strText += cSeparator;
        }
        strText += std::to_string(AsWrap(array.GetAt(i))->GetID());
    }
    return strText;
}

const std::string& NameOrEmpty(const CDBWrapName* pObject) {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    return pObject != nullptr ? pObject->GetName() : kNone;
}

// The pairs hold references, so the names must live until the call returns.
int CompareByNames(std::initializer_list<std::pair<const std::string&, const std::string&>> names,
                   const CDBWrap& first, const CDBWrap& second) {
    for (const auto& [strFirst, strSecond] : names) {
        if (const int nOrder = CompareNoCase(strFirst, strSecond); nOrder != 0) {
            return nOrder;
        }
    }
    // With no numbers to compare, this decides by the identifiers alone.
    return CompareByNumbers({}, first, second);
}

int CompareByNumbers(std::initializer_list<std::pair<long, long>> numbers, const CDBWrap& first,
                     const CDBWrap& second) {
    for (const auto& [nFirst, nSecond] : numbers) {
        if (nFirst != nSecond) {
            return nFirst < nSecond ? -1 : 1;
        }
    }
    return first.GetID() < second.GetID() ? -1 : (first.GetID() > second.GetID() ? 1 : 0);
}
