#include "script/settings/OVLuaAFQuantifierSetting.h"

#include "script/settings/OVLuaFourFoldPairQuantifierSettingOf.h"

// @@luafnc: new
// @@luaname: pTaskAF;TaskAF;the Ra4ze task that gets the quantifier
// @@luaname: nAFQuantifierTypeCode;integer;quantifier type
// @@luaname: nACQuantifierSourceTypeCode;integer;what the quantifier is evaluated on;6: ValDiffAbs (a-frequency, SUM, MIN, MAX: 3, DiffAbs)
// @@luaname: nCompareTypeCode;integer;comparison of the value with the threshold;5: greater or equal
// @@luaname: nAFQuantifierValueTypeCode;integer;kind of the threshold;4: absolute
// @@luaname: dThresholdValue;float;the threshold;not set
// @@luaname: nOrder;integer;position among the quantifiers of the task;-1: after the last
template class COVLuaFourFoldPairQuantifierSettingOf<SAFQuantifierSettingTraits>;
