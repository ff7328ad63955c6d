#include "pooler/UnsupportedQuantifiers.h"

#include "persist/DBCodeTableRow.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBDFSettings.h"
#include "persist/tasks/DBKLSettings.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskDF.h"
#include "persist/tasks/DBTaskKL.h"

#include <algorithm>
#include <span>
#include <string>

namespace {

// The first quantifier of the procedure's parameters (none when the task has none) whose type is one of those.
template <class Parameters> const CDBCodeTableRow* FirstOfTypes(const CDBTask& task, std::span<const long> types) {
    const Parameters* pParameters = task.*Parameters::kTaskLink;
    for (int i = 0; pParameters != nullptr && i < pParameters->m_quantifiers.GetSize(); ++i) {
        const CDBCodeTableRow* pType = pParameters->m_quantifiers.GetAt(i)->m_pQuantifierType;
        if (pType != nullptr && std::find(types.begin(), types.end(), pType->GetID()) != types.end()) {
            return pType;
        }
    }
    return nullptr;
}

// The types of each procedure's code table that its quantifiers give the value 0 on any data. The two procedures
// of paired four-fold tables share theirs; so do CF and SDCF.
constexpr long kPairTableTypes[] = {7, 8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27};
constexpr long kHistogramTypes[] = {5, 6, 7};
constexpr long kKLTypes[] = {5, 6, 9, 12};
constexpr long kSDKLTypes[] = {2, 3, 7, 10};

struct ProcedureQuantifiers {
    const char* pszProcedure;
    const CDBCodeTableRow* (*constant)(const CDBTask& task, std::span<const long> types);
    std::span<const long> types;
};

constexpr ProcedureQuantifiers kProcedures[] = {
    {"Ra4ze", &FirstOfTypes<CDBTaskAF>, kPairTableTypes}, {"RI4vi", &FirstOfTypes<CDBTaskDF>, kPairTableTypes},
    {"CF", &FirstOfTypes<CDBTaskCF>, kHistogramTypes},    {"SDCF", &FirstOfTypes<CDBTaskDC>, kHistogramTypes},
    {"KL", &FirstOfTypes<CDBTaskKL>, kKLTypes},           {"SDKL", &FirstOfTypes<CDBTaskDK>, kSDKLTypes},
};

} // namespace

std::string FindUnsupportedQuantifier(const CDBTask& task) {
    for (const ProcedureQuantifiers& procedure : kProcedures) {
        if (const CDBCodeTableRow* pType = procedure.constant(task, procedure.types)) {
            return FormatRecordMessage(
                "The quantifier %s (%s) is not supported in %s tasks: the procedure gives it the value 0 whatever "
                "the data",
                pType->m_strName.c_str(), pType->m_strShortName.c_str(), procedure.pszProcedure);
        }
    }
    return {};
}
