// The partial groups of a CF task: the groups of attributes whose histograms it describes.
#include "model/tasks/OVCFCedentSettings.h"
#include "model/tasks/OVTaskCF.h"
#include "script/settings/OVLuaAttributeSettings.h"
#include "script/settings/OVLuaPartialGroupSettingOfImpl.h"
#include "script/settings/OVLuaPartialGroupSettings.h"
#include "script/tasks/OVLuaTaskCF.h"

// @@luafnc: new
// @@luaname: pTaskCF;TaskCF;the CF task that gets the partial group
// @@luaname: name;string;name of the partial group;"Attributes"
// @@luaname: nOrder;integer;position among the task's partial groups;-1: after the last
// @@luafnc: findCFAttributeSetting
// @@luaname: nID;integer;identifier of the attribute setting, tried first;none: pAttribute decides
// @@luaname: pAttribute;Attribute;the attribute: the first setting on it in order is found;none: nID decides
template class COVLuaPartialGroupSettingOf<SCFPartialGroupTraits>;
