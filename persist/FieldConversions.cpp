/*
 * Converts values into record members by the kind of the field, along two paths:
 * CopyDBVariantToField takes the typed value of a loaded row, SetFieldFromText a piece of dump
 * text. Both switch on the kind, and for every kind but the integer one they first fetch a typed
 * pointer from the member, leaving it untouched when it points to another type. The row path
 * chooses by the value's own type and logs one that the kind does not take; the text path only
 * parses and makes no log entry itself. The functions here share no state.
 */
#include "persist/FieldConversions.h"

#include "base/AppLog.h"
#include "base/Calendar.h"
#include "base/Numbers.h"
#include "base/Texts.h"
#include "persist/DBVariant.h"
#include "persist/DayNumber.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The word passed in brings its own trailing space, so that an empty one still reads well:
// "integer " gives "Unknown integer data type of ...", and "" gives "Unknown data type of ...".
void LogUnknownType(const char* what, const CDBVariant& value, const std::string& strColumn) {
    WriteAppLog(std::string("Unknown ") + what + "data type of " + std::to_string(value.TypeNumber()) +
                " for column '" + strColumn + "'!");
}

// These are the types whose value the copy functions read from longValue; those of IsFloatType are
// read from doubleValue.
bool IsIntegerType(DBVariantType type) {
    return type == DBVariantType::UChar || type == DBVariantType::Short || type == DBVariantType::Long;
}

bool IsFloatType(DBVariantType type) {
    return type == DBVariantType::Single || type == DBVariantType::Double;
}

// Towards zero, and into the range of the member.
long TruncateToLong(double dValue) {
    // NaN has to be caught first: fmax and fmin return their other operand for it, so the clamp
    // below would turn it into the lowest 32-bit number instead of 0.
    if (std::isnan(dValue)) {
        return 0;
    }
    // The bounds are those of 32 bits even where long is wider, and a double holds both exactly.
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // The clamp comes before the cast because converting a double outside the target's range is
    // undefined. So 3000000000.0 gives 2147483647, and -2.7 gives -2.
    return static_cast<long>(std::trunc(std::fmin(std::fmax(dValue, kMin), kMax)));
}

// Gives null both when the member holds a pointer to another type and when the pointer it holds is
// null, so callers need one test only.
template <class T> T* Member(const DBValuePointer& member) {
    auto* pointer = std::get_if<T*>(&member);
    return pointer != nullptr ? *pointer : nullptr;
}

void CopyBoolean(bool& bMember, const CDBVariant& value, const std::string& strColumn) {
    if (value.type == DBVariantType::Null) {
        bMember = false;
    } else if (value.type == DBVariantType::Bool) {
        bMember = value.boolValue;
    } else if (IsIntegerType(value.type)) {
        bMember = value.longValue != 0;
    } else if (value.type == DBVariantType::AString) {
        // Only the exact text "1" is true; any other AString gives false without a log entry,
        // while String and WString values fall to the branch that logs.
        bMember = value.textValue == "1";
    } else {
        LogUnknownType("boolean ", value, strColumn);
        bMember = false;
    }
}

// NULL gives 0 silently; a text, Boolean or date is logged and gives 0 too, since nValue keeps its
// starting value.
void CopyInteger(const DBValuePointer& member, const CDBVariant& value, const std::string& strColumn) {
    long nValue = 0;
    if (IsIntegerType(value.type)) {
        nValue = static_cast<long>(value.longValue);
    } else if (IsFloatType(value.type)) {
        nValue = TruncateToLong(value.doubleValue);
    } else if (value.type != DBVariantType::Null) {
        LogUnknownType("integer ", value, strColumn);
    }
    // Reached on every path, so no old value is left standing. The whole member is passed on, not
    // a typed pointer as for the other kinds.
    SetIntegerMember(member, nValue);
}

