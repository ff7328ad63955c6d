// The partial groups of a KL task: the groups of row attributes and of column attributes of its contingency tables.
#include "model/tasks/OVKLCedentSettings.h"
#include "model/tasks/OVTaskKL.h"
#include "script/settings/OVLuaAttributeSettings.h"
#include "script/settings/OVLuaPartialGroupSettingOfImpl.h"
#include "script/settings/OVLuaPartialGroupSettings.h"
#include "script/tasks/OVLuaTaskKL.h"

// @@luafnc: new
// @@luaname: pTaskKL;TaskKL;the KL task that gets the partial group
// @@luaname: nCedentTypeCode;integer;10: a group of row attributes, 11: a group of column attributes
// @@luaname: name;string;name of the partial group;"Attributes"
// @@luaname: nOrder;integer;position among the task's row groups or column groups;-1: after the last
// @@luafnc: findKLAttributeSetting
// @@luaname: nID;integer;identifier of the attribute setting, tried first;none: pAttribute decides
// @@luaname: pAttribute;Attribute;the attribute: the first setting on it in order is found;none: nID decides
template class COVLuaPartialGroupSettingOf<SKLPartialGroupTraits>;
