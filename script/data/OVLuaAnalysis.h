#pragma once

#include "binding/OVLuaOVNamespace.h"

// The object behind ov.analysis: interactive analysis of the data.
class COVLuaAnalysis : public COVLuaOVNamespace {
public:
    static COVLuaAnalysis& Get() {
        static COVLuaAnalysis instance;
        return instance;
    }

private:
    COVLuaAnalysis() : COVLuaOVNamespace("ov.analysis", "Interactive analysis related classes and functions", {}, {}) {}
};
