#pragma once

// The attributes whose contingency tables a KL or SDKL task describes: its KL partial cedents, named groups of
// row attributes or of column attributes, and their literals, one attribute each.

#include "model/tasks/OVCedentSettingsOf.h"
#include "persist/tasks/DBKLSettings.h"

class COVTaskKL;
class COVKLLiteralSettings;

class COVKLCedentSettings
    : public COVCedentSettingsOf<COVKLCedentSettings, COVTaskKL, CDBKLCedentSettings, COVKLLiteralSettings> {
public:
    using COVCedentSettingsOf::COVCedentSettingsOf;
};

class COVKLLiteralSettings : public COVLiteralSettingsOf<COVKLCedentSettings, CDBKLLiteralSettings> {
public:
    using COVLiteralSettingsOf::COVLiteralSettingsOf;
};
