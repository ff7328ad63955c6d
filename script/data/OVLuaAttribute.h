#pragma once

// Attribute of ov.prepro: a script's view of one attribute, the categorised view of a data column. Besides its
// settings and categories it lets a script replace the categories by ones created automatically from the
// column's values: an enumeration, equidistant or equifrequent intervals, or two intervals around a threshold.

#include "binding/OVLuaOVWrapName.h"

#include <memory>
#include <string>

class CLongArray;
class CProgressLevel;
class COVAttribute;
class COVValue;
class CSortOVValueArray;

class COVLuaAttribute : public COVLuaOVWrapName {
public:
    static constexpr const char* kClassName = "Attribute";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.prepro.Attribute{name=, pAttributeGroup=, pDataColumn=}.
    explicit COVLuaAttribute(lua_State* L);
    COVLuaAttribute(lua_State* L, COVAttribute* pAttribute);

    const char* GetClassName() const override { return kClassName; }
    COVAttribute* GetAttribute() const;

    // Script members, in the order of their registration.
    int Clone(lua_State* L);
    int GetCategoryCount(lua_State* L);
    int GetCategoryCountAll(lua_State* L);
    int PrepareCategoryArray(lua_State* L);
    int FindCategory(lua_State* L);
    int CanDelCategoryAll(lua_State* L);
    int HasXCategory(lua_State* L);
    int GetXCategory(lua_State* L);
    int SetXCategory(lua_State* L);
    int AutoCreateEnumeration(lua_State* L);
    int AutoCreateIntervalEquidistant(lua_State* L);
    int AutoCreateIntervalEquifrequency(lua_State* L);
    int AutoCreateBinary(lua_State* L);
    int CalcCategoryFrequencies(lua_State* L);
    int GetDataTable(lua_State* L);
    int GetDataColumn(lua_State* L);
    int GetParentAttributeGroup(lua_State* L);
    int SetParentAttributeGroup(lua_State* L);
    int GetLiteralName(lua_State* L);
    int GetShortName(lua_State* L);
    int GetItemShift(lua_State* L);
    int IsShowNameFlag(lua_State* L);
    int HasBitStringsReady(lua_State* L);
    int ResetHasBitStringsReady(lua_State* L);

private:
    // The common start of the automatic creations: the prologue, the refusal when a category is used, the
    // argument table. The method's name in messages is "COVLuaAttribute::<method>".
    // The call's prologue and the level of the progress window that the creation runs in; LoadValues steps it.
    std::unique_ptr<CProgressLevel> BeginAutoCreate(lua_State* L, const char* scriptName, const char* method);
    // The column's distinct values with their frequencies; with bWarn a warning when not all were loaded.
    bool LoadValues(lua_State* L, const char* method, CSortOVValueArray& values, CLongArray& frequencies, bool bWarn);
    // The optional categoryNames with ";" turned into the model's "|".
    static std::string ReadCategoryNames(lua_State* L);
    // A value of the attribute's subtype holding the number (and its integer part); null when the key is absent,
    // for which the model takes the column's minimum or maximum.
    // A number outside the finite numbers is refused, naming the method, the key and the value.
    std::unique_ptr<COVValue> BoundValue(lua_State* L, const char* method, const char* key);
    // The count of intervals: absent or zero gives 3, above the maximum it is lowered with the method's warning, and
    // a negative count, which cannot mean anything, is refused naming the method, the key and the value.
    int ReadIntervalCount(lua_State* L, const char* method);
    // Raises "COVLuaAttribute::<method> - The value of '<key>' must be ... (given ...)" unless the range holds the
    // value and it is a finite number; before any category is deleted.
    void CheckKeyValue(lua_State* L, const char* method, const char* key, const SSettingRange& range, double value);
};
