#pragma once

// The attributes that an MCluster task clusters the rows by: its MCluster partial cedents, named groups of
// literals, and the literals, one attribute each, with how the attribute's coordinate of a cluster centre is
// computed (the mean of the category indexes or the most frequent category) and its weight in the distance. The
// weights are normalised to a sum of 1 for the distance of a row to a centre.

#include "model/tasks/OVCedentSettingsOf.h"
#include "persist/tasks/DBETMCSettings.h"

#include <string>
#include <string_view>

class COVTaskMC;
class COVMCLiteralSettings;

class COVMCCedentSettings
    : public COVCedentSettingsOf<COVMCCedentSettings, COVTaskMC, CDBMCCedentSettings, COVMCLiteralSettings> {
public:
    using COVCedentSettingsOf::COVCedentSettingsOf;

    // "MCLiteralSettings": the literals.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
};

class COVMCLiteralSettings : public COVLiteralSettingsOf<COVMCCedentSettings, CDBMCLiteralSettings> {
public:
    using COVLiteralSettingsOf::COVLiteralSettingsOf;

    // "" and "Name": the display text; else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // "Age [Mean] 1.0": the attribute's name, the centre type's name and the weight; "?" without an attribute.
    std::string GetDisplayText() const;

    // Each notes its change when the value differs; the weight compares as measured values do.
    void SetCategoryFraction(bool bFraction);
    void SetWeight(double dWeight);
    void SetCenterType(CDBMCCenterType* pCenterType);

    // The centre of a cluster takes the most frequent category on this attribute (not the mean index).
    bool IsCenterModus() const;
    double GetWeight() const { return GetRecord()->m_dWeight; }
    // The weight divided by the sum of the weights of its list; 0 until the list is normalised.
    double GetNormalizedWeight() const { return m_dNormalizedWeight; }
    void SetNormalizedWeight(double dWeight) { m_dNormalizedWeight = dWeight; }

private:
    double m_dNormalizedWeight = 0.0;
};

// Gives every literal of the list its weight divided by the sum of the list's weights; a sum of 0 (as measured
// values compare) changes nothing. Always true.
bool NormalizeMCLiteralWeights(const CExtObArray& literals);
