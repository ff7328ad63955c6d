#pragma once

// The four partial-group classes of ov.tasks.settings, CFPartialGroupSetting, KLPartialGroupSetting,
// ETPartialGroupSetting and MCPartialGroupSetting: a row of traits each over one template. A KL group is a row or a
// column group by its cedent type; a group that a script makes for an ETree task is an attribute group (the class
// group is the task's own); an MCluster group also shows its length bounds.

#include "script/settings/OVLuaPartialGroupSettingOf.h"

class COVCFCedentSettings;
class COVKLCedentSettings;
class COVETCedentSettings;
class COVMCCedentSettings;
class COVCFLiteralSettings;
class COVKLLiteralSettings;
class COVETLiteralSettings;
class COVMCLiteralSettings;
class CDBCFCedentSettings;
class CDBKLCedentSettings;
class CDBETCedentSettings;
class CDBMCCedentSettings;
class COVTaskCF;
class COVTaskKL;
class COVTaskET;
class COVTaskMC;
class COVLuaTaskCF;
class COVLuaTaskKL;
class COVLuaTaskET;
class COVLuaTaskMC;
class COVLuaCFAttributeSetting;
class COVLuaKLAttributeSetting;
class COVLuaETAttributeSetting;
class COVLuaMCAttributeSetting;

struct SCFPartialGroupTraits : SNoExtraRows {
    using Cedent = COVCFCedentSettings;
    using Record = CDBCFCedentSettings;
    using Literal = COVCFLiteralSettings;
    using Task = COVTaskCF;
    using TaskWrap = COVLuaTaskCF;
    using AttributeWrap = COVLuaCFAttributeSetting;
    static constexpr const char* kClassName = "CFPartialGroupSetting";
    static constexpr int kCedentTypes[] = {9};
    static constexpr const char* kNoTask = "COVLuaCFPartialGroupSetting::new - no TaskCF specified";
    static constexpr const char* kFinderName = "COVLuaCFPartialGroupSetting::FindCFAttributeSetting";
};

// Row groups (10) and column groups (11) sit in lists of their own.
struct SKLPartialGroupTraits : SNoExtraRows {
    using Cedent = COVKLCedentSettings;
    using Record = CDBKLCedentSettings;
    using Literal = COVKLLiteralSettings;
    using Task = COVTaskKL;
    using TaskWrap = COVLuaTaskKL;
    using AttributeWrap = COVLuaKLAttributeSetting;
    static constexpr const char* kClassName = "KLPartialGroupSetting";
    static constexpr int kCedentTypes[] = {10, 11};
    static constexpr const char* kCedentTypePrefix = "COVKLPartialGroupSetting::new";
    static constexpr const char* kNoTask = "COVKLPartialGroupSetting::new - no TaskKL specified";
    static constexpr const char* kFinderName = "COVKLPartialGroupSetting::FindKLAttributeSetting";
};

struct SETPartialGroupTraits : SNoExtraRows {
    using Cedent = COVETCedentSettings;
    using Record = CDBETCedentSettings;
    using Literal = COVETLiteralSettings;
    using Task = COVTaskET;
    using TaskWrap = COVLuaTaskET;
    using AttributeWrap = COVLuaETAttributeSetting;
    static constexpr const char* kClassName = "ETPartialGroupSetting";
    static constexpr int kCedentTypes[] = {12};
    static constexpr const char* kNoTask = "COVLuaETPartialGroupSetting::new - no TaskET specified";
    static constexpr const char* kFinderName = "COVETPartialGroupSetting::FindETAttributeSetting";
};

// Its length bounds are rows of its own, between Note and Order.
struct SMCPartialGroupTraits {
    using Cedent = COVMCCedentSettings;
    using Record = CDBMCCedentSettings;
    using Literal = COVMCLiteralSettings;
    using Task = COVTaskMC;
    using TaskWrap = COVLuaTaskMC;
    using AttributeWrap = COVLuaMCAttributeSetting;
    static constexpr const char* kClassName = "MCPartialGroupSetting";
    static constexpr int kCedentTypes[] = {14};
    static constexpr const char* kNoTask = "COVLuaMCPartialGroupSetting::new - no TaskMC specified";
    static constexpr const char* kFinderName = "COVMCPartialGroupSetting::FindMCAttributeSetting";
    static std::span<const COVLuaBind::SPropertyRefType> ExtraProperties();
    static std::span<const COVLuaBind::SMethodRefType> ExtraMethods();
};

extern template class COVLuaPartialGroupSettingOf<SCFPartialGroupTraits>;
extern template class COVLuaPartialGroupSettingOf<SKLPartialGroupTraits>;
extern template class COVLuaPartialGroupSettingOf<SETPartialGroupTraits>;
extern template class COVLuaPartialGroupSettingOf<SMCPartialGroupTraits>;

class COVLuaCFPartialGroupSetting : public COVLuaPartialGroupSettingOf<SCFPartialGroupTraits> {
public:
    using COVLuaPartialGroupSettingOf::COVLuaPartialGroupSettingOf;
};
class COVLuaKLPartialGroupSetting : public COVLuaPartialGroupSettingOf<SKLPartialGroupTraits> {
public:
    using COVLuaPartialGroupSettingOf::COVLuaPartialGroupSettingOf;
};
class COVLuaETPartialGroupSetting : public COVLuaPartialGroupSettingOf<SETPartialGroupTraits> {
public:
    using COVLuaPartialGroupSettingOf::COVLuaPartialGroupSettingOf;
};
class COVLuaMCPartialGroupSetting : public COVLuaPartialGroupSettingOf<SMCPartialGroupTraits> {
public:
    using COVLuaPartialGroupSettingOf::COVLuaPartialGroupSettingOf;
};
