#pragma once

// How a rule's tables treat the rows where an attribute of the rule has a missing value (a value of the
// attribute's X-category), as the task's row of tsMissingsType asks.

#include "pooler/CedentPlan.h"

#include <string>
#include <vector>

class CDBCodeTableRow;

// The rows of tsMissingsType.
enum class MissingTreatment { Delete = 1, Pessimistic = 2, Optimistic = 3, Ignore = 4 };

// The treatment a task's row names; Ignore without a row.
MissingTreatment MissingTreatmentOf(const CDBCodeTableRow* pMissingsType);

// Whether a row of any of the attributes has a missing value.
bool HasMissingValues(const std::vector<GenerationAttribute>& attributes);

// For a procedure that reads missing values only one way (as values that no coefficient holds, which is what
// Ignore means): false with the refusal when the task asks for another treatment and the attributes have a
// missing value. On data without one every treatment gives the same tables, so the task runs.
bool RefuseMissingTreatment(const CDBCodeTableRow* pMissingsType, const std::vector<GenerationAttribute>& attributes,
                            std::string& strError);
