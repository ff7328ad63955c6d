/*
 * Gives hypotheses with a before and an after state their own texts, highlights and literal count.
 * Each side of the rule is made of a fixed part and two variable parts, and the methods differ in
 * whether they show both states together or one at a time. Unlike the base class, they leave the
 * first and second set out. FillHighlights feeds the HTML text of the base class, so the two stay
 * connected through that override.
 */
#include "model/hypotheses/OVHypothesisAF.h"

#include "model/hypotheses/HypothesisHighlights.h"

namespace {

constexpr char kConnective[] = ">\xC3\xB7<";

using R = HypothesisRole;

} // namespace

// Seven of the nine roles count; literals of the two sets would not be included.
int COVHypothesisAF::GetLiteralCount() const {
    return CountLiterals({R::Antecedent, R::Succedent, R::Condition, R::AntecedentVarBefore, R::AntecedentVarAfter,
                          R::SuccedentVarBefore, R::SuccedentVarAfter});
}

// For the texts M, B and C the result is "M :  (B  ->  C)", without a fixed part "(B  ->  C)", and
// without variable parts just "M". Whether a variable part exists is judged by the number of
// parts, not of literals as in the base class.
std::string COVHypothesisAF::RoleText(HypothesisRole main, HypothesisRole before, HypothesisRole after) const {
    const CSortOVFTCedentPartOrderArray& mainParts = GetPartList(main);
    std::string strAction;
    if (GetPartList(before).GetSize() > 0 || GetPartList(after).GetSize() > 0) {
        strAction = "(" + GetPartList(before).GetText() + "  ->  " + GetPartList(after).GetText() + ")";
    }
    if (mainParts.GetSize() == 0 && !strAction.empty()) {
        return strAction;
    }
    return mainParts.GetText() + (strAction.empty() ? "" : " :  ") + strAction;
}

std::string COVHypothesisAF::GetText() const {
    std::string strText = RoleText(R::Antecedent, R::AntecedentVarBefore, R::AntecedentVarAfter) + " " +
                          kConnective + " " + RoleText(R::Succedent, R::SuccedentVarBefore, R::SuccedentVarAfter);
    if (HasLiterals(R::Condition)) {
        strText += " / " + GetPartList(R::Condition).GetText();
    }
    return strText;
}

// Describes one state of the rule: bSecond picks the after parts on both sides, otherwise the
// before parts are used. With M fixed and B variable a side reads "M && B"; if one of them is
// missing, the other stands alone without the "&&".
std::string COVHypothesisAF::GetTableText(bool bSecond) const {
    const auto sidePart = [this](HypothesisRole main, HypothesisRole variable) {
        const bool bMain = GetPartList(main).GetSize() > 0;
        const bool bVariable = GetPartList(variable).GetSize() > 0;
        return (bMain ? GetPartList(main).GetText() : std::string()) + (bMain && bVariable ? " && " : "") +
               (bVariable ? GetPartList(variable).GetText() : std::string());
    };
    std::string strText = sidePart(R::Antecedent, bSecond ? R::AntecedentVarAfter : R::AntecedentVarBefore) + " " +
                          kConnective + " " +
                          sidePart(R::Succedent, bSecond ? R::SuccedentVarAfter : R::SuccedentVarBefore);
    if (HasLiterals(R::Condition)) {
        strText += " / " + GetPartList(R::Condition).GetText();
    }
    return strText;
}

// The pieces join to "M :  (B -> C) ", with a blank at the end and single blanks around the arrow,
// so the result is not identical to RoleText. The separator also appears when the fixed part is
// empty.
void COVHypothesisAF::AppendRoleHighlights(CHypothesisHighlightArray& highlights, HypothesisRole main,
                                           HypothesisRole before, HypothesisRole after) const {
    GetPartList(main).AppendHighlights(highlights, this);
    if (GetPartList(before).GetSize() == 0 && GetPartList(after).GetSize() == 0) {
        return;
    }
    highlights.AddPlain(this, " : ");
    highlights.AddPlain(this, " (");
    GetPartList(before).AppendHighlights(highlights, this);
    highlights.AddPlain(this, " -> ");
    GetPartList(after).AppendHighlights(highlights, this);
    highlights.AddPlain(this, ") ");
}

void COVHypothesisAF::FillHighlights(CHypothesisHighlightArray& highlights) const {
    AppendRoleHighlights(highlights, R::Antecedent, R::AntecedentVarBefore, R::AntecedentVarAfter);
    highlights.AddPlain(this, std::string(" ") + kConnective + " ");
    AppendRoleHighlights(highlights, R::Succedent, R::SuccedentVarBefore, R::SuccedentVarAfter);
    AppendConditionHighlights(highlights);
}

// Fixed, before and after cedents of one side form a group, and the antecedent's group comes
// first. The condition is in neither group.
void COVHypothesisAF::WriteCedentGroups(COutputASCII& document) const {
    WriteCedentGroup(document, {R::Antecedent, R::AntecedentVarBefore, R::AntecedentVarAfter});
    WriteCedentGroup(document, {R::Succedent, R::SuccedentVarBefore, R::SuccedentVarAfter});
}
