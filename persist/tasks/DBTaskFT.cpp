/*
 * Describes the columns of the task row, sets its starting values, and copies the row and its
 * quantifiers to another task. A copy takes two steps: CreateCopy builds a new row from selected
 * parameters, and CopyQuantifierSettings, called on the new row, stores the quantifiers for its
 * task. The quantifier list is private, so outside callers change it through AddQuantifier and
 * RemoveQuantifier and otherwise get a const view.
 */
#include "persist/tasks/DBTaskFT.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBFTQuantifierSettings.h"

namespace {

// A missings type and a testing type, both resolved to code-table records in the constructor.
constexpr long kMissingsIgnore = 4;
constexpr long kTestingCrossValidation = 2;

constexpr DBColumnDef kColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBTaskFT::m_pTask>),
    RefColumn<"tsMissingsType">("MissingsTypeID", DBMember<&CDBTaskFT::m_pMissingsType>),
    {"Prolong100A", kDBKindBoolean, DBMember<&CDBTaskFT::m_bProlong100A>},
    {"Prolong100S", kDBKindBoolean, DBMember<&CDBTaskFT::m_bProlong100S>},
    {"ProlongSameFreqCoefficient", kDBKindBoolean, DBMember<&CDBTaskFT::m_bProlongSameFreqCoefficient>},
    {"ProlongSameFreqLiteral", kDBKindBoolean, DBMember<&CDBTaskFT::m_bProlongSameFreqLiteral>},
    {"PrimeCheck", kDBKindBoolean, DBMember<&CDBTaskFT::m_bPrimeCheck>},
    {"PrimeCheckMinLen", kDBKindBoolean, DBMember<&CDBTaskFT::m_bPrimeCheckMinLen>},
    {"IncludeSymetric", kDBKindBoolean, DBMember<&CDBTaskFT::m_bIncludeSymetric>},
    {"PerformTest", kDBKindBoolean, DBMember<&CDBTaskFT::m_bPerformTest>},
    {"ParamP", kDBKindDouble, DBMember<&CDBTaskFT::m_dParamP>},
    {"ParamBASE", kDBKindInteger, DBMember<&CDBTaskFT::m_nParamBASE>},
    {"ParamBASERelativ", kDBKindBoolean, DBMember<&CDBTaskFT::m_bParamBASERelativ>},
    {"ParamChiAlpha", kDBKindDouble, DBMember<&CDBTaskFT::m_dParamChiAlpha>},
    {"ParamBand", kDBKindDouble, DBMember<&CDBTaskFT::m_dParamBand>},
    RefColumn<"tsTestingType">("TestingTypeID", DBMember<&CDBTaskFT::m_pTestingType>),
    {"TestingFolds", kDBKindInteger, DBMember<&CDBTaskFT::m_nTestingFolds>},
    {"TestingPercSplit", kDBKindInteger, DBMember<&CDBTaskFT::m_nTestingPercSplit>},
};

} // namespace

std::span<const DBColumnDef> CDBTaskFT::Columns() {
    return kColumns;
}

// BASE, the two same-frequency options and the two prime-check options are not listed, so they
// start at zero and false. The split percentage of 66 is set alongside the 10 folds, although
// cross-validation is the chosen testing type.
CDBTaskFT::CDBTaskFT(long nID, CDBTask* pTask)
    : CDBTaskParamsOf(nID, pTask), m_pMissingsType(FindDBMissingsType(kMissingsIgnore)), m_bProlong100A(true),
      m_bProlong100S(true), m_bIncludeSymetric(true), m_bPerformTest(true), m_dParamP(0.9), m_bParamBASERelativ(true),
      m_dParamChiAlpha(0.05), m_dParamBand(0.05), m_pTestingType(FindDBTestingType(kTestingCrossValidation)),
      m_nTestingFolds(10), m_nTestingPercSplit(66) {}

// Starts from the constructor's defaults under a new ID, then overwrites them field by field.
// Unlike the task rows that use CopyAllParameters, a parameter added to this class reaches the
// copy only if it gets a line here. A source with PrimeCheck set, for example, yields a copy with
// it false. Quantifiers are not copied by this method.
CDBTaskFT* CDBTaskFT::CreateCopy(CDBTask* pTask) const {
    auto* pCopy = new CDBTaskFT(NewID(), pTask);
    pCopy->m_pMissingsType = m_pMissingsType;
    pCopy->m_pTestingType = m_pTestingType;
    pCopy->m_nTestingFolds = m_nTestingFolds;
    pCopy->m_nTestingPercSplit = m_nTestingPercSplit;
    pCopy->m_bProlong100A = m_bProlong100A;
    pCopy->m_bProlong100S = m_bProlong100S;
    pCopy->m_bIncludeSymetric = m_bIncludeSymetric;
    pCopy->m_bPerformTest = m_bPerformTest;
    pCopy->m_dParamP = m_dParamP;
    pCopy->m_dParamChiAlpha = m_dParamChiAlpha;
    pCopy->m_dParamBand = m_dParamBand;
    pCopy->m_nParamBASE = m_nParamBASE;
    pCopy->m_bParamBASERelativ = m_bParamBASERelativ;
    return pCopy;
}

// The source task itself is passed along with its quantifier list. A source without a row of this
// kind gives false before its list is read.
bool CDBTaskFT::CopyQuantifierSettings(const CDBTask& source) {
    return source.m_pTaskFT != nullptr &&
           CDBFTQuantifierSettings::CopyArray(m_pTask, &source, source.m_pTaskFT->m_quantifiers);
}

void CDBTaskFT::AddQuantifier(CDBFTQuantifierSettings* pQuantifier) {
    m_quantifiers.AddChild(pQuantifier);
}

void CDBTaskFT::RemoveQuantifier(const CDBFTQuantifierSettings* pQuantifier) {
    m_quantifiers.RemoveChild(pQuantifier);
}
