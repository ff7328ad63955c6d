#pragma once

// A typed value of the model: a value of an enumeration category, a border of an interval, an entry of a data
// column's value list. Each wraps one record of "tmValue" and is one of five kinds by its value subtype; besides
// its content a value may be NULL or plus or minus infinity, and one comparison orders all values.

#include "base/DateTime.h"
#include "model/DBWrap.h"

#include <cstdint>
#include <string>
#include <string_view>

class CDBObjectDatabase;
class CDBValue;
class CDBValueSubType;
struct CDBVariant;

class COVValue : public CDBWrap {
public:
    // The IDs of the value-subtype rows.
    enum ESubType { SubTypeInteger = 1, SubTypeFloat = 2, SubTypeString = 3, SubTypeBoolean = 4, SubTypeDateTime = 5 };
    // The IDs of the infinity rows.
    enum EInfinityType { InfinityFinite = 1, InfinityPlus = 2, InfinityMinus = 3 };

    // Frees the record when the value made it and it was never stored.
    ~COVValue() override;

    // Stores the record; from then on its table array holds it.
    bool Insert() override;
    // An empty name or "Value": the text of the value; other names are the record's columns.
    bool GetParam(std::string& strText, std::string_view strName) override;

    // "? - NULL" for NULL, "+inf" and "-inf" for the infinities, otherwise the content in the kind's form.
    virtual std::string GetText() const;
    // Reads the content from a text; false, for some kinds with the value made NULL, when the text holds none.
    virtual bool SetFromText(std::string_view text);
    // The NULL flag, the infinity and the content of another value.
    virtual void CopyFrom(const COVValue& other);
    // The content of a field read from a database; a null field makes the value NULL.
    virtual void SetFromDBVariant(const CDBVariant& value);
    // Adds the other value's content (texts are appended); a non-finite other value passes on its infinity.
    virtual void Add(const COVValue& other);
    // A number or a date that is not NULL.
    virtual bool IsNumeric() const;
    double GetValueAsDouble() const { return GetDouble(); }
    // The content as a number; the undefined value for NULL and for kinds without a number.
    virtual double GetDouble() const;
    // Sets the content from a number and makes the value finite and not NULL.
    virtual void SetDouble(double dValue);

    // The row of that ID of the infinity table of the value's database.
    void SetInfinityType(long nInfinityType);
    void SetNull(bool bNull);
    // "? - NULL" (case ignored) makes the value NULL; "+inf" or "inf" and "-inf" make it infinite. False, with
    // nothing changed, for any other text.
    bool SetSpecialFromText(std::string_view text);

    CDBValue* GetRecord() const;
    bool IsNull() const;
    // The ID of the value's infinity row; a value without a row is finite.
    long GetInfinityType() const;
    bool IsInfinite() const { return GetInfinityType() != InfinityFinite; }
    // The ID of the value's subtype row: the kind's own for the five kinds.
    virtual int GetSubTypeCode() const;
    // The key name of the subtype row, also when the value's database holds no code tables.
    std::string GetSubTypeName() const;
    // The fields of the record.
    std::int32_t GetLong() const;
    double GetFloat() const;
    const std::string& GetString() const;
    bool GetBool() const;

    // A value of the row's kind wrapping the record, or a new record of the row's database; null for a row other
    // than the five kinds.
    static COVValue* CreateValue(const CDBValueSubType* pSubType, CDBValue* pRecord = nullptr);

protected:
    // Wraps the record, or makes a new record of the subtype in the database (the current metabase for none).
    COVValue(CDBValue* pRecord, long nSubType, CDBObjectDatabase* pDatabase);
    // A new record with the subtype row, NULL flag, infinity and content of the other value.
    explicit COVValue(const COVValue& other);

    // The infinity row of the other value when it is not finite.
    void TakeInfinity(const COVValue& other);
    // Clears NULL and the infinity, as every successful read of a content does.
    void MarkFinite();
    // Trimmed; true when the text was a special one, which is then applied.
    bool ReadSpecial(std::string_view& text);
    // Stores a non-null field into the member the kind keeps its content in.
    template <class Member> void CopyField(const CDBVariant& value, Member* pMember, const char* pszLabel, int nKind);

private:
    // Set while the record was made by this value and has not been stored.
    bool m_bOwnsRecord = false;
};

// What every kind shares: its constructors and its own subtype.
template <int SubType> class COVValueKind : public COVValue {
public:
    // Wraps the record, or makes a new one of this subtype in the database.
    explicit COVValueKind(CDBValue* pRecord = nullptr, CDBObjectDatabase* pDatabase = nullptr)
        : COVValue(pRecord, SubType, pDatabase) {}
    explicit COVValueKind(const COVValue& other) : COVValue(other) {}
    int GetSubTypeCode() const override { return SubType; }
};

