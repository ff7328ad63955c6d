#pragma once

// MutualInfluence of ov.domain: a script's view of one mutual dependency of the model, domain knowledge that a row
// attribute influences a column attribute. Scripts create one over two attributes, spell it out as 4ft atomic
// association rules along a diagonal of the two attributes' categories and count how the hypotheses of a task or a
// hypothesis group relate to those rules.

#include "binding/OVLuaOVWrapName.h"

class COVMutualDep;

class COVLuaMutualInfluence : public COVLuaOVWrapName {
public:
    static constexpr const char* kClassName = "MutualInfluence";
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.domain.MutualInfluence{pAttributeRow=, pAttributeCol=}.
    explicit COVLuaMutualInfluence(lua_State* L);
    COVLuaMutualInfluence(lua_State* L, COVMutualDep* pMutualDep);

    const char* GetClassName() const override { return kClassName; }
    COVMutualDep* GetMutualDep() const;

    // Script members, in the order of their registration.
    int GetAttributeRow(lua_State* L);
    int GetAttributeCol(lua_State* L);
    int GetDescription(lua_State* L);
    int GetBKFTAARuleCount(lua_State* L);
    int CanDelBKFTAARuleAll(lua_State* L);
    int AutoCreateDiagonalePositive(lua_State* L);
    int AutoCreateDiagonaleNegative(lua_State* L);
    int CheckHypothesisArray(lua_State* L);

private:
    // Replaces the rules by those of one diagonal; method names the script member in the trace, callName in the
    // messages.
    int AutoCreateDiagonale(lua_State* L, const char* method, const char* callName, bool bSecondDiagonal);
};
