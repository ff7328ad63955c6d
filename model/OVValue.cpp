/*
 * Implements the typed values that wrap database records: a base class keeps the NULL flag, the
 * infinity row and the ownership of the record, and each derived kind converts its one content
 * field to and from text, numbers and database fields. All state of a value except the ownership
 * flag lives in the record. A kind's text reader tries the special texts first where it knows
 * them, then stores the content and clears NULL and infinity. CompareValues puts values in one
 * order, and the table of kinds near the end lets the factory functions turn a subtype ID into the
 * right class.
 */
#include "model/OVValue.h"

#include "base/Numbers.h"
#include "base/SharedSettings.h"
#include "base/Texts.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DBVariant.h"
#include "persist/DayNumber.h"
#include "persist/FieldConversions.h"
#include "persist/codes/CodeRows.h"
#include "persist/codes/CodeTableData.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/SortDBInfinityTypeArray.h"
#include "persist/data/DBValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr std::string_view kNullText = "? - NULL";
constexpr std::string_view kBlanks = " \t";

// Saturates instead of wrapping: 2147483648 becomes 2147483647.
std::int32_t ClampToInt32(long long nValue) {
    return static_cast<std::int32_t>(std::clamp<long long>(nValue, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// The number at the start of the text, as "%d" and "%lf" read it (a sign, then digits; trailing characters are
// ignored). False when the text starts with none, or with one that the kind cannot hold.
bool ReadLeadingLong(std::string_view text, std::int32_t& nValue) {
    // std::from_chars takes a leading minus but no plus, so the plus is cut off here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    // "12 kg" gives 12, while "3000000000" is out of range and gives false. Leading blanks are not
    // skipped, so the caller trims the text before.
    return std::from_chars(text.data(), text.data() + text.size(), nValue).ec == std::errc();
}

bool ReadLeadingDouble(std::string_view text, double& dValue) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double dRead = 0.0;
    // std::from_chars also accepts words such as "inf" and "nan"; the finite test turns them away,
    // so the content field never gets them from a text. The caller's variable is written only on
    // success.
    if (std::from_chars(text.data(), text.data() + text.size(), dRead).ec != std::errc() || !std::isfinite(dRead)) {
        return false;
    }
    dValue = dRead;
    return true;
}

// The built-in row of the subtype, for a value whose database holds no code tables.
const CodeRowDef* BuiltInSubType(long nSubType) {
    const auto row = std::ranges::find(CodeRows::tsValueSubType, nSubType, &CodeRowDef::id);
    return row != CodeRows::tsValueSubType.end() ? &*row : nullptr;
}

} // namespace

// A record passed in stays the property of whoever holds it, and the subtype and database
// arguments are then not used. Only a record made here is marked as owned.
COVValue::COVValue(CDBValue* pRecord, long nSubType, CDBObjectDatabase* pDatabase) : CDBWrap(pRecord) {
    if (m_pDBObject != nullptr) {
        return;
    }
    CDBObjectDatabase* pOwner = pDatabase != nullptr ? pDatabase : g_pCurrentMetabase;
    auto* pNew = new CDBValue(FindDBValueSubTypeInDatabase(nSubType, pOwner));
    // The record must know its database before use, because SetInfinityType searches that database
    // for its rows.
    pNew->SetDatabase(pOwner);
    m_pDBObject = pNew;
    m_bOwnsRecord = true;
}

// The copy gets a record of its own, so changing or deleting either value leaves the other's
// record alone. It is owned until Insert succeeds.
COVValue::COVValue(const COVValue& other) : CDBWrap(other.GetRecord()->CreateCopy()), m_bOwnsRecord(true) {}

COVValue::~COVValue() {
    if (m_bOwnsRecord) {
        delete m_pDBObject;
    }
}

bool COVValue::Insert() {
    if (!CDBWrap::Insert()) {
        return false;
    }
    // Given up only after the base has stored the record; were the flag left set, the destructor
    // would delete a record that the table array still holds. After a failed insert the value goes
    // on owning it.
    m_bOwnsRecord = false;
    return true;
}

bool COVValue::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || strName == "Value") {
        // GetText is virtual, so the parameter shows the text of the actual kind.
        strText = GetText();
        return true;
    }
    return CDBWrap::GetParam(strText, strName);
}

