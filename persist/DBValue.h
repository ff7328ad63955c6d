#pragma once

#include "base/DateTime.h"

#include <cstdint>
#include <string>
#include <variant>

// The value kinds of the persistence layer: what a column of a metabase table holds, what a single value read
// from or written to the database is, and the type of the member a column is bound to.

inline constexpr int kDBKindBoolean = 1;
inline constexpr int kDBKindInteger = 4; // also IDs and references
inline constexpr int kDBKindDouble = 6;
inline constexpr int kDBKindDate = 7;
inline constexpr int kDBKindText = 8;
inline constexpr int kDBKindMemo = 997; // a text that may hold line breaks
inline constexpr int kDBKindDateTime = 998;

// The member a value goes into and comes from. Integers may be 32-bit or long members.
using DBValuePointer =
    std::variant<std::monostate, bool*, std::int32_t*, long*, double*, SDate*, std::string*, SDateTime*>;

// Whether a member of that type holds values of the kind (a text member serves texts and memos).
bool KindFitsMember(int nKind, const DBValuePointer& member);

// The value of an integer member (32-bit or long); false when the member is not an integer.
bool GetIntegerMember(const DBValuePointer& member, long& nValue);
// Stores the value into an integer member, clamped to the range of a 32-bit member; nothing for other members.
void SetIntegerMember(const DBValuePointer& member, long nValue);
