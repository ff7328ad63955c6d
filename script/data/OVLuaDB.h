#pragma once

#include "host/OVLuaOVNamespace.h"

// The object behind ov.data: the analysed-data database.
class COVLuaDB : public COVLuaOVNamespace {
public:
    static COVLuaDB& Get() {
        static COVLuaDB instance;
        return instance;
    }

private:
    COVLuaDB() : COVLuaOVNamespace("ov.data", "Analyzed data database related functions", {}, {}) {}
};
