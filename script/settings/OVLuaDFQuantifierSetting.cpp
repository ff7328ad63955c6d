#include "script/settings/OVLuaDFQuantifierSetting.h"

#include "script/settings/OVLuaFourFoldPairQuantifierSettingOf.h"

// @@luafnc: new
// @@luaname: pTaskDF;TaskDF;the RI4vi task that gets the quantifier
// @@luaname: nDFQuantifierTypeCode;integer;quantifier type
// @@luaname: nSDQuantifierSourceTypeCode;integer;what the quantifier is evaluated on;6: ValDiffAbs (a-frequency: 3, DiffAbs)
// @@luaname: nCompareTypeCode;integer;comparison of the value with the threshold;5: greater or equal
// @@luaname: nDFQuantifierValueTypeCode;integer;kind of the threshold;4: absolute
// @@luaname: dThresholdValue;float;the threshold;not set
// @@luaname: nOrder;integer;position among the quantifiers of the task;-1: after the last
template class COVLuaFourFoldPairQuantifierSettingOf<SDFQuantifierSettingTraits>;
