#include "pooler/UnsupportedQuantifiers.h"

#include "model/tasks/OVFourFoldPairQuantifierSettings.h"
#include "persist/DBCodeTableRow.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBDFSettings.h"
#include "persist/tasks/DBKLSettings.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskDF.h"
#include "persist/tasks/DBTaskKL.h"
#include "pooler/TableQuantifiers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// "The quantifier Sum (SUM)[ with the source ValDiff] is not supported in Ra4ze tasks: …", with what the procedure
// gives it.
std::string Refusal(const CDBCodeTableRow& type, const std::string& strSource, const char* pszProcedure,
                    const std::string& strConstant) {
    return FormatRecordMessage("The quantifier %s (%s)%s is not supported in %s tasks: the procedure gives it %s "
                               "whatever the data",
                               type.m_strName.c_str(), type.m_strShortName.c_str(), strSource.c_str(), pszProcedure,
                               strConstant.c_str());
}

// The types of each procedure of histograms and contingency tables that its quantifiers give the value 0 on any
// data; CF and SDCF share theirs.
constexpr long kHistogramTypes[] = {5, 6, 7};
constexpr long kKLTypes[] = {5, 6, 9, 12};
constexpr long kSDKLTypes[] = {2, 3, 7, 10};

// The refusal of the first quantifier of the procedure's parameters whose type is one of those; empty when none is.
template <class Parameters, const auto& kTypes>
std::string FirstOfTypes(const CDBTask& task, const char* pszProcedure) {
    const Parameters* pParameters = task.*Parameters::kTaskLink;
    for (int i = 0; pParameters != nullptr && i < pParameters->m_quantifiers.GetSize(); ++i) {
        const CDBCodeTableRow* pType = pParameters->m_quantifiers.GetAt(i)->m_pQuantifierType;
        if (pType != nullptr && std::ranges::find(kTypes, pType->GetID()) != std::end(kTypes)) {
            return Refusal(*pType, "", pszProcedure, "the value 0");
        }
    }
    return {};
}

// The refusal of the first quantifier of a procedure of paired four-fold tables whose value the data do not decide,
// naming its source where the type alone is not the reason; the model says which these are, and what they give.
template <class Parameters, class Pair> std::string FirstConstantOfPair(const CDBTask& task, const char* pszProcedure) {
    const Parameters* pParameters = task.*Parameters::kTaskLink;
    for (int i = 0; pParameters != nullptr && i < pParameters->m_quantifiers.GetSize(); ++i) {
        const auto& quantifier = *pParameters->m_quantifiers.GetAt(i);
        if (quantifier.m_pQuantifierType == nullptr) {
            continue;
        }
        const long nType = quantifier.m_pQuantifierType->GetID();
        const long nSource = TableQuantifiers::RowID(quantifier.m_pSourceType);
        const FourFoldPairMeasure measure = FindFourFoldPairMeasure<Pair>(nType, nSource);
        if (measure == FourFoldPairMeasure::OfTheData) {
            continue;
        }
        const double dConstant = FourFoldPairQuantifierValue(nType, nSource, Pair());
        std::string strSource;
        if (measure == FourFoldPairMeasure::NoneAtTheSource) {
            strSource = quantifier.m_pSourceType != nullptr
                            ? " with the source " + quantifier.m_pSourceType->m_strKeyName
                            : std::string(" without a source");
        }
        return Refusal(*quantifier.m_pQuantifierType, strSource, pszProcedure,
                       std::isnan(dConstant) ? "no value" : FormatRecordMessage("the value %g", dConstant));
    }
    return {};
}

struct ProcedureQuantifiers {
    const char* pszProcedure;
    std::string (*refusal)(const CDBTask& task, const char* pszProcedure);
};

constexpr ProcedureQuantifiers kProcedures[] = {
    {"Ra4ze", &FirstConstantOfPair<CDBTaskAF, CAFCetnost>},
    {"RI4vi", &FirstConstantOfPair<CDBTaskDF, CDFCetnost>},
    {"CF", &FirstOfTypes<CDBTaskCF, kHistogramTypes>},
    {"SDCF", &FirstOfTypes<CDBTaskDC, kHistogramTypes>},
    {"KL", &FirstOfTypes<CDBTaskKL, kKLTypes>},
    {"SDKL", &FirstOfTypes<CDBTaskDK, kSDKLTypes>},
};

} // namespace

std::string FindUnsupportedQuantifier(const CDBTask& task) {
    for (const ProcedureQuantifiers& procedure : kProcedures) {
        if (std::string strRefusal = procedure.refusal(task, procedure.pszProcedure); !strRefusal.empty()) {
            return strRefusal;
        }
    }
    return {};
}