class COVValueNum : public COVValueKind<COVValue::SubTypeInteger> {
public:
    using COVValueKind::COVValueKind;
    COVValueNum(const COVValueNum& other) : COVValueKind(other) {}
    // A new finite value holding the number.
    explicit COVValueNum(std::int32_t nValue, CDBObjectDatabase* pDatabase = nullptr);

    std::string GetText() const override;
    bool SetFromText(std::string_view text) override;
    void CopyFrom(const COVValue& other) override;
    void SetFromDBVariant(const CDBVariant& value) override;
    void Add(const COVValue& other) override;
    bool IsNumeric() const override;
    double GetDouble() const override;
    void SetDouble(double dValue) override;
};

// The kinds that hold their content in the floating-point field: one body for what they do alike.
template <int SubType> class COVValueFloatField : public COVValueKind<SubType> {
public:
    using COVValueKind<SubType>::COVValueKind;

    void CopyFrom(const COVValue& other) override;
    void Add(const COVValue& other) override;
    bool IsNumeric() const override;
    double GetDouble() const override;
    void SetDouble(double dValue) override;
};

class COVValueFloat : public COVValueFloatField<COVValue::SubTypeFloat> {
public:
    using COVValueFloatField::COVValueFloatField;
    COVValueFloat(const COVValueFloat& other) : COVValueFloatField(other) {}
    explicit COVValueFloat(double dValue, CDBObjectDatabase* pDatabase = nullptr);

    // Seven significant places at most: up to 6 decimals below 100, none from ten million on.
    std::string GetText() const override;
    // A "," counts as the decimal point.
    bool SetFromText(std::string_view text) override;
    void SetFromDBVariant(const CDBVariant& value) override;
};

class COVValueStr : public COVValueKind<COVValue::SubTypeString> {
public:
    using COVValueKind::COVValueKind;
    COVValueStr(const COVValueStr& other) : COVValueKind(other) {}
    explicit COVValueStr(const std::string& strValue, CDBObjectDatabase* pDatabase = nullptr);

    std::string GetText() const override;
    // Any text, as it stands; an empty one is NULL.
    bool SetFromText(std::string_view text) override;
    void CopyFrom(const COVValue& other) override;
    // A date field becomes its digits: YYYYMMDDhhmmss, YYYYMMDD at midnight, hhmmss for a time alone.
    void SetFromDBVariant(const CDBVariant& value) override;
    void Add(const COVValue& other) override;
};

class COVValueBool : public COVValueKind<COVValue::SubTypeBoolean> {
public:
    using COVValueKind::COVValueKind;
    COVValueBool(const COVValueBool& other) : COVValueKind(other) {}
    explicit COVValueBool(bool bValue, CDBObjectDatabase* pDatabase = nullptr);

    // "yes" or "no" in the language of the settings.
    std::string GetText() const override;
    // True for a text that starts with one of 1 A T Y a t y; an empty text is NULL.
    bool SetFromText(std::string_view text) override;
    void CopyFrom(const COVValue& other) override;
    void SetFromDBVariant(const CDBVariant& value) override;
    void Add(const COVValue& other) override;
    double GetDouble() const override;
    // A NaN makes the value NULL; any number that is not 0 is true.
    void SetDouble(double dValue) override;
};

// A date and time held as its day number (persist/DayNumber.h).
class COVValueDBDate : public COVValueFloatField<COVValue::SubTypeDateTime> {
public:
    using COVValueFloatField::COVValueFloatField;
    COVValueDBDate(const COVValueDBDate& other) : COVValueFloatField(other) {}

    // The date at midnight, day first.
    std::string GetText() const override;
    void SetFromDBVariant(const CDBVariant& value) override;

    // The day the number rounds to; the time of day is dropped.
    SDate GetDate() const;
};

// -1, 0 or 1: NULL first, then minus infinity, the finite values (floating-point ones equal within the
// tolerance of CompareDouble, texts without regard to case), plus infinity last.
int CompareValues(const COVValue& a, const COVValue& b);

// "%04d%02d%02d": the form in which categories of date columns hold their dates.
std::string FormatDateKey(const SDate& date);

// The factory by the subtype row; each answers null for a row other than the five kinds.
COVValue* CreateValueFromRecord(CDBValue* pRecord);
COVValue* CreateValueFromVariant(const CDBValueSubType* pSubType, const CDBVariant& value);
// Also null when the text holds no value of the kind.
COVValue* CreateValueFromText(const CDBValueSubType* pSubType, std::string_view text);
COVValue* CreateValueCopy(const COVValue& value);
