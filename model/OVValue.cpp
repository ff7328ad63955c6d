#include "model/OVValue.h"

COVValueNum::COVValueNum(int nValue) : COVValue(SubTypeInteger, "Integer") {
    m_bNull = false;
    m_nValue = nValue;
}

COVValueFloat::COVValueFloat(double dValue) : COVValue(SubTypeFloat, "Float") {
    m_bNull = false;
    m_dValue = dValue;
}

COVValueStr::COVValueStr(std::string strValue) : COVValue(SubTypeString, "String") {
    m_bNull = false;
    m_strValue = std::move(strValue);
}

COVValueBool::COVValueBool(bool bValue) : COVValue(SubTypeBoolean, "Boolean") {
    m_bNull = false;
    m_bValue = bValue;
}
