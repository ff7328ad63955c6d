#pragma once

#include "binding/OVLuaOVWrap.h"

class CDBWrapName;

// The wrapper of a named model object: adds the Name and Note members. The classes whose names
// come from the analysed database (data tables and columns) make the name read-only.
class COVLuaOVWrapName : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "OVWrapName";
    static constexpr const char* kDescription = "An abstract class for wrapped OV objects with Name and Note";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    explicit COVLuaOVWrapName(lua_State* L) : COVLuaOVWrap(L) {}

    const char* GetClassName() const override { return kClassName; }
    std::string ToString() const override;

    void SetNameReadOnly(bool bReadOnly) { m_bNameReadOnly = bReadOnly; }

    // Script members; as property setters they find the assigned value alone on the stack.
    int GetName(lua_State* L);
    int SetName(lua_State* L);
    int GetNote(lua_State* L);
    int SetNote(lua_State* L);

protected:
    // A named wrapper is only ever attached to named objects.
    CDBWrapName* GetNamedObject() const;

private:
    bool m_bNameReadOnly = false;
};
