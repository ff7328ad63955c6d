/*
 * Answers for an association rule and its four-fold table: values by name, values as report lines,
 * comparison, and a test against background knowledge of mutual influence. The table is the
 * working copy of the record's four frequencies. InitFromDB fills it from the record, and Insert
 * and Update copy it back before the base stores the row, so frequencies changed in the record
 * alone are overwritten by the next save. Quantifiers belong to the task and are evaluated on
 * demand from the table, the succedent's first literal and the condition. Names not handled here
 * go on to the base.
 */
#include "model/hypotheses/OVHypothesisFT.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "kernel/KartaVlastnosti.h"
#include "model/OVAttribute.h"
#include "model/TagOVObjectMap.h"
#include "model/background/OVMutualDep.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/tasks/OVFTQuantifierSettings.h"
#include "model/tasks/OVTaskFT.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBTask.h"

#include <cmath>
#include <stdexcept>

namespace {

// The two escaped bytes are the UTF-8 form of the sign between the angle brackets, independent of
// the source file's encoding. A hex digit right after \xB7 would be read as part of the escape;
// the "<" ends it.
constexpr char kConnective[] = ">\xC3\xB7<";
constexpr std::string_view kInterestMeasure = "InterestMeasure.";
// The final dot matters: "QuantifierValueSupport" does not begin with this prefix and so stays a
// name of its own.
constexpr std::string_view kQuantifierValue = "QuantifierValue.";

bool BeginsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// Null means a task of another type. Callers that count or list take it as no quantifiers, while
// GetInterestMeasure takes it as an index out of range.
const CSortOVFTQuantifierSettingsOrderArray* QuantifiersOf(const COVTaskTop* pTask) {
    const auto* pTaskFT = dynamic_cast<const COVTaskFT*>(pTask);
    return pTaskFT != nullptr ? &pTaskFT->GetQuantifiers() : nullptr;
}

SCategoryLiteral CategoryLiteral(const COVFTLiteral& literal) {
    return {literal.GetAttribute(), literal.IsNegated(), literal.GetCategories()};
}

// Attributes are compared by address, and the first literal on the attribute is returned. A second
// literal on the same attribute in the list would not be seen by the callers.
const COVFTLiteral* FindLiteral(const CSortOVFTLiteralOrderArray& literals, const COVAttribute* pAttribute) {
    for (int i = 0; i < literals.GetSize(); ++i) {
        if (literals.GetAt(i)->GetAttribute() == pAttribute) {
            return literals.GetAt(i);
        }
    }
    return nullptr;
}

// The dependency lets the literal stand where it would not be tied to a rule: a mutual-influence literal of
// either kind admits it.
bool IsAdmitted(const COVMutualDep& dependency, const COVFTLiteral& literal, const CategoryRelationSwitches& switches) {
    return dependency.IsConditionedBy(CategoryLiteral(literal), switches) ||
           dependency.IsNotInfluencedBy(CategoryLiteral(literal), switches);
}

// Every literal that the dependency requires as a condition is there (in the antecedent when the quantifiers are
// implicational and the condition lacks it), and every literal of the condition is admitted.
bool ConditionMatches(const COVHypothesis& hypothesis, const COVMutualDep& dependency,
                      const SMutualInfluenceCheckParams& params) {
    const CSortOVFTLiteralOrderArray& condition = hypothesis.GetCedent(HypothesisRole::Condition).GetLiterals();
    const CSortOVFTLiteralOrderArray& antecedent = hypothesis.GetCedent(HypothesisRole::Antecedent).GetLiterals();
    // The requirement is a list of cedents, but their grouping does not matter here: every literal
    // of every cedent must be met, and the first one that is not ends the check. An empty list
    // requires nothing.
    const CSortOVBKCedentOrderArray& required = dependency.GetConditionedBy();
    for (int i = 0; i < required.GetSize(); ++i) {
        const CSortOVBKLiteralOrderArray& literals = required.GetAt(i)->GetLiterals();
        for (int j = 0; j < literals.GetSize(); ++j) {
            const COVBKLiteral& background = *literals.GetAt(j);
            const COVFTLiteral* pLiteral = FindLiteral(condition, background.GetAttribute());
            // A literal found in the condition is the one tested, even if it fails to match; the
            // antecedent is searched only when the condition has no literal on the attribute.
            if (pLiteral == nullptr && params.nAllImplicational == 1) {
                pLiteral = FindLiteral(antecedent, background.GetAttribute());
            }
            if (pLiteral == nullptr || !background.Matches(pLiteral->GetCategories(), params.condition)) {
                return false;
            }
        }
    }
    // The reverse direction: a condition literal that the dependency does not know rejects the
    // rule, even when all required ones are present. An empty condition passes.
    for (int i = 0; i < condition.GetSize(); ++i) {
        if (!IsAdmitted(dependency, *condition.GetAt(i), params.condition)) {
            return false;
        }
    }
    return true;
}

// Each literal of the cedent is tied to the rule's literal on its attribute in the role by an admitted relation,
// or may stand without one; at least one literal must be tied.
template <class StandsAlone>
bool TiesToRule(const CSortOVFTLiteralOrderArray& literals, const COVBKFTAARule& rule, long nRole,
                const CategoryRelationSwitches& switches, StandsAlone standsAlone) {
    // Remembers whether at least one literal was tied. With literals on A and B and a rule literal
    // only on A, the result is true if B may stand alone; if neither attribute is in the rule it
    // is false, however many may stand alone. An empty cedent gives false too.
    bool bTied = false;
    for (int i = 0; i < literals.GetSize(); ++i) {
        const COVFTLiteral& literal = *literals.GetAt(i);
        // An attribute that the rule mentions must match its categories. standsAlone is not asked
        // after a mismatch, so it excuses only attributes that the rule lacks in this role.
        if (const COVBKLiteral* pRuleLiteral = rule.FindLiteral(literal.GetAttribute(), nRole)) {
            if (!pRuleLiteral->Matches(literal.GetCategories(), switches)) {
                return false;
            }
            bTied = true;
        } else if (!standsAlone(literal)) {
            return false;
        }
    }
    return bTied;
}

// A literal without a part does not count as alone in a disjunction.
bool IsAloneInDisjunction(const COVFTLiteral& literal) {
    const COVFTCedentPart* pPart = literal.GetPart();
    return pPart != nullptr && pPart->GetLiterals().GetSize() == 1 && pPart->IsDisjunction();
}

} // namespace

