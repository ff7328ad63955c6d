/*
 * Holds one attribute's histogram for a hypothesis: it is filled from the stored cell rows,
 * written back as new ones, and read by nearly everything else here. Lookups by name go by prefix,
 * first to the task's quantifiers, then to the histogram's own values and columns, then to the
 * detail row and last to the base class. The text, JSON and highlights describe the same parts in
 * the same order, attribute, aggregate, condition. The check against background rules reads the
 * condition's literals and the histogram together, so the cells must be loaded before it or the
 * value lookups are used.
 */
#include "model/hypotheses/OVHypothesisCF.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/TagOVObjectMap.h"
#include "model/background/OVBKFTAARule.h"
#include "model/background/OVBKLiteral.h"
#include "model/background/OVMutualDep.h"
#include "model/hypotheses/HypothesisHighlights.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/tasks/DBCFSettings.h"

#include <stdexcept>

namespace {

// The prefixes keep their dot, so cutting off the prefix's length leaves just the field and index:
// "QuantifierValue.Name#2" becomes "Name#2". The bare array names without a dot do not match here.
constexpr std::string_view kInterestMeasure = "InterestMeasure.";
constexpr std::string_view kQuantifierValue = "QuantifierValue.";
constexpr std::string_view kFrequency = "CFFrequencyI.";

// Goes out as the text of a lookup that returns false. An index out of range is reported
// differently, by an exception.
std::string UnknownParam(std::string_view strName) {
    return "Unknown param name - " + std::string(strName);
}

// The mutual-influence codes.
constexpr int kNoRelevantRule = 1;
// One relevant rule agrees on both the condition and the histogram; this outranks the other
// outcomes.
constexpr int kConfirmed = 2;
// Rules are relevant, but each of them misses on both the condition's categories and the histogram
// share.
constexpr int kRelevantOnly = 3;
// At least one relevant rule agrees on exactly one of the two sides, and none agrees on both.
constexpr int kMixed = 4;

} // namespace

// The size is set first, then each cell goes to the column number it carries, so the order of the
// stored rows does not matter.
void COVHypothesisCF::LoadCells(const Detail& detail) {
    m_histogram.SetSize(detail.m_nCols);
    for (int i = 0; i < detail.m_frequencies.GetSize(); ++i) {
        const CDBCFFrequencyI& cell = *detail.m_frequencies.GetAt(i);
        m_histogram.SetAt(cell.m_nCol, cell.m_nFrequency);
    }
}

// Writes a row for each column of the detail, zeros included, and stops at the first cell that
// cannot be inserted. Frequencies are rounded to whole numbers, so a value of 12.4 is stored as 12
// and reads back as 12.
bool COVHypothesisCF::InsertCells(Detail& detail) const {
    for (int i = 0; i < detail.m_nCols; ++i) {
        if (!InsertCell(new CDBCFFrequencyI(&detail, i, RoundToLong(m_histogram.GetAt(i))))) {
            return false;
        }
    }
    return true;
}

bool COVHypothesisCF::GetReferencedObjects(CExtObArray& objects) {
    COVHypothesis::GetReferencedObjects(objects);
    // The histogram literal can be absent; the test keeps a null pointer out of the list.
    if (GetHistogramLiteral() != nullptr) {
        objects.Add(GetHistogramLiteral());
    }
    return true;
}

int COVHypothesisCF::GetLiteralCount() const {
    // A condition of three literals gives 5, an empty one 2.
    return CountLiterals({HypothesisRole::Condition}) + 2;
}

std::string COVHypothesisCF::GetText() const {
    std::string strText = GetHistogramAttributeName() + ": " + GetCFTask().GetHistogramValueCaption();
    AppendConditionText(strText);
    return strText;
}

// Builds the object by hand: the opening brace and attribute come first, the helpers append their
// parts to the same string, and the closing brace must come last. The name is escaped because a
// quote in it would end the JSON string early.
std::string COVHypothesisCF::GetJSONText() const {
    std::string strText = "{\"Attribute\":\"" + EscapeJSON(GetHistogramAttributeName()) + "\"";
    const COVTaskCF& task = GetCFTask();
    AppendAggregateJSON(strText, task.GetAggregateType(), task.GetAggregateAttribute());
    AppendConditionJSON(strText);
    return strText + "}";
}

void COVHypothesisCF::FillHighlights(CHypothesisHighlightArray& highlights) const {
    highlights.AddName(this, GetHistogramAttributeName());
    const COVTaskCF& task = GetCFTask();
    AppendAggregateHighlights(highlights, task.GetAggregateType(), task.GetAggregateAttribute());
    AppendConditionHighlights(highlights);
}

// The cast turns away hypotheses of another class before their histogram is touched. Attributes
// are compared as pointers, so two different attribute objects with the same name do not count as
// equal.
bool COVHypothesisCF::IsEqual(const COVHypothesis& other) const {
    const auto* pOther = dynamic_cast<const COVHypothesisCF*>(&other);
    return pOther != nullptr && GetTaskType() == other.GetTaskType() && m_histogram.IsEqual(pOther->m_histogram) &&
           GetHistogramAttribute() == pOther->GetHistogramAttribute() && COVHypothesis::IsEqual(other);
}

