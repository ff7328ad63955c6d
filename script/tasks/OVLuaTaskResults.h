#pragma once

#include "host/OVLuaOVNamespace.h"

// The object behind ov.tasks.results: the hypotheses that task runs found.
class COVLuaTaskResults : public COVLuaOVNamespace {
public:
    static COVLuaTaskResults& Get() {
        static COVLuaTaskResults instance;
        return instance;
    }

private:
    COVLuaTaskResults()
        : COVLuaOVNamespace("ov.tasks.results", "An abstract namespace for task results classes", {}, {}) {}
};
