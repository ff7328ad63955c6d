#pragma once

// The attributes whose histograms a CF or SDCF task describes: its CF partial cedents, each a named group of
// literals, and the literals, one attribute each, whose categories are the histogram's columns. Both twin one
// settings record each; the partial cedents belong to their task, the literals to their partial cedent.

#include "model/tasks/OVCedentSettingsOf.h"
#include "persist/tasks/DBCFSettings.h"

#include <string_view>

class COVTaskCF;
class COVCFLiteralSettings;

class COVCFCedentSettings
    : public COVCedentSettingsOf<COVCFCedentSettings, COVTaskCF, CDBCFCedentSettings, COVCFLiteralSettings> {
public:
    using COVCedentSettingsOf::COVCedentSettingsOf;

    // "CFLiteralSettings": the literals.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
};

class COVCFLiteralSettings : public COVLiteralSettingsOf<COVCFCedentSettings, CDBCFLiteralSettings> {
public:
    using COVLiteralSettingsOf::COVLiteralSettingsOf;
};
