#pragma once

// A family of model objects that registers in one array of the model root: the family names its array, and
// Attach, Detach and IsValid follow from it. A family that registers in further lists adds them in its own
// Attach and Detach.

#include "model/SortDBWrapArray.h"

template <class Base> class COVRootMember : public Base {
public:
    using Base::Base;

    void Attach() override { AddToModelArray(RootArray(), this); }
    void Detach() override { RemoveFromModelArray(RootArray(), this); }
    // Still registered, so that a script can tell an object that was deleted.
    bool IsValid() const override { return IsInModelArray(RootArray(), this); }

protected:
    virtual CSortObArray& RootArray() const = 0;
};
