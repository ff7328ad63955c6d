/*
 * Turns the text of one marked comment line into a parameter description and keeps the
 * descriptions sorted and searchable. A file-wide counter numbers each CParseParam as it is built,
 * and Compare falls back on that number to keep the order within one function. Reset the counter
 * before a parse, not in the middle of one, or numbers repeat.
 */
#include "host/ParseParam.h"

#include "base/Texts.h"
#include "binding/SourceMarks.h"

namespace {

int g_nParamSerial = 1;

} // namespace

// Members are initialised in the order of their declaration, so m_strDefault is filled before
// m_bOptional tests it.
CParseParam::CParseParam(std::string className, std::string methodName, Kind kind, std::string_view text)
    : m_nSerial(g_nParamSerial++), m_strClassName(std::move(className)), m_strMethodName(std::move(methodName)),
      m_nKind(kind), m_strName(SourceMarkField(text, 0)), m_strType(SourceMarkField(text, 1)),
      m_strDescription(SourceMarkField(text, 2)), m_strDefault(SourceMarkField(text, 3)),
      m_bOptional(!m_strDefault.empty()) {}

void CParseParam::ResetParamSerial() {
    g_nParamSerial = 1;
}

int CSortParseParamArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto* a = static_cast<const CParseParam*>(pElement);
    const auto* b = static_cast<const CParseParam*>(pSought);
    if (const int byClass = CompareNoCase(a->m_strClassName, b->m_strClassName))
        return byClass;
    if (const int byMethod = CompareNoCase(a->m_strMethodName, b->m_strMethodName))
        return byMethod;
    return a->m_nSerial < b->m_nSerial ? -1 : (a->m_nSerial > b->m_nSerial ? 1 : 0);
}

bool CSortParseParamArray::SelectByClassAndMethod(const CSortParseParamArray& source, std::string_view className,
                                                  std::string_view methodName) {
    // Ownership goes first, so that RemoveAll lets go of an earlier selection without deleting
    // descriptions that the source still holds. The source must be another array, as this call
    // would empty it.
    SetOwning(false);
    RemoveAll();
    for (int index = 0; index < source.GetSize(); ++index) {
        CParseParam* pParam = source.GetAt(index);
        if (CompareNoCase(pParam->m_strClassName, className) == 0 &&
            CompareNoCase(pParam->m_strMethodName, methodName) == 0)
            Add(pParam);
    }
    return GetSize() > 0;
}

bool CSortParseParamArray::SelectByKind(const CSortParseParamArray& source, CParseParam::Kind kind, bool optional) {
    SetOwning(false);
    RemoveAll();
    for (int index = 0; index < source.GetSize(); ++index) {
        CParseParam* pParam = source.GetAt(index);
        if (pParam->m_nKind == kind && pParam->m_bOptional == optional)
            Add(pParam);
    }
    return GetSize() > 0;
}
