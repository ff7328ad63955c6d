#pragma once

// AFQuantifierSetting of ov.tasks.settings: a script's view of one quantifier of an Ra4ze task, a condition on the
// four-fold tables of an action rule in the state before and in the state after, or on the difference of the two.

#include "model/tasks/OVFourFoldPairQuantifierSettings.h"
#include "model/tasks/OVTaskAF.h"
#include "persist/codes/CodeTableLookups.h"
#include "script/settings/OVLuaFourFoldPairQuantifierSetting.h"
#include "script/tasks/OVLuaTaskAF.h"

struct SAFQuantifierSettingTraits {
    static constexpr char kLabel[] = "AF";
    static constexpr char kSourceType[] = "ACQuantifierSourceType";
    using Model = COVAFQuantifierSettings;
    using Record = CDBAFQuantifierSettings;
    using Pair = CAFCetnost;
    static constexpr auto kTaskOf = &COVLuaTaskAF::GetTaskAF;
    static constexpr auto kFindQuantifierType = &FindDBAFQuantifierType;
    static constexpr auto kFindSourceType = &FindDBACQuantifierSourceType;
    static constexpr auto kFindValueType = &FindDBAFQuantifierValueType;
    static constexpr auto kSetSourceType = &COVAFQuantifierSettings::SetSourceType;
};

class COVLuaAFQuantifierSetting : public COVLuaFourFoldPairQuantifierSettingOf<SAFQuantifierSettingTraits> {
public:
    using COVLuaFourFoldPairQuantifierSettingOf::COVLuaFourFoldPairQuantifierSettingOf;
};
