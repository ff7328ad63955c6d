#include "model/hypotheses/OVHypothesisFT.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "model/TagOVObjectMap.h"
#include "model/tasks/OVFTQuantifierSettings.h"
#include "model/tasks/OVTaskFT.h"
#include "persist/tasks/DBTask.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr char kConnective[] = ">\xC3\xB7<";
constexpr std::string_view kInterestMeasure = "InterestMeasure.";
constexpr std::string_view kQuantifierValue = "QuantifierValue.";

bool BeginsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// The index after the first '#', read like atol; the whole text when it has none.
long LoopIndex(std::string_view strName) {
    const std::size_t nHash = strName.find('#');
    long nIndex = 0;
    TextToLong(nHash == std::string_view::npos ? strName : strName.substr(nHash + 1), nIndex);
    return nIndex;
}

std::string ValueText(double dValue, int nDecimals) {
    return std::isnan(dValue) ? "undef." : FormatDouble(dValue, nDecimals);
}

std::string TrimmedValueText(double dValue) {
    return std::isnan(dValue) ? "undef." : FormatDoubleTrim(dValue, 10);
}

const CSortOVFTQuantifierSettingsOrderArray* QuantifiersOf(const COVTaskTop* pTask) {
    const auto* pTaskFT = dynamic_cast<const COVTaskFT*>(pTask);
    return pTaskFT != nullptr ? &pTaskFT->GetQuantifiers() : nullptr;
}

} // namespace

COVHypothesisFT::COVHypothesisFT(COVTaskTop* pTask, CDBHypothesis* pRecord) : COVHypothesis(pTask, pRecord) {}

void COVHypothesisFT::TableToRecord() {
    CDBHypothesis& record = *GetRecord();
    record.m_nFreqA = static_cast<std::int32_t>(m_table.GetCell(0, 0));
    record.m_nFreqB = static_cast<std::int32_t>(m_table.GetCell(0, 1));
    record.m_nFreqC = static_cast<std::int32_t>(m_table.GetCell(1, 0));
    record.m_nFreqD = static_cast<std::int32_t>(m_table.GetCell(1, 1));
}

bool COVHypothesisFT::InitFromDB() {
    const CDBHypothesis& record = *GetRecord();
    m_table = CFTCetnost(record.m_nFreqA, record.m_nFreqB, record.m_nFreqC, record.m_nFreqD);
    return COVHypothesis::InitFromDB();
}

bool COVHypothesisFT::Insert() {
    TableToRecord();
    return COVHypothesis::Insert();
}

bool COVHypothesisFT::Update() {
    TableToRecord();
    return COVHypothesis::Update();
}

bool COVHypothesisFT::GetParam(std::string& strText, std::string_view strName) {
    if (CompareNoCase(strName, "QuantifierValueSupport") == 0) {
        const long long nTotal = m_table.GetCell(2, 2);
        strText = FormatDouble(nTotal == 0 ? 0.0 : static_cast<double>(m_table.GetCell(0, 0)) / nTotal, 6);
        return true;
    }
    if (CompareNoCase(strName, "QuantifierValueConfidence") == 0) {
        strText = ValueText(m_table.GetConfidence(), 6);
        return true;
    }
    if (BeginsWithNoCase(strName, kInterestMeasure)) {
        return GetInterestMeasure(strText, strName);
    }
    if (BeginsWithNoCase(strName, kQuantifierValue)) {
        const int nIndex = static_cast<int>(LoopIndex(strName));
        const std::string_view strRest = strName.substr(kQuantifierValue.size());
        if (BeginsWithNoCase(strRest, "Name")) {
            strText = m_table.GetValueName(nIndex);
        } else if (BeginsWithNoCase(strRest, "Value")) {
            strText = TrimmedValueText(m_table.GetValue(nIndex));
        } else if (BeginsWithNoCase(strRest, "Notice")) {
            strText = m_table.GetValueDescription(nIndex);
        } else {
            strText = "Unknown param name - " + std::string(strName);
            return false;
        }
        return true;
    }
    return COVHypothesis::GetParam(strText, strName);
}

bool COVHypothesisFT::GetInterestMeasure(std::string& strText, std::string_view strName) {
    const std::size_t nHash = strName.find('#');
    if (nHash == std::string_view::npos) {
        strText = "Missing loop index number - " + std::string(strName);
        return false;
    }
    const long nIndex = LoopIndex(strName);
    const CSortOVFTQuantifierSettingsOrderArray* pQuantifiers = QuantifiersOf(GetTask());
    if (nIndex < 0 || pQuantifiers == nullptr || nIndex >= pQuantifiers->GetSize()) {
        throw std::invalid_argument("interest measure index out of range: " + std::string(strName));
    }
    COVFTQuantifierSettings& quantifier = *pQuantifiers->GetQuantifierAt(static_cast<int>(nIndex));
    const std::string_view strParam = strName.substr(kInterestMeasure.size(), nHash - kInterestMeasure.size());
    if (CompareNoCase(strParam, "Value") == 0) {
        // The category the histogram kinds compare is that of the succedent's first literal.
        int nCategory = -1;
        const CSortOVFTCedentPartOrderArray& succedent = GetPartList(HypothesisRole::Succedent);
        if (succedent.GetSize() > 0 && succedent.GetAt(0)->GetLiterals().GetSize() > 0) {
            nCategory = succedent.GetAt(0)->GetLiterals().GetAt(0)->GetCategoryIndex();
        }
        strText = TrimmedValueText(quantifier.GetValue(m_table, nCategory, nullptr, 0));
        return true;
    }
    if (!quantifier.GetParam(strText, strParam)) {
        strText = "Unknown param name - " + std::string(strName);
        return false;
    }
    return true;
}

bool COVHypothesisFT::GetArray(CExtObArray*& pArray, std::string_view strName) {
    if (COVHypothesis::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays("ZurExport.OVHypothesisFT.Array");
    arrays.AddArray("InterestMeasure", nullptr);
    arrays.AddArray("QuantifierValue", nullptr);
    return arrays.FindArray(strName, pArray);
}

int COVHypothesisFT::GetArrayCount(CExtObArray*& pArray, std::string_view strName) {
    if (CompareNoCase(strName, "InterestMeasure") == 0) {
        const CSortOVFTQuantifierSettingsOrderArray* pQuantifiers = QuantifiersOf(GetTask());
        return pQuantifiers != nullptr ? pQuantifiers->GetSize() : 0;
    }
    if (CompareNoCase(strName, "QuantifierValue") == 0) {
        return CFTCetnost::kValueCount;
    }
    return COVHypothesis::GetArrayCount(pArray, strName);
}

int COVHypothesisFT::GetLiteralCount() const {
    return CountLiterals({HypothesisRole::Antecedent, HypothesisRole::Succedent, HypothesisRole::Condition,
                          HypothesisRole::FirstSet, HypothesisRole::SecondSet});
}

std::string COVHypothesisFT::GetText() const {
    std::string strText = GetPartList(HypothesisRole::Antecedent).GetText() + " " + kConnective + " " +
                          GetPartList(HypothesisRole::Succedent).GetText();
    if (HasLiterals(HypothesisRole::Condition)) {
        strText += " / " + GetPartList(HypothesisRole::Condition).GetText();
    }
    return strText;
}

bool COVHypothesisFT::IsEqual(const COVHypothesis& other) const {
    const auto* pOther = dynamic_cast<const COVHypothesisFT*>(&other);
    return pOther != nullptr && GetTaskType() == other.GetTaskType() && m_table.IsEqual(pOther->m_table) &&
           COVHypothesis::IsEqual(other);
}