// The kinds call this for their NULL and infinite states and format only finite content
// themselves. NULL is tested first, so it hides any infinity the record also carries.
std::string COVValue::GetText() const {
    if (IsNull()) {
        return std::string(kNullText);
    }
    const CDBCodeTableRow* pInfinity = GetRecord()->m_pInfinityType;
    if (pInfinity != nullptr) {
        return pInfinity->m_strShortName;
    }
    // A value without an infinity row is finite; the finite row's short name.
    return CodeRows::tsInfinityType.front().shortName;
}

// The default for a kind that reads no text. COVValueDBDate does not override it, so
// CreateValueFromText answers null for the date subtype.
bool COVValue::SetFromText(std::string_view) {
    return false;
}

// Copies only the state that all kinds share; each kind's override calls this and then copies its
// own content field.
void COVValue::CopyFrom(const COVValue& other) {
    GetRecord()->m_bIsNULLValue = other.GetRecord()->m_bIsNULLValue;
    GetRecord()->m_pInfinityType = other.GetRecord()->m_pInfinityType;
}

void COVValue::SetFromDBVariant(const CDBVariant&) {}

void COVValue::Add(const COVValue&) {}

// COVValueBool keeps this answer: it does give 1 or 0 from GetDouble, but does not count as
// numeric.
bool COVValue::IsNumeric() const {
    return false;
}

double COVValue::GetDouble() const {
    return kUndefinedDouble;
}

void COVValue::SetDouble(double) {}

void COVValue::SetInfinityType(long nInfinityType) {
    CDBValue* pRecord = GetRecord();
    // Reading a column sets every value finite again: a value that already holds that row of its own database
    // keeps it, so a read costs no search of the code tables per row.
    const CDBCodeTableRow* pHeld = pRecord->m_pInfinityType;
    // The database is compared as well as the ID, since CopyFrom and TakeInfinity take over the
    // row pointer of another value, which may belong to a different database.
    if (pHeld != nullptr && pHeld->GetID() == nInfinityType && pHeld->GetDatabase() == pRecord->GetDatabase()) {
        return;
    }
    pRecord->m_pInfinityType = FindDBInfinityTypeInDatabase(nInfinityType, pRecord->GetDatabase());
}

// Changes the flag alone. The content and the infinity row stay in the record, so code that reads
// the content has to ask IsNull first.
void COVValue::SetNull(bool bNull) {
    GetRecord()->m_bIsNULLValue = bNull;
}

bool COVValue::SetSpecialFromText(std::string_view text) {
    if (CompareNoCase(text, kNullText) == 0) {
        SetNull(true);
        return true;
    }
    // Unlike the NULL text, the infinities must match in case: "+INF" is not special here.
    if (text == "+inf" || text == "inf") {
        SetInfinityType(InfinityPlus);
        return true;
    }
    if (text == "-inf") {
        SetInfinityType(InfinityMinus);
        return true;
    }
    return false;
}

// The cast holds because both constructors put a CDBValue into the base class.
CDBValue* COVValue::GetRecord() const {
    return static_cast<CDBValue*>(m_pDBObject);
}

bool COVValue::IsNull() const {
    return GetRecord()->m_bIsNULLValue;
}

long COVValue::GetInfinityType() const {
    const CDBCodeTableRow* pInfinity = GetRecord()->m_pInfinityType;
    return pInfinity != nullptr ? pInfinity->GetID() : static_cast<long>(InfinityFinite);
}

int COVValue::GetSubTypeCode() const {
    const CDBValueSubType* pSubType = GetRecord()->m_pValueSubType;
    return pSubType != nullptr ? static_cast<int>(pSubType->GetID()) : 0;
}

std::string COVValue::GetSubTypeName() const {
    if (const CDBValueSubType* pSubType = GetRecord()->m_pValueSubType) {
        return pSubType->m_strKeyName;
    }
    // The five kinds override GetSubTypeCode with their own constant, so the built-in name is
    // found even though the record has no subtype row.
    const CodeRowDef* pBuiltIn = BuiltInSubType(GetSubTypeCode());
    return pBuiltIn != nullptr ? pBuiltIn->keyName : std::string();
}

// This and the next getters read one fixed field of the record whatever the kind, without
// conversion. CopyFrom and Add use them on the other value, so both values should be of the same
// kind for the content to carry over.
std::int32_t COVValue::GetLong() const {
    return GetRecord()->m_nValueLong;
}

double COVValue::GetFloat() const {
    return GetRecord()->m_dValueFloat;
}

const std::string& COVValue::GetString() const {
    return GetRecord()->m_strValueString;
}

