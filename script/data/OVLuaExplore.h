#pragma once

#include "host/OVLuaOVNamespace.h"

// The object behind ov.explore: the data tables and columns of the analysed data.
class COVLuaExplore : public COVLuaOVNamespace {
public:
    static COVLuaExplore& Get() {
        static COVLuaExplore instance;
        return instance;
    }

private:
    COVLuaExplore()
        : COVLuaOVNamespace("ov.explore", "Analyzed data exploration related classes and functions", {}, {}) {}
};