COVHypothesisFT::COVHypothesisFT(COVTaskTop* pTask, CDBHypothesis* pRecord) : COVHypothesis(pTask, pRecord) {}

// Cells go row by row: (0, 0) to A, (0, 1) to B, (1, 0) to C and (1, 1) to D. InitFromDB passes
// them to the table in the same order, so a change here needs the same change there. The cast
// requires each count to fit in 32 bits.
void COVHypothesisFT::TableToRecord() {
    CDBHypothesis& record = *GetRecord();
    record.m_nFreqA = static_cast<std::int32_t>(m_table.GetCell(0, 0));
    record.m_nFreqB = static_cast<std::int32_t>(m_table.GetCell(0, 1));
    record.m_nFreqC = static_cast<std::int32_t>(m_table.GetCell(1, 0));
    record.m_nFreqD = static_cast<std::int32_t>(m_table.GetCell(1, 1));
}

// The table is built from the record before the base's load runs, and the result is that of the
// base alone.
bool COVHypothesisFT::InitFromDB() {
    const CDBHypothesis& record = *GetRecord();
    m_table = CFTCetnost(record.m_nFreqA, record.m_nFreqB, record.m_nFreqC, record.m_nFreqD);
    return COVHypothesis::InitFromDB();
}

// The copy has to come first, because the base's insert works on the record and knows nothing of
// the table. If the insert fails, the record still holds the new counts.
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
        // Cell (2, 2) holds the total of all rows. Support is the first cell over it, so 30 of 200
        // rows gives 0.15, and an empty table gives 0 instead of a division by zero.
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
        // The index is read from the whole name and the kind of answer from the start of the rest,
        // so "QuantifierValue.Value#3" leaves "Value#3", which counts as "Value".
        const int nIndex = static_cast<int>(ParamIndex(strName));
        const std::string_view strRest = strName.substr(kQuantifierValue.size());
        if (BeginsWithNoCase(strRest, "Name")) {
            strText = m_table.GetValueName(nIndex);
        } else if (BeginsWithNoCase(strRest, "Value")) {
            strText = TrimmedValueText(m_table.GetValue(nIndex), 10);
        } else if (BeginsWithNoCase(strRest, "Notice")) {
            strText = m_table.GetValueDescription(nIndex);
        } else {
            // On failure the text carries the message, so a caller must look at the result before
            // using the text as a value.
            strText = "Unknown param name - " + std::string(strName);
            return false;
        }
        return true;
    }
    return COVHypothesis::GetParam(strText, strName);
}