void CopyDouble(double& dMember, const CDBVariant& value, const std::string& strColumn) {
    if (value.type == DBVariantType::Null) {
        dMember = 0.0;
    } else if (IsIntegerType(value.type)) {
        dMember = static_cast<double>(value.longValue);
    } else if (IsFloatType(value.type)) {
        dMember = value.doubleValue;
    } else if (value.type == DBVariantType::Date) {
        // A date is an accepted source for a floating-point member: it is stored as its day number
        // and not logged.
        dMember = DateTimeToDayNumber(value.dateValue);
    } else if (value.type == DBVariantType::String || value.type == DBVariantType::AString) {
        std::string text = value.textValue;
        TextToDouble(text, dMember);
    } else if (value.type == DBVariantType::WString) {
        std::string text = value.textValue;
        if (!TextToDouble(text, dMember)) {
            dMember = 0.0;
        }
    } else {
        LogUnknownType("float ", value, strColumn);
        dMember = 0.0;
    }
}

// Only year, month and day are taken over; a time in the value is dropped. Without a date the
// result depends on the day of the load, so a NULL read on two days gives two different dates.
void CopyDate(SDate& date, const CDBVariant& value, const std::string& strColumn) {
    if (value.type == DBVariantType::Date) {
        date.Set(value.dateValue.year, value.dateValue.month, value.dateValue.day);
        return;
    }
    if (value.type != DBVariantType::Null) {
        LogUnknownType("date/time ", value, strColumn);
    }
    date = GetCurrentDate();
}

void CopyDateTime(SDateTime& dateTime, const CDBVariant& value, const std::string& strColumn) {
    if (value.type == DBVariantType::Date) {
        dateTime = value.dateValue;
        return;
    }
    if (value.type != DBVariantType::Null) {
        LogUnknownType("dbdate ", value, strColumn);
    }
    dateTime = GetCurrentDateTime();
}

void CopyText(std::string& text, const CDBVariant& value, const std::string& strColumn, int nKind) {
    if (value.type == DBVariantType::Null) {
        text.clear();
    } else if (value.type == DBVariantType::String || value.type == DBVariantType::AString ||
               value.type == DBVariantType::WString) {
        text = value.textValue;
    } else {
        LogUnknownType("text ", value, strColumn);
        text.clear();
    }
    // Runs after every branch above, and on a cleared text it finds nothing. Only the memo kind is
    // changed: "a||b" becomes two lines there but stays as it is in a plain text.
    if (nKind == kDBKindMemo) {
        ReplaceAll(text, "||", "\r\n");
    }
}

bool IsNullText(std::string_view text) {
    return CompareNoCase(text, "NULL") == 0;
}

// The runs of digits of a date text: "14-12-2026", "'2026-12-14 07:05:00'", "14-12-2026-07-05-00".
std::vector<std::string_view> DigitRuns(std::string_view text) {
    std::vector<std::string_view> runs;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] < '0' || text[pos] > '9') {
            ++pos;
            continue;
        }
        const std::size_t begin = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            ++pos;
        }
        // The runs are views into the caller's text, not copies, so they are valid only as long as
        // that text is.
        runs.push_back(text.substr(begin, pos - begin));
    }
    return runs;
}

