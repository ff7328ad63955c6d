#pragma once

// The partial groups of the CF, KL, ETree and MCluster tasks in ov.tasks.settings: a script's view of one named
// group of attribute settings of a task, in its order among the task's groups of its cedent type. The four
// classes differ only in their names, their task class and cedent types, and the length bounds that the MCluster
// group shows; each is this template over a row of traits (OVLuaPartialGroupSettings.h):
//
//   struct SCFPartialGroupTraits : SNoExtraRows {
//       using Cedent = COVCFCedentSettings; using Record = CDBCFCedentSettings; using Task = COVTaskCF;
//       using TaskWrap = COVLuaTaskCF; using AttributeWrap = COVLuaCFAttributeSetting;
//       static constexpr const char* kClassName = "CFPartialGroupSetting";
//       static constexpr int kCedentTypes[] = {9};   // several: read from nCedentTypeCode
//       ...
//   };
//
// The members are defined in OVLuaPartialGroupSettingOfImpl.h and instantiated in the file of each class.

#include "binding/OVLuaOVWrap.h"

#include <span>

template <class Traits> class COVLuaPartialGroupSettingOf : public COVLuaOVWrap {
public:
    using Cedent = typename Traits::Cedent;

    static constexpr const char* kClassName = Traits::kClassName;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: ov.tasks.settings.<class>{pTask<procedure>=, [nCedentTypeCode=,] name=, nOrder=}.
    explicit COVLuaPartialGroupSettingOf(lua_State* L);
    COVLuaPartialGroupSettingOf(lua_State* L, Cedent* pCedent);

    const char* GetClassName() const override { return kClassName; }
    Cedent* GetCedent() const { return static_cast<Cedent*>(m_pObject); }

    // Script members, in the order of their registration.
    int GetTask(lua_State* L);
    int GetAttributeSettingCount(lua_State* L);
    int PrepareAttributeSettingArray(lua_State* L);
    int FindAttributeSetting(lua_State* L);
};

// The traits of a member whose rows are the family's alone; a member with rows of its own (the MCluster length
// bounds and centre settings) hides these.
struct SNoExtraRows {
    static std::span<const COVLuaBind::SPropertyRefType> ExtraProperties() { return {}; }
    static std::span<const COVLuaBind::SMethodRefType> ExtraMethods() { return {}; }
};
