/*
 * Builds the texts of a rule that is evaluated on two sets of rows. GetText gives the whole rule
 * once, while GetTableText gives it for one of the two four-fold tables, with only the set that
 * table was counted on. Both start from the same antecedent and succedent text and add the
 * condition last.
 */
#include "model/hypotheses/OVHypothesisDF.h"

#include "model/tasks/OVTaskTop.h"

namespace {

constexpr char kConnective[] = ">\xC3\xB7<";
constexpr char kNegation[] = "\xC2\xAC";
// Compared with the ID of the task's construction type for the second set; other IDs take the
// second set's own text.
constexpr long kJoinedSet = 2;
constexpr long kInverseSet = 3;

using R = HypothesisRole;

} // namespace

int COVHypothesisDF::GetLiteralCount() const {
    return CountLiterals({R::Antecedent, R::Succedent, R::Condition, R::FirstSet, R::SecondSet});
}

std::string COVHypothesisDF::GetText() const {
    std::string strText =
        GetPartList(R::Antecedent).GetText() + " " + kConnective + " " + GetPartList(R::Succedent).GetText();
    AppendSetsText(strText);
    if (HasLiterals(R::Condition)) {
        strText += " / " + GetPartList(R::Condition).GetText();
    }
    return strText;
}

std::string COVHypothesisDF::GetTableText(bool bSecond) const {
    std::string strText =
        GetPartList(R::Antecedent).GetText() + " " + kConnective + " " + GetPartList(R::Succedent).GetText();
    const bool bFirstSet = HasLiterals(R::FirstSet);
    const bool bSecondSet = HasLiterals(R::SecondSet);
    const bool bCondition = HasLiterals(R::Condition);
    // With neither the requested set nor a condition the rule stands alone, so no " / " is left
    // without text after it.
    if (!(bSecond ? bSecondSet : bFirstSet) && !bCondition) {
        return strText;
    }
    const std::string strFirst = GetPartList(R::FirstSet).GetText();
    std::string strSet;
    if (!bSecond) {
        strSet = bFirstSet ? strFirst : "";
    } else {
        const CDBObject* pConstruction = GetTask()->GetSDConstructionType();
        // A task without a construction type counts as 1, which falls to the last branch: the
        // second set as it stands.
        const long nConstruction = pConstruction != nullptr ? pConstruction->GetID() : 1;
        if (nConstruction == kJoinedSet) {
            if (bSecondSet) {
                strSet = (bFirstSet ? strFirst + " AND " : "") + GetPartList(R::SecondSet).GetText();
            }
        } else if (nConstruction == kInverseSet) {
            strSet = std::string(kNegation) + "(" + strFirst + ")";
        } else if (bSecondSet) {
            strSet = GetPartList(R::SecondSet).GetText();
        }
    }
    strText += " / " + strSet;
    if (bCondition) {
        // An empty set text drops the " AND ": the set A(1) with condition C(2) gives " / A(1) AND
        // C(2)", the condition alone " / C(2)".
        strText += (strSet.empty() ? "" : " AND ") + GetPartList(R::Condition).GetText();
    }
    return strText;
}

void COVHypothesisDF::WriteCedentGroups(COutputASCII& document) const {
    WriteCedentGroup(document, {R::Antecedent, R::Succedent});
    WriteCedentGroup(document, {R::FirstSet, R::SecondSet});
}
