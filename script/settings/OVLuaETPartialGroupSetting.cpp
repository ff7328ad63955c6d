// The partial groups of an ETree task that scripts make: the groups of attributes its trees split on.
#include "model/tasks/OVETCedentSettings.h"
#include "model/tasks/OVTaskET.h"
#include "script/settings/OVLuaAttributeSettings.h"
#include "script/settings/OVLuaPartialGroupSettingOfImpl.h"
#include "script/settings/OVLuaPartialGroupSettings.h"
#include "script/tasks/OVLuaTaskET.h"

// @@luafnc: new
// @@luaname: pTaskET;TaskET;the ETree task that gets the partial group
// @@luaname: name;string;name of the partial group;"Attributes"
// @@luaname: nOrder;integer;position among the task's attribute groups;-1: after the last
// @@luafnc: findETAttributeSetting
// @@luaname: nID;integer;identifier of the attribute setting, tried first;none: pAttribute decides
// @@luaname: pAttribute;Attribute;the attribute: the first setting on it in order is found;none: nID decides
template class COVLuaPartialGroupSettingOf<SETPartialGroupTraits>;
