#pragma once

#include "persist/DBValue.h"

#include <string>
#include <string_view>

struct CDBVariant;

// The two ways a value comes into a member of a record: from a field of a loaded row, and from a field of a
// dump line. They never fail: a value of an unexpected type is logged and the member gets a fallback.

// Stores the value into the member by the kind. A NULL gives FALSE, 0, an empty text, and today or now for
// dates; a memo's "||" become line breaks again. A type the kind cannot take is logged as "Unknown ... data
// type of N for column 'NAME'!" with the fallback stored.
void CopyDBVariantToField(const DBValuePointer& member, const CDBVariant& value, const std::string& strColumn,
                          int nKind);

// Stores a dump field into the member by the kind; "NULL" in any case is the null text. A Boolean is true only
// for "Y" or "y". A date or date-time is read back from the forms that dump lines are written in (day first
// with '-', or year first as the database's literal writes it); a text that holds no valid date gives today
// or now.
void SetFieldFromText(const DBValuePointer& member, std::string_view text, int nKind);