bool COVValue::GetBool() const {
    return GetRecord()->m_bValueBool;
}

// A finite other value changes nothing, so plus infinity plus 5 stays plus infinity. Of two
// opposite infinities the one added last wins: plus infinity plus minus infinity ends as minus
// infinity.
void COVValue::TakeInfinity(const COVValue& other) {
    if (other.IsInfinite()) {
        GetRecord()->m_pInfinityType = other.GetRecord()->m_pInfinityType;
    }
}

void COVValue::MarkFinite() {
    SetNull(false);
    SetInfinityType(InfinityFinite);
}

// The view is passed by reference so that the caller goes on parsing the trimmed text when it was
// not a special one.
bool COVValue::ReadSpecial(std::string_view& text) {
    text = TrimChars(text, kBlanks);
    return SetSpecialFromText(text);
}

template <class Member>
void COVValue::CopyField(const CDBVariant& value, Member* pMember, const char* pszLabel, int nKind) {
    // The flag is set before the content because it decides whether there is anything to convert.
    // For a null field the member keeps its former content behind the flag.
    SetNull(value.type == DBVariantType::Null);
    SetInfinityType(InfinityFinite);
    if (!IsNull()) {
        CopyDBVariantToField(pMember, value, pszLabel, nKind);
    }
}

namespace {

// Whether the subtype row of the value says its values are cardinal; the built-in flag without a row.
bool IsCardinal(const COVValue& value) {
    if (const CDBValueSubType* pSubType = value.GetRecord()->m_pValueSubType) {
        return pSubType->m_bCardinal;
    }
    return std::ranges::find(CodeRows::CardinalValueSubTypeIDs, value.GetSubTypeCode()) !=
           CodeRows::CardinalValueSubTypeIDs.end();
}

} // namespace

// The null record makes the base constructor create one, so there is a record to write the number
// into.
COVValueNum::COVValueNum(std::int32_t nValue, CDBObjectDatabase* pDatabase) : COVValueKind(nullptr, pDatabase) {
    GetRecord()->m_nValueLong = nValue;
}

std::string COVValueNum::GetText() const {
    return IsNull() || IsInfinite() ? COVValue::GetText() : std::to_string(GetLong());
}

bool COVValueNum::SetFromText(std::string_view text) {
    if (ReadSpecial(text)) {
        return true;
    }
    std::int32_t nValue = 0;
    if (!ReadLeadingLong(text, nValue)) {
        // A text without a number, such as "abc", leaves the value NULL with its old number still
        // in the record, and the caller is told by the false result.
        SetNull(true);
        return false;
    }
    GetRecord()->m_nValueLong = nValue;
    MarkFinite();
    return true;
}

void COVValueNum::CopyFrom(const COVValue& other) {
    COVValue::CopyFrom(other);
    GetRecord()->m_nValueLong = other.GetLong();
}

void COVValueNum::SetFromDBVariant(const CDBVariant& value) {
    CopyField(value, &GetRecord()->m_nValueLong, "ValueNum", kDBKindInteger);
}

void COVValueNum::Add(const COVValue& other) {
    TakeInfinity(other);
    // The sum is formed in 64 bits, where two 32-bit numbers cannot overflow, and then limited:
    // 2147483647 plus 1 stays 2147483647.
    GetRecord()->m_nValueLong = ClampToInt32(static_cast<long long>(GetLong()) + other.GetLong());
}

bool COVValueNum::IsNumeric() const {
    return IsCardinal(*this) && !IsNull();
}

double COVValueNum::GetDouble() const {
    // Only NULL is set apart. For an infinite value the number in the record comes back, so a
    // caller to whom that matters asks IsInfinite as well.
    return IsNull() ? kUndefinedDouble : GetLong();
}

void COVValueNum::SetDouble(double dValue) {
    // Rounding comes first and the limit to 32 bits second, as the rounded number may be wider
    // than the field.
    GetRecord()->m_nValueLong = ClampToInt32(RoundToLong(dValue));
    MarkFinite();
}

// The base class depends on the template parameter, so its members are found only when named
// through "this->".
template <int SubType> void COVValueFloatField<SubType>::CopyFrom(const COVValue& other) {
    COVValue::CopyFrom(other);
    this->GetRecord()->m_dValueFloat = other.GetFloat();
}

template <int SubType> void COVValueFloatField<SubType>::Add(const COVValue& other) {
    this->TakeInfinity(other);
    this->GetRecord()->m_dValueFloat += other.GetFloat();
}

