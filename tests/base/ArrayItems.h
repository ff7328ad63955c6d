#pragma once

#include "base/BaseArray.h"

#include <vector>

// The elements of a base library array as a std::vector, so that a test compares the whole content
// with the expected one in a single assertion and a failure prints both.
template <class T> std::vector<T> Items(const CBaseArray<T>& array) {
    std::vector<T> items;
    for (int i = 0; i < array.GetSize(); ++i)
        items.push_back(array[i]);
    return items;
}
