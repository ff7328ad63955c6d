#pragma once

// The model root's array of Contravo cases (model/contravo/OVCTCase.h): by name (case ignored), then
// identifier; it owns the cases.

#include "base/TypedObArray.h"
#include "model/SortDBWrapArray.h"

class COVCTCase;

using CSortOVCTCaseNameArray = CTypedObArray<COVCTCase, CSortDBWrapNameArray>;
