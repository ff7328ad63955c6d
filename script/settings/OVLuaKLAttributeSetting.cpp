// The attributes of a KL task's row and column groups, each one a side of the contingency tables the task may describe.
#include "model/tasks/OVKLCedentSettings.h"
#include "model/tasks/OVTaskKL.h"
#include "script/settings/OVLuaAttributeSettingOfImpl.h"
#include "script/settings/OVLuaAttributeSettings.h"
#include "script/settings/OVLuaPartialGroupSettings.h"

// @@luafnc: new
// @@luaname: pKLPartialGroupSetting;KLPartialGroupSetting;the partial group that gets the attribute
// @@luaname: pAttribute;Attribute;the attribute
// @@luaname: nOrder;integer;position among the attribute settings of the partial group;-1: after the last
template class COVLuaAttributeSettingOf<SKLAttributeSettingTraits>;
