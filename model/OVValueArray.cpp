/*
 * Orders, searches and copies arrays of typed values. Compare supplies the order of CompareValues,
 * and the Contains methods bisect by that order with a plain number, truth value or text, so no
 * value object has to be built for the question. They need an array that is sorted and whose
 * elements keep their content in the field being asked for.
 */
#include "model/OVValueArray.h"

#include "base/Texts.h"

namespace {

template <class T> int CompareField(const T& element, const T& argument) {
    return element < argument ? -1 : (argument < element ? 1 : 0);
}

// The sign of an element against a plain argument: a NULL or non-finite element by its place in the order of
// values, a finite one by its field.
template <class FieldCompare> bool BisectByField(const CSortOVValueArray& values, FieldCompare compareField) {
    // The search range runs from nLow up to but not including nHigh; an empty array never enters
    // the loop. With 5 elements the first probe is index 2, then 1 or 4.
    int nLow = 0;
    int nHigh = values.GetSize();
    while (nLow < nHigh) {
        const int nMiddle = nLow + (nHigh - nLow) / 2;
        const COVValue& element = *values.GetAt(nMiddle);
        int nSign = 0;
        // The content of such an element has no meaning and must not be compared; it only shows
        // which way to go.
        if (element.IsNull() || element.GetInfinityType() == COVValue::InfinityMinus) {
            nSign = -1;
        } else if (element.GetInfinityType() == COVValue::InfinityPlus) {
            nSign = 1;
        } else {
            nSign = compareField(element);
        }
        if (nSign == 0) {
            return true;
        }
        if (nSign < 0) {
            nLow = nMiddle + 1;
        } else {
            nHigh = nMiddle;
        }
    }
    return false;
}

} // namespace

int CSortOVValueArray::Compare(const CObject* pElement, const CObject* pSought) const {
    return CompareValues(*static_cast<const COVValue*>(pElement), *static_cast<const COVValue*>(pSought));
}

bool CSortOVValueArray::FindIDPos(int nID, int& nIndex) const {
    // The array is sorted by value and not by ID, so bisection cannot be used here.
    return FindIDLinear(nID, nIndex);
}

bool CSortOVValueArray::ContainsLong(std::int32_t nValue) const {
    return BisectByField(*this, [nValue](const COVValue& element) { return CompareField(element.GetLong(), nValue); });
}

bool CSortOVValueArray::ContainsDouble(double dValue) const {
    // Looks for the exact number, without the tolerance CompareValues applies.
    return BisectByField(*this, [dValue](const COVValue& element) { return CompareField(element.GetFloat(), dValue); });
}

bool CSortOVValueArray::ContainsBool(bool bValue) const {
    return BisectByField(*this, [bValue](const COVValue& element) { return CompareField(element.GetBool(), bValue); });
}

bool CSortOVValueArray::ContainsString(std::string_view text) const {
    // Ignores case just as the sort order does, which the bisection depends on.
    return BisectByField(*this, [text](const COVValue& element) { return CompareNoCase(element.GetString(), text); });
}

bool CSortOVValueArray::FindValue(const COVValue& value, int& nIndex) const {
    return FindPosition(&value, nIndex);
}

bool CSortOVValueArray::HasNullValue() const {
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->IsNull()) {
            return true;
        }
    }
    return false;
}

// Appends to what the destination already holds. When an element has no known kind the copying
// stops, and the copies added so far stay in the destination for the caller to deal with.
bool CopyValueArray(CExtObArray& destination, const CExtObArray& source) {
    for (int i = 0; i < source.GetSize(); ++i) {
        COVValue* pCopy = CreateValueCopy(*static_cast<const COVValue*>(source.GetAt(i)));
        if (pCopy == nullptr) {
            return false;
        }
        destination.Add(pCopy);
    }
    return true;
}
