#pragma once

// The root of every object that the system's object arrays hold and may own: deleting an
// element of an owning array goes through this virtual destructor.
class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
    virtual ~CObject() = default;
};