// Year, month, day, then the time parts, from a dump field; the date comes year first when its first number
// has four digits, else day first. False unless it names a real date and time.
bool ParseDumpDate(std::string_view text, std::size_t partCount, SDateTime& dateTime) {
    const std::vector<std::string_view> runs = DigitRuns(text);
    // The count must match exactly: a text with date and time has six runs and is refused where
    // three are asked for. The callers ask for 3 or 6, which also guarantees that parts[0] and
    // parts[2] exist below.
    if (runs.size() != partCount) {
        return false;
    }
    std::vector<int> parts;
    for (std::string_view run : runs) {
        // At most four digits per run keeps each number well inside an int.
        if (run.size() > 4) {
            return false;
        }
        long number = 0;
        TextToLong(run, number);
        parts.push_back(static_cast<int>(number));
    }
    // The length of the first run decides, not its value. "14-12-2026" gives 14, 12, 2026 and the
    // swap makes it 2026, 12, 14; the month is in the middle in both forms.
    if (runs[0].size() != 4) {
        std::swap(parts[0], parts[2]);
    }
    // A date alone has three parts; the padding gives it the time 0:00:00, so that the checks and
    // Set below can read six entries.
    parts.resize(6, 0);
    const int year = parts[0];
    const int month = parts[1];
    const int day = parts[2];
    // The month is tested before DaysInMonth is called, so that function only gets 1 to 12. The
    // time parts need no lower bound, as a run of digits has no sign.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || parts[3] > 23 ||
        parts[4] > 59 || parts[5] > 59) {
        return false;
    }
    // The target is written only here, after every check, so a refused text leaves it as it was.
    dateTime.Set(year, month, day, parts[3], parts[4], parts[5]);
    return true;
}

} // namespace

void CopyDBVariantToField(const DBValuePointer& member, const CDBVariant& value, const std::string& strColumn,
                          int nKind) {
    switch (nKind) {
    case kDBKindBoolean:
        if (bool* pMember = Member<bool>(member)) {
            CopyBoolean(*pMember, value, strColumn);
        }
        return;
    case kDBKindInteger:
        CopyInteger(member, value, strColumn);
        return;
    case kDBKindDouble:
        if (double* pMember = Member<double>(member)) {
            CopyDouble(*pMember, value, strColumn);
        }
        return;
    case kDBKindDate:
        if (SDate* pMember = Member<SDate>(member)) {
            CopyDate(*pMember, value, strColumn);
        }
        return;
    case kDBKindText:
    case kDBKindMemo:
        if (std::string* pMember = Member<std::string>(member)) {
            CopyText(*pMember, value, strColumn, nKind);
        }
        return;
    case kDBKindDateTime:
        if (SDateTime* pMember = Member<SDateTime>(member)) {
            CopyDateTime(*pMember, value, strColumn);
        }
        return;
    // For an unknown kind the member keeps its value. The number logged is the type of the value,
    // not the kind.
    default:
        LogUnknownType("", value, strColumn);
        return;
    }
}

void SetFieldFromText(const DBValuePointer& member, std::string_view text, int nKind) {
    const bool bNull = IsNullText(text);
    switch (nKind) {
    case kDBKindBoolean:
        if (bool* pMember = Member<bool>(member)) {
            *pMember = !bNull && CompareNoCase(text, "Y") == 0;
        }
        return;
    case kDBKindInteger: {
        // Stays 0 for the null text, which is then stored like any other number.
        long nValue = 0;
        if (!bNull) {
            TextToLong(text, nValue);
        }
        SetIntegerMember(member, nValue);
        return;
    }
    case kDBKindDouble:
        if (double* pMember = Member<double>(member)) {
            std::string number(text);
            if (bNull || !TextToDouble(number, *pMember)) {
                *pMember = 0.0;
            }
        }
        return;
    case kDBKindDate:
        if (SDate* pMember = Member<SDate>(member)) {
            // The parser fills a date-time, so a date member needs this local one, from which only
            // the date is taken.
            SDateTime dateTime;
            if (ParseDumpDate(text, 3, dateTime)) {
                pMember->Set(dateTime.year, dateTime.month, dateTime.day);
            } else {
                *pMember = GetCurrentDate();
            }
        }
        return;
    case kDBKindText:
    case kDBKindMemo:
        if (std::string* pMember = Member<std::string>(member)) {
            *pMember = bNull ? std::string() : std::string(text);
        }
        return;
    case kDBKindDateTime:
        if (SDateTime* pMember = Member<SDateTime>(member)) {
            // The null text needs no test of its own: "NULL" has no digits, fails the count of
            // runs and so gives the current moment.
            if (!ParseDumpDate(text, 6, *pMember)) {
                *pMember = GetCurrentDateTime();
            }
        }
        return;
    default:
        return;
    }
}
