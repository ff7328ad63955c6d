#pragma once

#include "base/SortObArray.h"

// Typed access over an object array, so that an array of one element class is a few lines:
//   class CSortDBTaskArray : public CTypedObArray<CDBTask> { int Compare(...) const override; };
template <class T, class Base = CSortObArray> class CTypedObArray : public Base {
public:
    T *GetAt(int nIndex) const { return static_cast<T *>(Base::GetAt(nIndex)); }
    T *operator[](int nIndex) const { return GetAt(nIndex); }
};
