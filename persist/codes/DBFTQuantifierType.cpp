/*
 * Describes the 4ft quantifier kinds: which parameters a kind uses, what their defaults are and
 * how a setting is shown as text. The row's ID selects the special cases, and the
 * semicolon-separated UsedParams text supplies the labels for the rest. The row keeps no setting
 * values itself; they are read from or written to the setting passed in. The array refreshes
 * UsedParams from the built-in texts after the common default-row pass.
 */
#include "persist/codes/DBFTQuantifierType.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "persist/DBColumnDef.h"
#include "persist/codes/CompareTypeRangeValue.h"
#include "persist/codes/CodeRows.h"
#include "persist/codes/CodeTableCatalog.h"
#include "persist/codes/FTQuantifierSetting.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

constexpr DBColumnDef kFTQuantifierTypeColumns[] = {
    {"UsedParams", kDBKindText, DBMember<&CDBFTQuantifierType::m_strUsedParams>},
};

// The kinds whose IDs the operations single out.
constexpr long kBase = 18;
constexpr long kCeil = 19;
constexpr long kParaSeparation = 40;

// BASE and CEIL take their threshold either as a count of rows or as a percentage of them.
bool IsCountOrPercentageKind(long nID) {
    return nID == kBase || nID == kCeil;
}

// The single frequencies and their aggregates: a threshold on a value, not a list of parameters.
bool IsFrequencyKind(long nID) {
    // The gaps are deliberate parts of the split: 31 and 32 are shown as labelled parameters, and
    // 40 has a display form of its own.
    return (nID >= 20 && nID <= 30) || (nID >= 33 && nID <= 39) || nID == 41 || nID == 42;
}

// Kind 20 is also a frequency kind, so it is displayed as a threshold and still counts as
// implicational.
constexpr long kImplicationalKinds[] = {1, 2, 3, 17, 18, 20};

// The default parameters of the kinds with IDs firstID to lastID; kinds in no row keep all at 0. CEIL's ParamAlfa
// is the record count of the task's data rather than the row's 0.
struct DefaultParamsDef {
    std::int32_t firstID;
    std::int32_t lastID;
    double paramP;
    double paramAlfa;
    double paramBeta;
    double paramDelta;
    double valuePar;
};

// The ID ranges do not overlap, so the order of the rows does not matter and the first match is
// the only one.
constexpr DefaultParamsDef kDefaultParams[] = {
    {1, 1, 0.9, 0, 0, 0, 0},    {4, 4, 0.9, 0, 0, 0, 0},    {2, 3, 0.9, 0.05, 0, 0, 0}, {5, 6, 0.9, 0.05, 0, 0, 0},
    {8, 9, 0.9, 0.05, 0, 0, 0}, {14, 14, 0, 0, 0.01, 0, 0}, {15, 15, 0, 0, 0, 0.5, 0},  {16, 16, 0, 0, 0, 0.1, 0},
    {31, 32, 0, 0, 0, 0.1, 0},  {17, 17, 0.05, 0, 0, 0, 0}, {18, 18, 0, 30, 5, 0, 0},   {19, 19, 0, 0, 50, 0, 0},
    {20, 30, 0, 0, 0, 0, 1},    {33, 39, 0, 0, 0, 0, 1},    {40, 40, 20, 0, 0, 100, 0},
};

// Fixes the order p, unused part, Alpha, Beta, Delta. The flags, labels and values in the display
// text are indexed by the same positions.
constexpr int kPartCount = 5;

// The five parts of UsedParams; a missing part is empty.
std::array<std::string, kPartCount> SplitUsedParams(std::string_view strUsedParams) {
    std::array<std::string, kPartCount> parts;
    std::size_t nPart = 0;
    for (const char ch : strUsedParams) {
        if (ch == ';') {
            // Stops at the fifth separator, before an index past the last part could be used. A
            // text such as "p;;Alpha" gives "p", an empty part, "Alpha" and two more empty parts.
            if (++nPart == parts.size()) {
                break;
            }
        } else {
            parts[nPart] += ch;
        }
    }
    return parts;
}

// A setting may lack its compare type or value type; the text then has an empty name in that
// place.
std::string ShortNameOf(const CDBCodeTableRow* pRow) {
    return pRow != nullptr ? pRow->m_strShortName : std::string();
}

} // namespace

CDBFTQuantifierType::CDBFTQuantifierType() : CDBCodeTableRow(CodeTable("tsQuantifierType")) {}

void CDBFTQuantifierType::DefineColumns(CDBColumnArray& columns) const {
    CDBCodeTableRow::DefineColumns(columns);
    AddColumnDefs(columns, kFTQuantifierTypeColumns);
}

void CDBFTQuantifierType::GetUsedParams(bool& bParamP, bool& bSecond, bool& bParamAlfa, bool& bParamBeta,
                                        bool& bParamDelta, const FTQuantifierSetting* pSetting) const {
    const std::array<std::string, kPartCount> parts = SplitUsedParams(m_strUsedParams);
    // A part counts as used as soon as its label has a character, so the label text serves both as
    // flag and as caption.
    bParamP = !parts[0].empty();
    bSecond = !parts[1].empty();
    bParamAlfa = !parts[2].empty();
    bParamBeta = !parts[3].empty();
    bParamDelta = !parts[4].empty();
    // For these two kinds exactly one of Alfa and Beta is in use, whatever the labels say. Without
    // a setting the labels decide.
    if (pSetting != nullptr && IsCountOrPercentageKind(GetID())) {
        bParamAlfa = !pSetting->GetParamRelativ();
        bParamBeta = pSetting->GetParamRelativ();
    }
}