// Two kinds of failure are kept apart: a missing '#' or an unknown parameter returns false with a
// message in the text, while an index outside the task's quantifiers throws.
bool COVHypothesisFT::GetInterestMeasure(std::string& strText, std::string_view strName) {
    const std::size_t nHash = strName.find('#');
    if (nHash == std::string_view::npos) {
        strText = "Missing loop index number - " + std::string(strName);
        return false;
    }
    const long nIndex = ParamIndex(strName);
    const CSortOVFTQuantifierSettingsOrderArray* pQuantifiers = QuantifiersOf(GetTask());
    // The null test has to stand before the size test, which reads through the pointer.
    if (nIndex < 0 || pQuantifiers == nullptr || nIndex >= pQuantifiers->GetSize()) {
        throw std::invalid_argument("interest measure index out of range: " + std::string(strName));
    }
    COVFTQuantifierSettings& quantifier = *pQuantifiers->GetQuantifierAt(static_cast<int>(nIndex));
    // Takes what lies between the prefix and the '#'. In "InterestMeasure.Value#2" the prefix has
    // 16 characters and the '#' is at 21, which leaves the 5 characters of "Value". The prefix was
    // matched by GetParam and contains no '#', so the length cannot go below zero.
    const std::string_view strParam = strName.substr(kInterestMeasure.size(), nHash - kInterestMeasure.size());
    // Only the value depends on this hypothesis and is computed here; the other parameters
    // describe the quantifier and are answered by its settings.
    if (CompareNoCase(strParam, "Value") == 0) {
        strText = TrimmedValueText(GetQuantifierValue(quantifier), 10);
        return true;
    }
    if (!quantifier.GetParam(strText, strParam)) {
        strText = "Unknown param name - " + std::string(strName);
        return false;
    }
    return true;
}

double COVHypothesisFT::GetQuantifierValue(const COVFTQuantifierSettings& quantifier) const {
    // The category the histogram kinds compare is that of the succedent's first literal, among the rows of the
    // condition. The literal's attribute has its cards made here as the pooler had them when it tested the rule,
    // so the value does not depend on whether something else prepared them before.
    int nCategory = -1;
    COVAttribute* pAttribute = nullptr;
    const CSortOVFTCedentPartOrderArray& succedent = GetPartList(HypothesisRole::Succedent);
    // A succedent without literals leaves the category at -1 and the attribute null, and both are
    // passed on to the quantifier like that.
    if (succedent.GetSize() > 0 && succedent.GetAt(0)->GetLiterals().GetSize() > 0) {
        const COVFTLiteral& literal = *succedent.GetAt(0)->GetLiterals().GetAt(0);
        nCategory = literal.GetCategoryIndex();
        pAttribute = literal.GetAttribute();
        // The bit strings have to exist before GetValue is called with the attribute.
        pAttribute->EnsureBitStrings();
    }
    // The condition's karta is made for this one evaluation and given back by Release once the
    // value is taken. A return added in between would skip the release.
    CKartaVlastnosti* pCondition = GetPartList(HypothesisRole::Condition).CreateKarta();
    const double dValue = quantifier.GetValue(m_table, nCategory, pAttribute, pCondition, 0);
    CKartaVlastnosti::Release(pCondition);
    return dValue;
}

