// The cedent printer of the text reports: one cedent of a hypothesis with its partial cedents and literals, the
// same for the reports of every procedure.

#include "model/hypotheses/OVFTCedent.h"

#include "base/OutputASCII.h"
#include "base/Texts.h"
#include "model/hypotheses/OVHypothesis.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBFTCedentSettings.h"

namespace {

constexpr long kActionStateNotSet = 1;
constexpr int kCategoryLineWidth = 80;
constexpr char kNegation[] = "\xC2\xAC";
constexpr char kDefaultPartName[] = "Default Partial Cedent";

std::string RowName(const CDBCodeTableRow* pRow) {
    return pRow != nullptr ? pRow->m_strName : std::string();
}

// A default partial cedent of one or two literals gets no line of its own.
bool HasPartLine(const COVFTCedentPart& part) {
    return part.GetLiterals().GetSize() >= 3 ||
           CompareNoCase(part.GetSettings()->GetRecord()->m_strName, kDefaultPartName) != 0;
}

// The literal's categories in lines of at most 80 characters: a run of three or more neighbours as the one text
// of the set, else the names one by one, each but the last followed by ", ".
void FillCategoryLines(const COVFTLiteral& literal, COutputASCII& lines) {
    COVCategoryArray categories;
    for (int i = 0; i < literal.GetCategories().GetSize(); ++i) {
        categories.Add(literal.GetCategories().GetAt(i));
    }
    if (categories.IsContiguous(3)) {
        lines.AppendText(categories.GetText());
        return;
    }
    for (int i = 0; i < categories.GetSize(); ++i) {
        lines.AppendText(categories.GetAt(i)->GetName() + (i + 1 < categories.GetSize() ? ", " : ""));
    }
}

void WriteLiteral(COutputASCII& document, const COVFTLiteral& literal) {
    COutputASCII lines(kCategoryLineWidth);
    FillCategoryLines(literal, lines);
    const std::string strLabel = std::string("  ") + (literal.IsNegated() ? kNegation : "") + literal.GetLiteralName();
    for (int k = 0; k < lines.GetLines().GetSize(); ++k) {
        document.AddColumns2(k == 0 ? strLabel : std::string("  "), lines.GetLines().GetAt(k), 2);
    }
}

} // namespace

void COVFTCedent::WriteToReport(COutputASCII& document) const {
    std::string strHeading = RowName(FindDBCedentType(GetCedentTypeID()));
    if (GetActionStateID() != kActionStateNotSet) {
        strHeading += " " + RowName(FindDBActionStateType(GetActionStateID()));
    }
    if (m_literals.GetSize() == 0) {
        document.AddColumns2(strHeading, "(empty)", 1);
        return;
    }
    document.AddIndentedLine(strHeading, 1);
    const CSortOVFTCedentPartOrderArray& parts = m_pHypothesis->GetPartList(m_role);
    for (int i = 0; i < parts.GetSize(); ++i) {
        const COVFTCedentPart& part = *parts.GetAt(i);
        if (HasPartLine(part)) {
            document.AddColumns2("  " + part.GetSettings()->GetRecord()->m_strName, RowName(part.GetBoolOpType()), 1);
        }
        for (int j = 0; j < part.GetLiterals().GetSize(); ++j) {
            WriteLiteral(document, *part.GetLiterals().GetAt(j));
        }
    }
}
