#pragma once

// The number settings that a task stores outside the ranges of the model's table (model/SettingRanges.h): a PMML
// import keeps what its file says and a metabase made elsewhere can hold anything, so the pooler refuses such a
// task before its run, as the script setters refuse the value at the call, rather than run it as something else.

#include <string>

class COVTask;

// The refusal's message, "TreeDepthMax = -5 is not supported: it must be at least 1", naming the first setting
// out of its range (and the partial cedent or group that holds it); empty when there is none.
std::string FindSettingOutOfRange(COVTask& task);