bool COVHypothesisCF::GetParam(std::string& strText, std::string_view strName) {
    if (TextStartsWithNoCase(strName, kInterestMeasure)) {
        return GetInterestMeasure(strText, strName);
    }
    // Read once for both groups below. It is not range-checked here, so each branch deals with a
    // bad index in its own way.
    const int nIndex = static_cast<int>(ParamIndex(strName));
    if (TextStartsWithNoCase(strName, kQuantifierValue)) {
        const std::string_view strRest = strName.substr(kQuantifierValue.size());
        // Fields are matched by their beginning because the "#<i>" index is still attached to
        // them.
        if (TextStartsWithNoCase(strRest, "Name")) {
            strText = CCFCetnost::GetValueName(nIndex);
        } else if (TextStartsWithNoCase(strRest, "Value")) {
            strText = ValueText(m_histogram.GetValue(nIndex), 10);
        } else if (TextStartsWithNoCase(strRest, "Notice")) {
            strText = CCFCetnost::GetValueDescription(nIndex);
        } else {
            strText = UnknownParam(strName);
            return false;
        }
        return true;
    }
    if (TextStartsWithNoCase(strName, kFrequency)) {
        const std::string_view strRest = strName.substr(kFrequency.size());
        if (TextStartsWithNoCase(strRest, "Column")) {
            // Columns are counted from 0 in the name but shown from 1, so "CFFrequencyI.Column#0"
            // answers "1".
            strText = FormatLong(nIndex + 1);
        } else if (TextStartsWithNoCase(strRest, "Frequency")) {
            // A column outside the histogram reads 0.
            strText = FormatLong(RoundToLong(m_histogram.GetAt(nIndex)));
        } else if (TextStartsWithNoCase(strRest, "Category")) {
            const COVAttribute* pAttribute = GetHistogramAttribute();
            // A category has no neutral answer to fall back on, so a missing attribute or a bad
            // index throws. The limit is the attribute's category count, not the size of the
            // histogram.
            if (pAttribute == nullptr || nIndex < 0 || nIndex >= pAttribute->GetCategories().GetSize()) {
                throw std::invalid_argument("histogram column out of range: " + std::string(strName));
            }
            strText = pAttribute->GetCategories().GetAt(nIndex)->GetName();
        } else {
            strText = UnknownParam(strName);
            return false;
        }
        return true;
    }
    // The detail row either answers the name itself or hands back a referenced object and a path,
    // with which the lookup goes on. Once there is such an object its answer is final, even when
    // false; the base is asked only if there is neither text nor object.
    if (bool bAnswer = false; !strName.empty() && GetDetail() != nullptr) {
        CDBObject* pReferenced = nullptr;
        std::string strPath;
        if (GetDetail()->GetColumnValue(strText, strName, pReferenced, strPath)) {
            return true;
        }
        if (pReferenced != nullptr) {
            bAnswer = GetReferencedParam(strText, strName, pReferenced, strPath);
            return bAnswer;
        }
    }
    return COVHypothesis::GetParam(strText, strName);
}

bool COVHypothesisCF::GetInterestMeasure(std::string& strText, std::string_view strName) const {
    const CSortOVCFQuantifierSettingsOrderArray& quantifiers = GetCFTask().GetCFQuantifiers();
    const long nIndex = ParamIndex(strName);
    // Checked before the field is looked at, so a bad index throws even when the field name is
    // unknown too.
    if (nIndex < 0 || nIndex >= quantifiers.GetSize()) {
        throw std::invalid_argument("interest measure index out of range: " + std::string(strName));
    }
    const COVCFQuantifierSettings& quantifier = *quantifiers.GetQuantifierAt(static_cast<int>(nIndex));
    const CDBCFQuantifierSettings& record = *quantifier.GetRecord();
    const std::string_view strParam = strName.substr(kInterestMeasure.size());
    if (TextStartsWithNoCase(strParam, "CFQuantifierID")) {
        strText = FormatLong(record.GetID());
    } else if (TextStartsWithNoCase(strParam, "Value")) {
        // Calculated from the current histogram at each request, so it follows changes made
        // through the non-const GetHistogram.
        strText = TrimmedValueText(quantifier.GetValue(m_histogram, GetHistogramAttribute()), 10);
    } else if (TextStartsWithNoCase(strParam, "Name")) {
        strText = RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strName);
    } else if (TextStartsWithNoCase(strParam, "ShortName")) {
        strText = RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strShortName);
    } else if (TextStartsWithNoCase(strParam, "DBCFQuantifierHistogramValueType")) {
        strText = RowText(record.m_pHistogramValueType, &CDBCodeTableRow::m_strShortName);
    } else if (TextStartsWithNoCase(strParam, "Notice")) {
        strText = RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strNotice);
    } else {
        strText = UnknownParam(strName);
        return false;
    }
    return true;
}