std::vector<SReportQuantifier> COVHypothesisFT::GetQuantifierValues() const {
    std::vector<SReportQuantifier> lines;
    const CSortOVFTQuantifierSettingsOrderArray* pQuantifiers = QuantifiersOf(GetTask());
    // The pointer is tested in the loop condition, so a task of another type gives an empty list.
    for (int i = 0; pQuantifiers != nullptr && i < pQuantifiers->GetSize(); ++i) {
        const COVFTQuantifierSettings& quantifier = *pQuantifiers->GetQuantifierAt(i);
        const CDBFTQuantifierSettings& record = *quantifier.GetRecord();
        // The label joins the short names of the quantifier's kind and of its value's kind; the
        // full name of the kind goes along as the description.
        lines.push_back({RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strShortName) + " " +
                             RowText(record.m_pValueType, &CDBCodeTableRow::m_strShortName),
                         GetQuantifierValue(quantifier),
                         RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strName)});
    }
    return lines;
}

std::vector<SReportValueTable> COVHypothesisFT::GetValueTables() const {
    return {SReportValueTable::Of(m_table)};
}

bool COVHypothesisFT::GetArray(CExtObArray*& pArray, std::string_view strName) {
    if (COVHypothesis::GetArray(pArray, strName)) {
        return true;
    }
    // The base is asked first, so its arrays win over a name given here. Both names are registered
    // with null: a caller that finds one has to take the loop's length from GetArrayCount and each
    // item from GetParam with an index.
    CTagOVObjectArrayMap arrays("ZurExport.OVHypothesisFT.Array");
    arrays.AddArray("InterestMeasure", nullptr);
    arrays.AddArray("QuantifierValue", nullptr);
    return arrays.FindArray(strName, pArray);
}

// For the two names answered here pArray is left as it was; only the count is meaningful.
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

// The two sets count as well, although GetText shows only antecedent, succedent and condition.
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

bool COVHypothesisFT::CheckMutualInfluence(const COVMutualDep* pMutualDep, int& nResult,
                                           const SMutualInfluenceCheckParams& params) const {
    // Set before any test, so that each return of false leaves 1 behind.
    nResult = 1;
    // The condition does not depend on the single background rule, so it is checked once, before
    // the loop over the rules.
    if (pMutualDep == nullptr || !ConditionMatches(*this, *pMutualDep, params)) {
        return false;
    }
    // Only with implicational quantifiers may a literal stand without the rule: in the antecedent when the
    // dependency admits it, in the succedent when it is alone in a disjunctive part.
    const bool bImplicational = params.nAllImplicational == 1;
    const auto antecedentAlone = [&](const COVFTLiteral& literal) {
        return bImplicational && IsAdmitted(*pMutualDep, literal, params.condition);
    };
    const auto succedentAlone = [&](const COVFTLiteral& literal) {
        return bImplicational && IsAloneInDisjunction(literal);
    };
    const CSortOVFTLiteralOrderArray& antecedent = GetCedent(HypothesisRole::Antecedent).GetLiterals();
    const CSortOVFTLiteralOrderArray& succedent = GetCedent(HypothesisRole::Succedent).GetLiterals();
    const CSortOVBKFTAARuleArray& rules = pMutualDep->GetRules();
    // A rule has to tie both sides by itself; ties from different rules do not add up. Take
    // antecedent A and B, succedent C and a background rule from A to C. B then passes only with
    // implicational quantifiers and a dependency that admits it; otherwise the next rule is tried.
    for (int i = 0; i < rules.GetSize(); ++i) {
        const COVBKFTAARule& rule = *rules.GetAt(i);
        if (TiesToRule(antecedent, rule, COVBKFTAARule::Antecedent, params.antecedent, antecedentAlone) &&
            TiesToRule(succedent, rule, COVBKFTAARule::Succedent, params.succedent, succedentAlone)) {
            nResult = 2;
            return true;
        }
    }
    return false;
}

bool COVHypothesisFT::IsEqual(const COVHypothesis& other) const {
    const auto* pOther = dynamic_cast<const COVHypothesisFT*>(&other);
    // The class serves more than one task type, so the cast alone does not tell them apart and the
    // types are compared as well. The cast has to succeed before the other table can be read.
    return pOther != nullptr && GetTaskType() == other.GetTaskType() && m_table.IsEqual(pOther->m_table) &&
           COVHypothesis::IsEqual(other);
}
