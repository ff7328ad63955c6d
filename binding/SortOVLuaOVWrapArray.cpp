/*
 * Gives the three-way comparison behind the bisection; it answers 0 only when both pointers are
 * the same wrapper.
 */
#include "binding/SortOVLuaOVWrapArray.h"

#include "binding/OVLuaOVWrap.h"

#include <functional>

int CSortOVLuaOVWrapArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto* a = static_cast<const COVLuaOVWrap*>(pElement);
    const auto* b = static_cast<const COVLuaOVWrap*>(pSought);
    if (a->GetTypeCode() != b->GetTypeCode())
        return a->GetTypeCode() < b->GetTypeCode() ? -1 : 1;
    if (a->GetRememberedID() != b->GetRememberedID())
        return a->GetRememberedID() < b->GetRememberedID() ? -1 : 1;
    if (a == b)
        return 0;
    // std::less orders unrelated pointers consistently, which the built-in < does not promise.
    return std::less<const COVLuaOVWrap*>()(a, b) ? -1 : 1;
}
