#pragma once

// The quantifier kinds of the 4ft procedure: besides the common code-table columns each row names the
// parameters its quantifier uses (UsedParams: five ";"-separated labels for p, an unused part, Alpha, Beta and
// Delta, empty where a parameter is unused), and the row writes a setting's default parameters, builds its
// display text and tells the implicational kinds.

#include "persist/DBCodeTableRow.h"
#include "persist/codes/SortDBCodeTableArrayOf.h"

#include <string>

class FTQuantifierSetting;

class CDBFTQuantifierType : public CDBCodeTableRow {
public:
    CDBFTQuantifierType();

    void DefineColumns(CDBColumnArray& columns) const override;

    // Which of ParamP, the unused part, ParamAlfa, ParamBeta and ParamDelta the kind uses. For BASE and CEIL a
    // given setting decides between the count (ParamAlfa) and the percentage (ParamBeta) by its relative flag.
    void GetUsedParams(bool& bParamP, bool& bSecond, bool& bParamAlfa, bool& bParamBeta, bool& bParamDelta,
                       const FTQuantifierSetting* pSetting) const;
    // Clears the setting's threshold, parameters and relative flag, then writes the kind's defaults.
    void SetDefaultParams(FTQuantifierSetting& setting) const;
    // The setting's one-line display text ("p= 0.900, Alpha= 0.050", "p= 30 Abs.", ">= 5.00 Abs.").
    std::string GetSettingsText(const FTQuantifierSetting& setting) const;
    // True for p-implication, the lower and upper critical implications, support, BASE and the a-frequency; a
    // task whose 4ft quantifiers are all of these kinds is implicational.
    bool IsImplicational() const;

    std::string m_strUsedParams;
};

// After a successful row-count test the load brings each row's UsedParams up to date (compared without regard
// to case); a failed update of one fails the load after the remaining rows were brought up to date.
class CSortDBFTQuantifierTypeArray : public CSortDBCodeTableArrayOf<CDBFTQuantifierType> {
public:
    CSortDBFTQuantifierTypeArray();

    bool AddDefaultRows() override;
};
