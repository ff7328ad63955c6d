// The text report and the value row of an ETree hypothesis: the class and input attributes, the condition, the
// characteristics of the forest, of its trees and of its trunks, the values of the best tree, and the forest
// drawn as a tree of text lines.

#include "model/hypotheses/OVHypothesisET.h"

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "model/OVAttribute.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/tasks/OVETCedentSettings.h"
#include "persist/data/RecordMessages.h"

#include <cstdio>

namespace {

// A null attribute counts 0 categories, so the line of an attribute that was not found still
// prints, with "?" as its name and 0 as its count.
std::string CategoryCount(const COVAttribute* pAttribute) {
    return std::to_string(pAttribute != nullptr ? pAttribute->GetCategories().GetSize() : 0);
}

// "%d ... %d" of the range, each end + 1.
std::string RangeText(const std::pair<long, long>& range) {
    // The stored ends count from 0 and the printed ones from 1: (0, 2) prints "1 ... 3" and (0, 0)
    // prints "1 ... 1".
    return std::to_string(range.first + 1) + " ... " + std::to_string(range.second + 1);
}

// Below a million the count prints as a whole number, from a million on in exponent form, which
// keeps the column narrow: 4096 gives "4096" and 2500000 gives "2.500e+06".
std::string PotentialTreesText(double dCount) {
    char text[64];
    std::snprintf(text, sizeof text, dCount < 1000000.0 ? "%.0f" : "%.3e", dCount);
    return text;
}

} // namespace

// The sections read the detail row through GetDetail() without testing it, so the hypothesis must
// have one before it can be reported; MakeETHypothesis makes none without it.
void COVHypothesisET::WriteReport(COutputASCII& document) const {
    document.AddLine("*** Exploration-tree ID: " + std::to_string(GetRecord()->m_nOrd));
    document.AddEmptyLine();
    WriteAttributeSection(document);
    // The condition and its blank line go together, so a hypothesis without a condition leaves no
    // gap in the report.
    if (HasLiterals(HypothesisRole::Condition)) {
        GetCedent(HypothesisRole::Condition).WriteToReport(document);
        document.AddEmptyLine();
    }
    WriteForestCharacteristics(document);
    document.AddLine("Values from the confusion matrix:");
    for (int i = 0; i < CETCetnost::kValueCount; ++i) {
        // One value is printed twice on its line, first with precision 2 for reading and then with
        // precision 10 for exact comparison.
        const double dValue = m_quality.GetValue(i);
        document.AddColumns4(CETCetnost::GetValueName(i), TrimmedValueText(dValue, 2), TrimmedValueText(dValue, 10),
                             CETCetnost::GetValueDescription(i), 1);
    }
    document.AddEmptyLine();
    WriteForestStructure(document);
}

void COVHypothesisET::WriteValueRow(COutputASCII& document) const {
    WriteValueRowOf(document, GetValueTables());
}

std::vector<SReportValueTable> COVHypothesisET::GetValueTables() const {
    return {SReportValueTable::Of(m_quality)};
}

void COVHypothesisET::WriteAttributeSection(COutputASCII& document) const {
    const COVAttribute* pClass = GetClassAttribute();
    document.AddColumns2("Class Attribute", "Number of categories", 1);
    document.AddColumns2(pClass != nullptr ? pClass->GetName() : "?", CategoryCount(pClass), 1);
    document.AddEmptyLine();
    document.AddColumns2("Input Attributes", "Number of categories", 1);
    // The class attribute is not taken from this list but printed above it. An input attribute
    // used by splits in several branches has one line here, because SplitLiterals() gives distinct
    // settings.
    for (const COVETLiteralSettings* pLiteral : SplitLiterals()) {
        const COVAttribute* pAttribute = pLiteral->GetAttribute();
        document.AddColumns2(pAttribute != nullptr ? pAttribute->GetName() : "?", CategoryCount(pAttribute), 1);
    }
    document.AddEmptyLine();
}