template <int SubType> bool COVValueFloatField<SubType>::IsNumeric() const {
    return IsCardinal(*this) && !this->IsNull();
}

template <int SubType> double COVValueFloatField<SubType>::GetDouble() const {
    return this->IsNull() ? kUndefinedDouble : this->GetFloat();
}

template <int SubType> void COVValueFloatField<SubType>::SetDouble(double dValue) {
    this->GetRecord()->m_dValueFloat = dValue;
    this->MarkFinite();
}

// The member bodies stand here and not in the header, so both instances in use are generated here
// for the rest of the program to link to. A further subtype on this template needs its own line.
template class COVValueFloatField<COVValue::SubTypeFloat>;
template class COVValueFloatField<COVValue::SubTypeDateTime>;

COVValueFloat::COVValueFloat(double dValue, CDBObjectDatabase* pDatabase) : COVValueFloatField(nullptr, pDatabase) {
    GetRecord()->m_dValueFloat = dValue;
}

std::string COVValueFloat::GetText() const {
    if (IsNull() || IsInfinite()) {
        return COVValue::GetText();
    }
    const double dValue = GetFloat();
    const double dMagnitude = std::fabs(dValue);
    // The whole part of the logarithm is the number of digits before the point less one: 1234.5
    // gives 3 and so leaves 4 decimals. The test against 10 also keeps 0 away from log10, whose
    // minus infinity cannot be converted to an int.
    const int nPlaces = dMagnitude > 10 ? static_cast<int>(std::log10(dMagnitude)) : 1;
    // From 100 million on the difference turns negative, as 7 - 9 = -2 for 1e9, and is raised to
    // 0.
    return FormatDoubleTrim(dValue, std::max(0, 7 - nPlaces));
}

bool COVValueFloat::SetFromText(std::string_view text) {
    if (ReadSpecial(text)) {
        return true;
    }
    std::string strText(text);
    // Works on a copy because the view cannot be written to. Every comma becomes a point, so
    // "3,14" reads as 3.14 and a comma never serves as a thousands mark.
    std::ranges::replace(strText, ',', '.');
    double dValue = 0.0;
    if (!ReadLeadingDouble(strText, dValue)) {
        SetNull(true);
        return false;
    }
    GetRecord()->m_dValueFloat = dValue;
    MarkFinite();
    return true;
}

void COVValueFloat::SetFromDBVariant(const CDBVariant& value) {
    CopyField(value, &GetRecord()->m_dValueFloat, "ValueFloat", kDBKindDouble);
}

COVValueStr::COVValueStr(const std::string& strValue, CDBObjectDatabase* pDatabase) : COVValueKind(nullptr, pDatabase) {
    GetRecord()->m_strValueString = strValue;
}

std::string COVValueStr::GetText() const {
    return IsNull() || IsInfinite() ? COVValue::GetText() : GetString();
}

// ReadSpecial is not called: "inf" and "? - NULL" are ordinary content here, and blanks around the
// text are kept.
bool COVValueStr::SetFromText(std::string_view text) {
    GetRecord()->m_strValueString = text;
    SetNull(text.empty());
    SetInfinityType(InfinityFinite);
    return true;
}

void COVValueStr::CopyFrom(const COVValue& other) {
    COVValue::CopyFrom(other);
    GetRecord()->m_strValueString = other.GetString();
}

void COVValueStr::SetFromDBVariant(const CDBVariant& value) {
    // Every type except a date goes through the common conversion; a date is first read into its
    // parts so that its digits can be laid out below.
    if (value.type != DBVariantType::Date) {
        CopyField(value, &GetRecord()->m_strValueString, "ValueStr", kDBKindText);
        return;
    }
    SDateTime dateTime;
    CopyField(value, &dateTime, "ValueStr", kDBKindDateTime);
    const bool bMidnight = dateTime.hour == 0 && dateTime.minute == 0 && dateTime.second == 0;
    char text[32];
    // Tested before midnight, so that an all-zero date and time gives "000000", the form of a time
    // alone. 08:30:00 without a date gives "083000".
    if (dateTime.year == 0 && dateTime.month == 0 && dateTime.day == 0) {
        std::snprintf(text, sizeof text, "%02d%02d%02d", dateTime.hour, dateTime.minute, dateTime.second);
    } else if (bMidnight) {
        std::snprintf(text, sizeof text, "%04d%02d%02d", dateTime.year, dateTime.month, dateTime.day);
    } else {
        // 5 March 2024 at 14:07:09 gives "20240305140709"; at midnight the branch above gives
        // "20240305". The zero padding makes texts of one form sort by time.
        std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", dateTime.year, dateTime.month, dateTime.day,
                      dateTime.hour, dateTime.minute, dateTime.second);
    }
    GetRecord()->m_strValueString = text;
}

