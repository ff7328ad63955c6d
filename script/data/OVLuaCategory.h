#pragma once

// Category of ov.prepro: one category of an attribute, with its order and flags and the frequency and row
// membership of its bit-string card. Scripts create categories through CategoryEnumeration and CategoryInterval;
// a category is pushed as the class of its subtype.

#include "binding/OVLuaOVWrapName.h"

class COVCategory;

class COVLuaCategory : public COVLuaOVWrapName {
public:
    static constexpr const char* kClassName = "Category";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    COVLuaCategory(lua_State* L, COVCategory* pCategory);

    const char* GetClassName() const override { return kClassName; }
    COVCategory* GetCategory() const;

    // The attribute's categories changed: it raises its stamp, stores itself and rewrites its cache file.
    void OnInserted() override;
    void OnBeforeDelete() override;

    // Script members, in the order of their registration.
    int GetNameHTML(lua_State* L);
    int GetNameDefault(lua_State* L);
    int GetFrequency(lua_State* L);
    int IsRowInCategory(lua_State* L);
    int GetAttribute(lua_State* L);
    int GetOrder(lua_State* L);
    int IsXCategoryFlag(lua_State* L);
    int IsIncludeNullFlag(lua_State* L);

protected:
    // For the subclasses' script constructors.
    explicit COVLuaCategory(lua_State* L) : COVLuaOVWrapName(L) {}

private:
    // The attribute's bit-strings, prepared when they are not; raises "<method> - error preparing..." on failure.
    void EnsureBitStrings(lua_State* L, const char* method);
};

// The attribute's categories changed: it raises its change stamp (so that its overlap answer and its bit-string
// cache file are no longer taken as current), stores itself and, when its bit-strings are ready, rewrites the
// cache file.
class COVAttribute;
void NoteCategoriesChanged(COVAttribute& attribute);

// Every push of a category goes through here: an enumeration as CategoryEnumeration, an interval category as
// CategoryInterval, any other as Category; nil for none.
void PushCategory(lua_State* L, COVCategory* pCategory);
