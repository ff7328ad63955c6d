#pragma once

#include "base/TypedObArray.h"

class COVLuaOVWrap;

// The wrappers that hold a model object, kept in the order of type code, remembered ID and address
// so that a wrapper is found by bisection. It owns none of them: the script state does.
class CSortOVLuaOVWrapArray : public CTypedObArray<COVLuaOVWrap> {
public:
    CSortOVLuaOVWrapArray() { SetOwning(false); }

    int Compare(const CObject* pElement, const CObject* pSought) const override;
};