bool COVHypothesisCF::GetArray(CExtObArray*& pArray, std::string_view strName) {
    if (COVHypothesis::GetArray(pArray, strName)) {
        return true;
    }
    // The names are registered with null arrays because their items are values worked out by
    // index, not objects. Finding one therefore succeeds without giving an array to walk.
    CTagOVObjectArrayMap arrays("ZurExport.OVHypothesisCF.Array");
    arrays.AddArray("InterestMeasure", nullptr);
    arrays.AddArray("QuantifierValue", nullptr);
    arrays.AddArray("CFFrequencyI", nullptr);
    return arrays.FindArray(strName, pArray);
}

// For the two names answered here pArray is left untouched. Without a detail row the column count
// is 0.
int COVHypothesisCF::GetArrayCount(CExtObArray*& pArray, std::string_view strName) {
    if (CompareNoCase(strName, "InterestMeasure") == 0) {
        return GetCFTask().GetCFQuantifiers().GetSize();
    }
    if (CompareNoCase(strName, "CFFrequencyI") == 0) {
        return GetDetail() != nullptr ? GetDetail()->m_nCols : 0;
    }
    return COVHypothesis::GetArrayCount(pArray, strName);
}

// Each rule is tested on two points: whether it names a category of the condition, and whether its
// succedent covers at least half of the histogram. The results are gathered over all rules unless
// one agrees on both points, which ends the search. The return value only says whether a relevant
// rule was found; nCode carries the outcome.
bool COVHypothesisCF::CheckCFMutualInfluence(const COVMutualDep* pMutualDep, int& nCode) const {
    nCode = kNoRelevantRule;
    if (pMutualDep == nullptr || pMutualDep->GetRules().GetSize() == 0) {
        return false;
    }
    const COVAttribute* pAttribute = GetHistogramAttribute();
    const CSortOVFTLiteralOrderArray& conditions = GetCedent(HypothesisRole::Condition).GetLiterals();
    bool bRelevant = false;
    bool bMixed = false;
    const CSortOVBKFTAARuleArray& rules = pMutualDep->GetRules();
    for (int r = 0; r < rules.GetSize(); ++r) {
        const COVBKFTAARule& rule = *rules.GetAt(r);
        bool bConditionRelevant = false;
        bool bConditionCategory = false;
        for (int i = 0; i < conditions.GetSize(); ++i) {
            const COVFTLiteral& literal = *conditions.GetAt(i);
            // A literal whose attribute is not in the rule's antecedent says nothing about the
            // rule and is passed over.
            const COVBKFTAALiteral* pEntry = rule.FindLiteral(literal.GetAttribute(), COVBKFTAARule::Antecedent);
            if (pEntry == nullptr) {
                continue;
            }
            bConditionRelevant = true;
            for (int c = 0; c < literal.GetCategories().GetSize(); ++c) {
                // Once set the flag stays set, so one shared category in any of the literals is
                // enough.
                bConditionCategory = bConditionCategory || pEntry->HasCategory(literal.GetCategories().GetAt(c));
            }
        }
        const COVBKFTAALiteral* pSuccedent = rule.FindLiteral(pAttribute, COVBKFTAARule::Succedent);
        // A rule counts only if it has a condition attribute in its antecedent and the histogram's
        // attribute in its succedent; others leave the outcome unchanged.
        if (!bConditionRelevant || pSuccedent == nullptr || pAttribute == nullptr) {
            continue;
        }
        bRelevant = true;
        double dCovered = 0.0;
        // Bounded by both sizes, since the histogram and the attribute's present categories may
        // differ in number.
        for (int c = 0; c < m_histogram.GetSize() && c < pAttribute->GetCategories().GetSize(); ++c) {
            dCovered += pSuccedent->HasCategory(pAttribute->GetCategories().GetAt(c)) ? m_histogram.GetAt(c) : 0.0;
        }
        const double dTotal = m_histogram.GetTotal();
        // An empty histogram has no share and counts as low, which also avoids dividing by zero.
        // With frequencies 30, 50 and 20 and a succedent naming the first and third category, the
        // share is 50 / 100 = 0.5 and just reaches the limit.
        const bool bHighShare = dTotal != 0.0 && dCovered / dTotal >= 0.5;
        // Returning at once lets a confirming rule win over mixed ones met earlier.
        if (bConditionCategory && bHighShare) {
            nCode = kConfirmed;
            return true;
        }
        // True when exactly one point holds: a shared condition category with a share of 0.3 is
        // mixed, while neither holding leaves the rule merely relevant.
        bMixed = bMixed || bConditionCategory != bHighShare;
    }
    // Tested before plain relevance because a mixed rule has set both flags.
    if (bMixed) {
        nCode = kMixed;
        return true;
    }
    if (bRelevant) {
        nCode = kRelevantOnly;
        return true;
    }
    return false;
}
