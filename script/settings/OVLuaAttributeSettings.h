/*
 * Ties each script class to its model literal, database record and partial-group wrapper through a
 * traits struct, which the shared template reads at compile time. The ETree traits add constants
 * that switch on an extra constructor argument, and the MCluster traits supply additional table
 * rows. The extern declarations leave the template's members to one explicit instantiation per
 * traits type, and the classes at the end add only inherited constructors.
 */
#pragma once

// The four attribute-setting classes of ov.tasks.settings, CFAttributeSetting, KLAttributeSetting,
// ETAttributeSetting and MCAttributeSetting: a row of traits each over one template.

#include "script/settings/OVLuaAttributeSettingOf.h"

// Forward declarations are enough while the traits merely alias these types. A file that
// instantiates the members needs the full definitions, because they read GroupWrap::kClassName and
// construct the literal.
class COVCFLiteralSettings;
class COVKLLiteralSettings;
class COVETLiteralSettings;
class COVMCLiteralSettings;
class CDBCFLiteralSettings;
class CDBKLLiteralSettings;
class CDBETLiteralSettings;
class CDBMCLiteralSettings;
class COVLuaCFPartialGroupSetting;
class COVLuaKLPartialGroupSetting;
class COVLuaETPartialGroupSetting;
class COVLuaMCPartialGroupSetting;

// The template calls ExtraProperties and ExtraMethods on every traits type, so the base has to
// provide them here.
struct SCFAttributeSettingTraits : SNoExtraRows {
    using Literal = COVCFLiteralSettings;
    using Record = CDBCFLiteralSettings;
    using GroupWrap = COVLuaCFPartialGroupSetting;
    static constexpr const char* kClassName = "CFAttributeSetting";
};

struct SKLAttributeSettingTraits : SNoExtraRows {
    using Literal = COVKLLiteralSettings;
    using Record = CDBKLLiteralSettings;
    using GroupWrap = COVLuaKLPartialGroupSetting;
    static constexpr const char* kClassName = "KLAttributeSetting";
};

// The binarize type is given to the constructor only: no member reads or changes it.
struct SETAttributeSettingTraits : SNoExtraRows {
    using Literal = COVETLiteralSettings;
    using Record = CDBETLiteralSettings;
    using GroupWrap = COVLuaETPartialGroupSetting;
    static constexpr const char* kClassName = "ETAttributeSetting";
    // The presence of this constant selects the constructor branch that passes a binarize type to
    // the literal; without it the script key would not be read.
    static constexpr const char* kBinarizeKey = "nAttributeBinarizeTypeCode";
    static constexpr int kDefaultBinarizeType = 1;
};

// The centre type, the category-fraction flag and the weight are rows of its own.
struct SMCAttributeSettingTraits {
    using Literal = COVMCLiteralSettings;
    using Record = CDBMCLiteralSettings;
    using GroupWrap = COVLuaMCPartialGroupSetting;
    static constexpr const char* kClassName = "MCAttributeSetting";
    // The span is copied after the call returns, so it must refer to storage that outlives the
    // function.
    static std::span<const COVLuaBind::SPropertyRefType> ExtraProperties();
    static std::span<const COVLuaBind::SMethodRefType> ExtraMethods();
};

// Each of these needs a matching explicit instantiation in one source file, or the members stay
// undefined at link time.
extern template class COVLuaAttributeSettingOf<SCFAttributeSettingTraits>;
extern template class COVLuaAttributeSettingOf<SKLAttributeSettingTraits>;
extern template class COVLuaAttributeSettingOf<SETAttributeSettingTraits>;
extern template class COVLuaAttributeSettingOf<SMCAttributeSettingTraits>;

// A real class instead of an alias, so other headers can forward-declare it by name.
class COVLuaCFAttributeSetting : public COVLuaAttributeSettingOf<SCFAttributeSettingTraits> {
public:
    using COVLuaAttributeSettingOf::COVLuaAttributeSettingOf;
};
class COVLuaKLAttributeSetting : public COVLuaAttributeSettingOf<SKLAttributeSettingTraits> {
public:
    using COVLuaAttributeSettingOf::COVLuaAttributeSettingOf;
};
class COVLuaETAttributeSetting : public COVLuaAttributeSettingOf<SETAttributeSettingTraits> {
public:
    using COVLuaAttributeSettingOf::COVLuaAttributeSettingOf;
};
class COVLuaMCAttributeSetting : public COVLuaAttributeSettingOf<SMCAttributeSettingTraits> {
public:
    using COVLuaAttributeSettingOf::COVLuaAttributeSettingOf;
};