void COVHypothesisET::WriteForestCharacteristics(COutputASCII& document) const {
    const CDBHypothesisET& detail = *GetDetail();
    document.AddLine("Forest characteristics:");
    document.AddColumns2("Distinct attributes:", FormatLong(static_cast<long>(SplitLiterals().size())), 1);
    document.AddColumns2("Potential # of Decision trees:", PotentialTreesText(GetPotentialTreeCount()), 1);
    document.AddColumns2("Potential # of Decision rules:", FormatLong(GetPotentialRuleCount()), 1);
    document.AddColumns2("Potential Tree depth (from-to):", RangeText(GetPotentialDepthRange()), 1);
    // Quality and purity are both row counts over the root frequency, so they compare directly:
    // with 100 root rows, 80 for the best tree and 60 for the root class, the tree gains 20 rows
    // over the root's class alone.
    document.AddColumns2("Best tree quality:", ETRatioText(detail.m_nFreqQuality, detail.m_nFreqTree), 1);
    document.AddColumns2("Root frequency:", FormatLong(detail.m_nFreqTree), 1);
    document.AddColumns2("Root purity:", ETRatioText(detail.m_nFreqClass, detail.m_nFreqTree), 1);
    document.AddEmptyLine();
    // The figures above describe what the forest could yield. This block describes the decision
    // trees at hand and is left out when there are none.
    if (HasTrees()) {
        document.AddColumns2("Number of generated decision trees:", FormatLong(m_trees.GetSize()), 1);
        document.AddColumns2("Max Tree depth (from-to):", RangeText(GetTreeDepthRange()), 1);
        document.AddColumns2("Distinct attributes:", FormatLong(static_cast<long>(TreeLiterals().size())), 1);
        document.AddEmptyLine();
    }
    // Trunks are tested apart from trees, so either block can appear without the other.
    if (HasTrunks()) {
        document.AddColumns2("Number of generated decision rules:", FormatLong(m_trunks.GetSize()), 1);
        document.AddColumns2("Max decision-rule size (from-to):", RangeText(GetRuleSizeRange()), 1);
        document.AddColumns2("Distinct attributes:", FormatLong(static_cast<long>(TrunkLiterals().size())), 1);
        document.AddEmptyLine();
    }
}

void COVHypothesisET::WriteForestStructure(COutputASCII& document) const {
    const CDBHypothesisET& detail = *GetDetail();
    const COVAttribute* pClass = GetClassAttribute();
    document.AddLine("Forest structure");
    document.AddEmptyLine();
    // The quality in this line comes from the accuracy held in m_quality, while the purity and its
    // two counts come from the detail row. The two sources have to be kept in step for the line to
    // agree with the characteristics above.
    document.AddLine("Root: " + std::string(pClass != nullptr ? pClass->GetName() : "?") + "= " +
                     ETCategoryText(m_pDefaultClassCategory) +
                     ", Forest Quality: " + ValueText(m_quality.GetAccuracy(), 3) +
                     ", Root Purity: " + ETRatioText(detail.m_nFreqClass, detail.m_nFreqTree) + " (" +
                     std::to_string(detail.m_nFreqClass) + " from " + std::to_string(detail.m_nFreqTree) + ")");
    // The list holds the splits of all levels. Only root splits start a drawing, since DrawSplit
    // reaches the deeper ones through their branches and they would otherwise be drawn twice.
    for (int i = 0; i < m_splits.GetSize(); ++i) {
        if (m_splits.GetAt(i)->IsRootSplit()) {
            DrawSplit(document, *m_splits.GetAt(i), std::string());
        }
    }
}

// Draws a split, then each of its branches, then by recursion the child splits of each branch.
// Every level of recursion lengthens the prefix by ten characters, five for the split and five for
// the branch. It ends at branches without child splits, so the forest must be free of cycles.
void COVHypothesisET::DrawSplit(COutputASCII& document, const COVETSplit& split, const std::string& strPrefix) const {
    document.AddIndentedLine(strPrefix + "  |", 1);
    document.AddIndentedLine(strPrefix + "  #-- " + split.GetText(), 1);
    // The bar goes on below the split while a sibling split follows it.
    bool bLastSibling = true;
    if (const COVETBranch* pParent = split.GetParentBranch()) {
        bLastSibling = pParent->GetChildSplits().GetAt(pParent->GetChildSplits().GetUpperBound()) == &split;
    } else {
        // Root splits share their list with deeper ones, so being last in it does not decide; a
        // later root split has to be looked for. With root, child, root in the list, the first
        // root finds the third entry and keeps its bar.
        for (int i = m_splits.CExtObArray::Find(&split) + 1; i < m_splits.GetSize(); ++i) {
            bLastSibling = bLastSibling && !m_splits.GetAt(i)->IsRootSplit();
        }
    }
    // A dot replaces the bar at the same width, so columns stay aligned: under an empty prefix the
    // last sibling passes on "  .  " and an earlier one "  |  ".
    const std::string strBranchPrefix = strPrefix + "  " + (bLastSibling ? '.' : '|') + "  ";
    const CSortOVETBranchOrderArray& branches = split.GetBranches();
    for (int i = 0; i < branches.GetSize(); ++i) {
        const COVETBranch& branch = *branches.GetAt(i);
        document.AddIndentedLine(strBranchPrefix + "  |", 1);
        document.AddIndentedLine(strBranchPrefix + "  #-- " + branch.GetText(), 1);
        // The same rule for branches: the bar runs on to the next branch, past the child splits
        // drawn in between, and ends at the last one.
        const std::string strChildPrefix = strBranchPrefix + "  " + (i == branches.GetUpperBound() ? '.' : '|') + "  ";
        for (int j = 0; j < branch.GetChildSplits().GetSize(); ++j) {
            DrawSplit(document, *branch.GetChildSplits().GetAt(j), strChildPrefix);
        }
    }
}
