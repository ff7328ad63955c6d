/*
 * Writes typed values as the text that stands for them in generated SQL. Dates run through a small
 * formatter that fills "%04d"-like conversions, with the format taken from the database or,
 * without one, from the ISO constants; Booleans and doubles have writers of their own.
 * SQLLiteralFromVariant joins these: it converts a variant to the C++ type of the wanted kind and
 * passes it to the matching writer, while texts still have to go through QuoteSQLText afterwards.
 */
#include "persist/SQLLiteral.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "persist/DBDatabase.h"
#include "persist/DBValue.h"
#include "persist/DBVariant.h"
#include "persist/FieldConversions.h"

#include <cmath>

namespace {

constexpr std::string_view kIsoDateFormat = "'%04d-%02d-%02d'";
constexpr std::string_view kIsoDateTimeFormat = "'%04d-%02d-%02d %02d:%02d:%02d'";
// Wider padding than any date part needs is a broken format, not a reason to build a huge text.
constexpr int kMaxWidth = 20;

// One integer conversion at the start of the text ("%d", "%02d", "%4d"): its length, zero padding and width;
// no value when the text starts with anything else.
struct Conversion {
    std::size_t length;
    bool zeroPadded;
    int width;
};

// The text must begin with '%', which is skipped unread. "%04d" gives zero padding, width 4 and
// length 4; "%d" gives width 0 and length 2. After false the conversion may be half filled and
// must not be used.
bool ReadConversion(std::string_view text, Conversion& conversion) {
    std::size_t pos = 1;
    conversion.zeroPadded = pos < text.size() && text[pos] == '0';
    if (conversion.zeroPadded) {
        ++pos;
    }
    conversion.width = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        conversion.width = conversion.width * 10 + (text[pos] - '0');
        // Tested after each digit, so a long run of digits stops here before the width can
        // overflow: "%999d" is refused at 99.
        if (conversion.width > kMaxWidth) {
            return false;
        }
        ++pos;
    }
    if (pos >= text.size() || text[pos] != 'd') {
        return false;
    }
    conversion.length = pos + 1;
    return true;
}

std::string FormatPart(int value, const Conversion& conversion) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : static_cast<long>(value));
    // The sign is kept apart from the digits so that zeros go between them and spaces before both:
    // -5 becomes "-005" with "%04d" and "  -5" with "%4d".
    std::string sign = value < 0 ? "-" : "";
    const int padding = conversion.width - static_cast<int>(sign.size() + digits.size());
    if (padding <= 0) {
        return sign + digits;
    }
    return conversion.zeroPadded ? sign + std::string(padding, '0') + digits
                                 : std::string(padding, ' ') + sign + digits;
}

} // namespace

std::string QuoteSQLText(std::string_view text, int nKind) {
    if (nKind != kDBKindText && nKind != kDBKindMemo) {
        return std::string(text);
    }
    if (text.empty()) {
        return "NULL";
    }
    std::string literal = "'";
    for (char c : text) {
        if (c == '\'') {
            literal += '\'';
        }
        literal += c;
    }
    literal += '\'';
    // Only the pair "\r\n" is replaced; a lone "\n" stays in the literal.
    if (nKind == kDBKindMemo) {
        ReplaceAll(literal, "\r\n", "||");
    }
    return literal;
}

std::string FillDateFormat(std::string_view format, const std::vector<int>& parts) {
    std::string text;
    std::size_t nextPart = 0;
    std::size_t pos = 0;
    while (pos < format.size()) {
        if (format[pos] != '%') {
            text += format[pos++];
            continue;
        }
        // Tested before the conversions, so "%%d" gives "%d" and uses up no part.
        if (pos + 1 < format.size() && format[pos + 1] == '%') {
            text += '%';
            pos += 2;
            continue;
        }
        Conversion conversion{};
        if (nextPart < parts.size() && ReadConversion(format.substr(pos), conversion)) {
            text += FormatPart(parts[nextPart++], conversion);
            pos += conversion.length;
            continue;
        }
        // Only the '%' is copied here and the characters after it follow as plain text, with no
        // part used: "%s-%d" filled with 7 gives "%s-7".
        text += format[pos++];
    }
    return text;
}

std::string DateLiteral(const CDBDatabase* pDatabase, const SDate& date) {
    const std::string format = pDatabase != nullptr ? pDatabase->GetDateFormatStr() : std::string(kIsoDateFormat);
    // The parts are handed over by position, so a format may leave out the last ones but cannot
    // reorder them.
    return FillDateFormat(format, {date.year, date.month, date.day});
}

std::string DateTimeLiteral(const CDBDatabase* pDatabase, const SDateTime& dateTime) {
    const std::string format = pDatabase != nullptr ? pDatabase->GetDBDateFormatStr() : std::string(kIsoDateTimeFormat);
    return FillDateFormat(
        format, {dateTime.year, dateTime.month, dateTime.day, dateTime.hour, dateTime.minute, dateTime.second});
}

std::string BooleanText(const CDBDatabase* pDatabase, bool bValue) {
    if (pDatabase == nullptr) {
        return bValue ? "Y" : "N";
    }
    return bValue ? pDatabase->GetTRUEStr() : pDatabase->GetFALSEStr();
}

std::string DoubleText(double dValue) {
    if (!std::isfinite(dValue)) {
        return "NULL";
    }
    return IsDoubleZero(dValue) ? "0" : FormatDoubleTrim(dValue, 12);
}

std::string SQLLiteralFromVariant(const CDBDatabase* pDatabase, const CDBVariant& value, int nKind) {
    if (value.type == DBVariantType::Null) {
        return "NULL";
    }
    // The wanted kind chooses the conversion, not the type that the variant holds.
    switch (nKind) {
    case kDBKindBoolean: {
        bool bValue = false;
        CopyDBVariantToField(&bValue, value, {}, nKind);
        return BooleanText(pDatabase, bValue);
    }
    case kDBKindInteger: {
        std::int32_t nValue = 0;
        CopyDBVariantToField(&nValue, value, {}, nKind);
        return std::to_string(nValue);
    }
    case kDBKindDouble: {
        double dValue = 0.0;
        CopyDBVariantToField(&dValue, value, {}, nKind);
        return DoubleText(dValue);
    }
    case kDBKindDate: {
        SDate date;
        CopyDBVariantToField(&date, value, {}, nKind);
        return DateLiteral(pDatabase, date);
    }
    case kDBKindDateTime: {
        SDateTime dateTime;
        CopyDBVariantToField(&dateTime, value, {}, nKind);
        return DateTimeLiteral(pDatabase, dateTime);
    }
    case kDBKindText:
    case kDBKindMemo: {
        std::string text;
        // A memo is read as plain text; its line breaks become "||" only when QuoteSQLText is
        // called with the memo kind.
        CopyDBVariantToField(&text, value, {}, kDBKindText);
        return text;
    }
    default:
        // A kind not listed gives an empty text, not "NULL".
        return {};
    }
}
