#pragma once

#include "host/OVLuaOVNamespace.h"

// The object behind ov.tasks: analytical tasks and their groups.
class COVLuaTasks : public COVLuaOVNamespace {
public:
    static COVLuaTasks& Get() {
        static COVLuaTasks instance;
        return instance;
    }

private:
    COVLuaTasks() : COVLuaOVNamespace("ov.tasks", "Analytical tasks related classes and functions", {}, {}) {}
};
