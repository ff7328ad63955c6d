#pragma once

// What DFQuantifierSetting and AFQuantifierSetting of ov.tasks.settings share: a script's view of one quantifier of
// a task that compares two four-fold tables (RI4vi: a first and a second set; Ra4ze: the states before and after).
// Besides the quantifier type, the comparison and the threshold, each quantifier names its source: which table, or
// which combination of the two tables or of their measures, it is evaluated on. The traits give each procedure's
// label, from which every name and message is made (DFQuantifierSetting, pTaskDF, nDFQuantifierTypeCode,
// "COVLuaDFQuantifierSetting::new - no TaskDF specified"), the name of its source type, and its classes and code
// tables:
//
//   struct SDFQuantifierSettingTraits {
//       static constexpr char kLabel[] = "DF";
//       static constexpr char kSourceType[] = "SDQuantifierSourceType";
//       using Model = COVDFQuantifierSettings;
//       ...
//   };

#include "binding/OVLuaMemberRows.h"
#include "binding/OVLuaOVWrap.h"

#include <span>

template <class Traits> class COVLuaFourFoldPairQuantifierSettingOf : public COVLuaOVWrap {
public:
    using Model = typename Traits::Model;
    static constexpr char kQuantifierSetting[] = "QuantifierSetting";
    static constexpr const char* kClassName = kJoinedText<Traits::kLabel, kQuantifierSetting>;
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();

    // The script constructor: the task and the quantifier type are required; the source type (6, the absolute
    // difference of the measures on each table), the comparison (5, greater or equal), the kind of the threshold
    // (4, absolute), the threshold and the order (-1, after the last) are optional.
    explicit COVLuaFourFoldPairQuantifierSettingOf(lua_State* L);
    COVLuaFourFoldPairQuantifierSettingOf(lua_State* L, Model* pQuantifier);

    const char* GetClassName() const override { return kClassName; }
    Model* GetQuantifier() const { return static_cast<Model*>(m_pObject); }

    // Script members, in the order of their registration.
    int GetTask(lua_State* L);
};
