/*
 * Matches value kinds to the pointer type a variant holds, and reads or writes integer members
 * through that pointer, so that callers need not tell 32-bit members from long ones.
 */
#include "persist/DBValue.h"

#include <algorithm>
#include <limits>

bool KindFitsMember(int nKind, const DBValuePointer& member) {
    switch (nKind) {
    case kDBKindBoolean:
        return std::holds_alternative<bool*>(member);
    case kDBKindInteger:
        return std::holds_alternative<std::int32_t*>(member) || std::holds_alternative<long*>(member);
    case kDBKindDouble:
        return std::holds_alternative<double*>(member);
    case kDBKindDate:
        return std::holds_alternative<SDate*>(member);
    case kDBKindText:
    case kDBKindMemo:
        return std::holds_alternative<std::string*>(member);
    case kDBKindDateTime:
        return std::holds_alternative<SDateTime*>(member);
    default:
        return false;
    }
}

bool GetIntegerMember(const DBValuePointer& member, long& nValue) {
    if (auto* p = std::get_if<std::int32_t*>(&member)) {
        // The first star takes the pointer out of the variant, the second reaches the member; only
        // the type is tested, so the pointer must not be null.
        nValue = **p;
        return true;
    }
    if (auto* p = std::get_if<long*>(&member)) {
        nValue = **p;
        return true;
    }
    return false;
}

void SetIntegerMember(const DBValuePointer& member, long nValue) {
    if (auto* p = std::get_if<std::int32_t*>(&member)) {
        // Where long has 64 bits, 3000000000 is stored as 2147483647 instead of wrapping to a
        // negative number.
        constexpr long kMin = std::numeric_limits<std::int32_t>::min();
        constexpr long kMax = std::numeric_limits<std::int32_t>::max();
        **p = static_cast<std::int32_t>(std::clamp(nValue, kMin, kMax));
    } else if (auto* p = std::get_if<long*>(&member)) {
        **p = nValue;
    }
}
