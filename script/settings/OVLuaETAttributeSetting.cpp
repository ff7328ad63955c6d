// The attributes an ETree task's trees split on, each binarised as its setting was made.
#include "model/tasks/OVETCedentSettings.h"
#include "model/tasks/OVTaskET.h"
#include "script/settings/OVLuaAttributeSettingOfImpl.h"
#include "script/settings/OVLuaAttributeSettings.h"
#include "script/settings/OVLuaPartialGroupSettings.h"

// @@luafnc: new
// @@luaname: pETPartialGroupSetting;ETPartialGroupSetting;the partial group that gets the attribute
// @@luaname: pAttribute;Attribute;the attribute
// @@luaname: nAttributeBinarizeTypeCode;integer;how the attribute is binarised: 1 not, 2 one category against the others, 3 up to a category against the rest;1: not binarised
// @@luaname: nOrder;integer;position among the attribute settings of the partial group;-1: after the last
template class COVLuaAttributeSettingOf<SETAttributeSettingTraits>;
