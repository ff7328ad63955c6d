#pragma once

#include "base/Object.h"

#include <string>
#include <utility>

// The typed value of a category or interval border: a NULL flag, a subtype (a row of the
// value-subtype code table: 1 integer, 2 floating-point, 3 text, 4 boolean, 5 date and time)
// and the content of its kind.
class COVValue : public CObject {
public:
    enum ESubType { SubTypeInteger = 1, SubTypeFloat = 2, SubTypeString = 3, SubTypeBoolean = 4, SubTypeDateTime = 5 };

    bool IsNull() const { return m_bNull; }
    int GetSubTypeCode() const { return m_nSubType; }
    const std::string& GetSubTypeName() const { return m_strSubTypeName; }

    int GetLong() const { return m_nValue; }
    double GetDouble() const { return m_dValue; }
    const std::string& GetString() const { return m_strValue; }
    bool GetBool() const { return m_bValue; }

protected:
    COVValue(int nSubType, std::string strSubTypeName)
        : m_nSubType(nSubType), m_strSubTypeName(std::move(strSubTypeName)) {}

    bool m_bNull = true;
    int m_nSubType;
    std::string m_strSubTypeName;
    int m_nValue = 0;
    double m_dValue = 0;
    std::string m_strValue;
    bool m_bValue = false;
};

// Free-standing typed values made from a plain value, owned by whoever made them.
class COVValueNum : public COVValue {
public:
    explicit COVValueNum(int nValue);
};

class COVValueFloat : public COVValue {
public:
    explicit COVValueFloat(double dValue);
};

class COVValueStr : public COVValue {
public:
    explicit COVValueStr(std::string strValue);
};

class COVValueBool : public COVValue {
public:
    explicit COVValueBool(bool bValue);
};