void COVValueStr::Add(const COVValue& other) {
    TakeInfinity(other);
    GetRecord()->m_strValueString += other.GetString();
}

COVValueBool::COVValueBool(bool bValue, CDBObjectDatabase* pDatabase) : COVValueKind(nullptr, pDatabase) {
    GetRecord()->m_bValueBool = bValue;
}

std::string COVValueBool::GetText() const {
    if (IsNull() || IsInfinite()) {
        return COVValue::GetText();
    }
    // Czech without diacritics has no words of its own: "ano" and "ne" are written alike in both.
    if (GetSharedSettings().GetLanguageType() % 3 == 0) {
        return GetBool() ? "yes" : "no";
    }
    return GetBool() ? "ano" : "ne";
}

bool COVValueBool::SetFromText(std::string_view text) {
    if (ReadSpecial(text)) {
        return true;
    }
    // The empty case must be split off first, since front() on an empty view is undefined.
    if (text.empty()) {
        SetNull(true);
    } else {
        // Only the first character counts, and any other one means false: "true" and "1" are true,
        // "no" and "x" are false. Unlike the number kinds, this never reports a failure.
        GetRecord()->m_bValueBool = std::string_view("1ATYaty").find(text.front()) != std::string_view::npos;
        SetNull(false);
    }
    SetInfinityType(InfinityFinite);
    return true;
}

void COVValueBool::CopyFrom(const COVValue& other) {
    COVValue::CopyFrom(other);
    GetRecord()->m_bValueBool = other.GetBool();
}

void COVValueBool::SetFromDBVariant(const CDBVariant& value) {
    CopyField(value, &GetRecord()->m_bValueBool, "ValueBool", kDBKindBoolean);
}

// Sums of truth values mean nothing; only the infinity passes on, as with the other kinds.
void COVValueBool::Add(const COVValue& other) {
    TakeInfinity(other);
}

double COVValueBool::GetDouble() const {
    if (IsNull()) {
        return kUndefinedDouble;
    }
    return GetBool() ? 1.0 : 0.0;
}

void COVValueBool::SetDouble(double dValue) {
    // Caught before the comparison with 0, so that an undefined number does not end up as a truth
    // value.
    if (std::isnan(dValue)) {
        SetNull(true);
        return;
    }
    GetRecord()->m_bValueBool = !IsEqualDouble(dValue, 0.0);
    MarkFinite();
}

std::string COVValueDBDate::GetText() const {
    if (IsNull() || IsInfinite()) {
        return COVValue::GetText();
    }
    const SDate date = GetDate();
    // A full date and time is filled in only to use its Format; the zeros keep the time of day out
    // of the result.
    SDateTime midnight;
    midnight.Set(date.year, date.month, date.day, 0, 0, 0);
    return midnight.Format();
}

void COVValueDBDate::SetFromDBVariant(const CDBVariant& value) {
    CopyField(value, &GetRecord()->m_dValueFloat, "ValueDBDate", kDBKindDouble);
}

SDate COVValueDBDate::GetDate() const {
    return DayNumberToDate(static_cast<double>(RoundToLong(GetFloat())));
}

// The tests run from the outside in: NULL, then the infinities, then the content. NULL wins over
// an infinity in the same record, and two equal infinities compare as 0 whatever content their
// records hold.
int CompareValues(const COVValue& a, const COVValue& b) {
    if (a.IsNull()) {
        return b.IsNull() ? 0 : -1;
    }
    if (b.IsNull()) {
        return 1;
    }
    const long nInfinityA = a.GetInfinityType();
    const long nInfinityB = b.GetInfinityType();
    if (nInfinityA == COVValue::InfinityPlus) {
        return nInfinityB == COVValue::InfinityPlus ? 0 : 1;
    }
    if (nInfinityA == COVValue::InfinityMinus) {
        return nInfinityB == COVValue::InfinityMinus ? 0 : -1;
    }
    if (nInfinityB == COVValue::InfinityPlus) {
        return -1;
    }
    if (nInfinityB == COVValue::InfinityMinus) {
        return 1;
    }
    // From here on both values are finite and not NULL. The subtype of the first alone chooses the
    // field read from both, so the comparison has meaning only between values that share that
    // field.
    switch (a.GetSubTypeCode()) {
    case COVValue::SubTypeInteger:
        return a.GetLong() < b.GetLong() ? -1 : (a.GetLong() > b.GetLong() ? 1 : 0);
    case COVValue::SubTypeFloat:
    case COVValue::SubTypeDateTime:
        return CompareDouble(a.GetFloat(), b.GetFloat());
    case COVValue::SubTypeString:
        return CompareNoCase(a.GetString(), b.GetString());
    case COVValue::SubTypeBoolean:
        return static_cast<int>(a.GetBool()) - static_cast<int>(b.GetBool());
    default:
        return -1;
    }
}

