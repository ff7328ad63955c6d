#pragma once

// The four switches of the extension tests that the CF and KL tasks share: bytes of the task's own record, read
// and written straight (no comparison, no model setter); each setter traces with the column's name.

#include "binding/OVLuaMembers.h"
#include "persist/tasks/DBTask.h"

#include <array>

namespace ExtensionFlags {

inline constexpr char kPrimeCheckMinLen[] = "PrimeCheckMinLen";
inline constexpr char kIncludeWorseExtensionCondition[] = "IncludeWorseExtensionCondition";
inline constexpr char kIncludeSameFreqExtensionLiteral[] = "IncludeSameFreqExtensionLiteral";
inline constexpr char kIncludeSameFreqExtensionCoefficient[] = "IncludeSameFreqExtensionCoefficient";

template <auto Column, const char* Name> COVLuaBind::SPropertyRefType Row(const char* name, const char* className,
                                                                          const char* description) {
    return {name, LuaMember(&COVLuaOVWrap::GetValue<Column>),
            LuaMember(&COVLuaOVWrap::SetBool<&WriteField<Column>, Name>), className, "boolean", description};
}

} // namespace ExtensionFlags

// The property rows of the four switches, in their order of registration, for the class that registers them.
inline std::array<COVLuaBind::SPropertyRefType, 4> ExtensionFlagRows(const char* className) {
    using namespace ExtensionFlags;
    return {
        Row<&CDBTask::m_bPrimeCheckMinLen, kPrimeCheckMinLen>(
            "ExtensionsCheckMinLenFlag", className,
            "Apply the minimal-length check when extensions of cedents are considered"),
        Row<&CDBTask::m_bIncludeWorseExtensionCondition, kIncludeWorseExtensionCondition>(
            "IncludeWorseExtensionConditionFlag", className,
            "Include (worse) extensions of the condition (for implications and the AAD/BAD quantifiers)"),
        Row<&CDBTask::m_bIncludeSameFreqExtensionLiteral, kIncludeSameFreqExtensionLiteral>(
            "IncludeSameFreqExtensionLiteralFlag", className,
            "Include extensions of cedents that leave the four-fold table unchanged"),
        Row<&CDBTask::m_bIncludeSameFreqExtensionCoefficient, kIncludeSameFreqExtensionCoefficient>(
            "IncludeSameFreqExtensionCoefficientFlag", className,
            "Include extensions of coefficients that leave the four-fold table unchanged"),
    };
}
