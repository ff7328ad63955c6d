/*
 * Puts errors and warnings into one list in order of arrival, with a separate count for each kind.
 */
#include "model/OVValidator.h"

void COVValidator::AddError(const std::string& strText) {
    ++m_nErrorCount;
    m_items.Add(new COVValidatorItem(COVValidatorItem::KindError, strText));
}

void COVValidator::AddWarning(const std::string& strText) {
    ++m_nWarningCount;
    m_items.Add(new COVValidatorItem(COVValidatorItem::KindWarning, strText));
}
