#pragma once

#include "binding/OVLuaOVNamespace.h"

// The object behind ov.tasks.settings: it holds the constructors of the task setting classes and no function of its
// own.
class COVLuaTaskSettings : public COVLuaOVNamespace {
public:
    static COVLuaTaskSettings& Get() {
        static COVLuaTaskSettings instance;
        return instance;
    }

private:
    COVLuaTaskSettings()
        : COVLuaOVNamespace("ov.tasks.settings", "An abstract namespace for task settings classes", {}, {}) {}
};
