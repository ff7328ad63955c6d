#pragma once

#include "binding/OVLuaOVNamespace.h"

// The object behind ov.domain: domain knowledge such as mutual influences of attributes.
class COVLuaBK : public COVLuaOVNamespace {
public:
    static COVLuaBK& Get() {
        static COVLuaBK instance;
        return instance;
    }

private:
    COVLuaBK() : COVLuaOVNamespace("ov.domain", "Domain knowledge related classes and functions", {}, {}) {}
};
