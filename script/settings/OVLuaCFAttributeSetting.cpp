// The attributes of a CF task's partial groups, each one a histogram the task may describe.
#include "model/tasks/OVCFCedentSettings.h"
#include "model/tasks/OVTaskCF.h"
#include "script/settings/OVLuaAttributeSettingOfImpl.h"
#include "script/settings/OVLuaAttributeSettings.h"
#include "script/settings/OVLuaPartialGroupSettings.h"

// @@luafnc: new
// @@luaname: pCFPartialGroupSetting;CFPartialGroupSetting;the partial group that gets the attribute
// @@luaname: pAttribute;Attribute;the attribute
// @@luaname: nOrder;integer;position among the attribute settings of the partial group;-1: after the last
template class COVLuaAttributeSettingOf<SCFAttributeSettingTraits>;