// 5 March 2024 gives "20240305", the same text COVValueStr makes of a date field at midnight, so
// the two can be matched.
std::string FormatDateKey(const SDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

namespace {

// The five kinds as rows: how each wraps a record of a database and how it copies a value.
struct ValueKindRow {
    long nSubType;
    COVValue* (*create)(CDBValue* pRecord, CDBObjectDatabase* pDatabase);
    COVValue* (*copy)(const COVValue& other);
};

// The address of a constructor cannot be taken, so these two templates supply plain functions for
// the table.
template <class Kind> COVValue* CreateKind(CDBValue* pRecord, CDBObjectDatabase* pDatabase) {
    return new Kind(pRecord, pDatabase);
}
template <class Kind> COVValue* CopyKind(const COVValue& other) {
    // The argument is a reference to the base class, so this picks the constructor that copies the
    // record, not the copy constructor of the kind.
    return new Kind(other);
}

// Rows are found by ID, so their order is free. A new kind needs a row here and a case in
// CompareValues.
constexpr ValueKindRow kValueKinds[] = {
    {COVValue::SubTypeInteger, &CreateKind<COVValueNum>, &CopyKind<COVValueNum>},
    {COVValue::SubTypeFloat, &CreateKind<COVValueFloat>, &CopyKind<COVValueFloat>},
    {COVValue::SubTypeString, &CreateKind<COVValueStr>, &CopyKind<COVValueStr>},
    {COVValue::SubTypeBoolean, &CreateKind<COVValueBool>, &CopyKind<COVValueBool>},
    {COVValue::SubTypeDateTime, &CreateKind<COVValueDBDate>, &CopyKind<COVValueDBDate>},
};

const ValueKindRow* FindValueKind(long nSubType) {
    const auto row = std::ranges::find(kValueKinds, nSubType, &ValueKindRow::nSubType);
    return row != std::end(kValueKinds) ? row : nullptr;
}

} // namespace

// The caller gets a new object to delete; a record it passed in is not freed with it. The row's
// database matters only when a new record has to be made.
COVValue* COVValue::CreateValue(const CDBValueSubType* pSubType, CDBValue* pRecord) {
    const ValueKindRow* pKind = pSubType != nullptr ? FindValueKind(pSubType->GetID()) : nullptr;
    return pKind != nullptr ? pKind->create(pRecord, pSubType->GetDatabase()) : nullptr;
}

// The record must not be null. One without a subtype row gives null, as its kind is then unknown.
COVValue* CreateValueFromRecord(CDBValue* pRecord) {
    return COVValue::CreateValue(pRecord->m_pValueSubType, pRecord);
}

// A null field still yields an object, one whose NULL flag is set; a null pointer means only that
// the subtype is missing or is none of the five.
COVValue* CreateValueFromVariant(const CDBValueSubType* pSubType, const CDBVariant& value) {
    COVValue* pValue = COVValue::CreateValue(pSubType);
    if (pValue != nullptr) {
        pValue->SetFromDBVariant(value);
    }
    return pValue;
}

COVValue* CreateValueFromText(const CDBValueSubType* pSubType, std::string_view text) {
    COVValue* pValue = COVValue::CreateValue(pSubType);
    if (pValue != nullptr && !pValue->SetFromText(text)) {
        // Deleting the value also frees the record just made for it, which was never stored.
        delete pValue;
        return nullptr;
    }
    return pValue;
}

COVValue* CreateValueCopy(const COVValue& value) {
    // Asks the value for its kind and not the record for its row, so copying also works for a
    // value without a subtype row.
    const ValueKindRow* pKind = FindValueKind(value.GetSubTypeCode());
    return pKind != nullptr ? pKind->copy(value) : nullptr;
}