void CDBFTQuantifierType::SetDefaultParams(FTQuantifierSetting& setting) const {
    // Clearing first keeps values of a previously chosen kind from surviving when the new kind has
    // no row of defaults.
    setting.SetValuePar(0);
    setting.SetParamP(0);
    setting.SetParamAlfa(0);
    setting.SetParamBeta(0);
    setting.SetParamDelta(0);
    setting.SetParamRelativ(false);
    for (const DefaultParamsDef& def : kDefaultParams) {
        if (GetID() < def.firstID || GetID() > def.lastID) {
            continue;
        }
        setting.SetValuePar(def.valuePar);
        setting.SetParamP(def.paramP);
        // For CEIL on a task with 5000 records this writes Alfa 5000 and Beta 50; BASE takes 30
        // and 5 from its row. The count comes from the setting, so the setting must be able to
        // tell its task's records.
        setting.SetParamAlfa(GetID() == kCeil ? static_cast<double>(setting.GetTaskRecordCount()) : def.paramAlfa);
        setting.SetParamBeta(def.paramBeta);
        setting.SetParamDelta(def.paramDelta);
        break;
    }
    if (IsCountOrPercentageKind(GetID())) {
        setting.SetParamRelativ(false);
    }
}

std::string CDBFTQuantifierType::GetSettingsText(const FTQuantifierSetting& setting) const {
    const long nID = GetID();
    // The relative flag picks the number as well as its unit: Beta 5 is shown as "p= 5.0 %", Alfa
    // 30 as "p= 30 Abs.".
    if (IsCountOrPercentageKind(nID)) {
        return setting.GetParamRelativ() ? "p= " + FormatDouble(setting.GetParamBeta(), 1) + " %"
                                         : "p= " + FormatDouble(setting.GetParamAlfa(), 0) + " Abs.";
    }
    if (nID == kParaSeparation) {
        return "p= " + FormatDouble(setting.GetParamDelta(), 2);
    }
    if (IsFrequencyKind(nID)) {
        // The star marks a normalised threshold, whose shown value depends on the compare type.
        // With the bounds 0.2 and 0.6, a "less" comparison shows "*0.20", a "greater" one "*0.60"
        // and an equality "*0.40".
        const std::string strValue =
            setting.GetPrimaryIMNormalize()
                ? "*" + FormatDouble(CompareTypeRangeValue(setting.GetPrimaryIMNormalizeMin(),
                                                              setting.GetPrimaryIMNormalizeMax(),
                                                              setting.GetCompareType()),
                                     2)
                : FormatDouble(setting.GetValuePar(), 2);
        return ShortNameOf(setting.GetCompareType()) + " " + strValue + " " + ShortNameOf(setting.GetValueType());
    }

    bool bUsed[kPartCount] = {};
    // BASE and CEIL have returned above, so here the flags follow from the labels alone.
    GetUsedParams(bUsed[0], bUsed[1], bUsed[2], bUsed[3], bUsed[4], &setting);
    const std::array<std::string, kPartCount> labels = SplitUsedParams(m_strUsedParams);
    // A normalised p or Delta shows the bound a ">=" threshold meets: the larger one.
    const std::string strNormalized =
        "*" + FormatDouble(CompareTypeRangeValue(setting.GetPrimaryIMNormalizeMin(),
                                                    setting.GetPrimaryIMNormalizeMax(), CompareType::GreaterOrEqual),
                           3);
    const bool bNormalize = setting.GetPrimaryIMNormalize();
    // Normalisation replaces p and Delta, while Alfa and Beta keep their own values.
    const std::string values[kPartCount] = {
        bNormalize ? strNormalized : FormatDouble(setting.GetParamP(), 3),
        std::string(),
        FormatDouble(setting.GetParamAlfa(), 3),
        FormatDouble(setting.GetParamBeta(), 3),
        bNormalize ? strNormalized : FormatDouble(setting.GetParamDelta(), 3),
    };
    std::string strText;
    // Position 1 is left out because the unused part has no value to show. With labels for p and
    // Alpha, p at 0.9 and Alfa at 0.05, the loop builds "p= 0.900" and then appends ", Alpha=
    // 0.050".
    for (const int nPart : {0, 2, 3, 4}) {
        if (!bUsed[nPart]) {
            continue;
        }
        if (!strText.empty()) {
            strText += ", ";
        }
        strText += labels[static_cast<std::size_t>(nPart)] + "= " + values[nPart];
    }
    return strText;
}

bool CDBFTQuantifierType::IsImplicational() const {
    for (const long nID : kImplicationalKinds) {
        if (GetID() == nID) {
            return true;
        }
    }
    return false;
}

CSortDBFTQuantifierTypeArray::CSortDBFTQuantifierTypeArray() : CSortDBCodeTableArrayOf("tsQuantifierType") {}

bool CSortDBFTQuantifierTypeArray::AddDefaultRows() {
    if (!CSortDBCodeTableArray::AddDefaultRows()) {
        return false;
    }
    // A row whose update fails keeps its stored value; the pass still refreshes the others before it tells.
    bool bAllUpdated = true;
    for (const FTQuantifierUsedParamsDef& def : CodeRows::FTQuantifierUsedParams) {
        auto* pRow = dynamic_cast<CDBFTQuantifierType*>(FindByID(def.id));
        // Skips an ID without a row and a text that is already current, so an up-to-date table
        // causes no writes.
        if (pRow == nullptr || CompareNoCase(pRow->m_strUsedParams, def.usedParams) == 0) {
            continue;
        }
        pRow->m_strUsedParams = def.usedParams;
        if (!pRow->DBUpdate()) {
            bAllUpdated = false;
        }
    }
    return bAllUpdated;
}
