#pragma once

// DFQuantifierSetting of ov.tasks.settings: a script's view of one quantifier of an RI4vi task, a condition on the
// four-fold tables of a rule on the first and on the second set, or on the difference of the two.

#include "model/tasks/OVFourFoldPairQuantifierSettings.h"
#include "model/tasks/OVTaskDF.h"
#include "persist/codes/CodeTableLookups.h"
#include "script/settings/OVLuaFourFoldPairQuantifierSetting.h"
#include "script/tasks/OVLuaTaskDF.h"

struct SDFQuantifierSettingTraits {
    static constexpr char kLabel[] = "DF";
    static constexpr char kSourceType[] = "SDQuantifierSourceType";
    using Model = COVDFQuantifierSettings;
    using Record = CDBDFQuantifierSettings;
    using Pair = CDFCetnost;
    static constexpr auto kTaskOf = &COVLuaTaskDF::GetTaskDF;
    static constexpr auto kFindQuantifierType = &FindDBDFQuantifierType;
    static constexpr auto kFindSourceType = &FindDBSDQuantifierSourceType;
    static constexpr auto kFindValueType = &FindDBDFQuantifierValueType;
    static constexpr auto kSetSourceType = &COVDFQuantifierSettings::SetSDSourceType;
};

class COVLuaDFQuantifierSetting : public COVLuaFourFoldPairQuantifierSettingOf<SDFQuantifierSettingTraits> {
public:
    using COVLuaFourFoldPairQuantifierSettingOf::COVLuaFourFoldPairQuantifierSettingOf;
};
