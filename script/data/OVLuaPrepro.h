#pragma once

#include "host/OVLuaOVNamespace.h"

// The object behind ov.prepro: attributes, their groups and categories.
class COVLuaPrepro : public COVLuaOVNamespace {
public:
    static COVLuaPrepro& Get() {
        static COVLuaPrepro instance;
        return instance;
    }

private:
    COVLuaPrepro() : COVLuaOVNamespace("ov.prepro", "Data preprocessing related classes and functions", {}, {}) {}
};
