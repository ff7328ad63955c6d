/*
 * Builds a task whose parameters sit in one 4ft row and whose quantifiers form one ordered list,
 * and derives the 4ft and Tvx tasks from it. A new task makes its own row in memory; Insert stores
 * the task, the row, then the default bags, partial cedents and quantifiers, and stops at the
 * first failure. A loaded task takes the row from its record, and InitFromDB wraps the quantifiers
 * found in that row. Other operations join the task base's part with the row or the list. A loaded
 * record may have no 4ft row, so m_pProcedure can be null.
 */
#include "model/tasks/OVTaskFT.h"

#include "base/AutoGuards.h"
#include "base/Numbers.h"
#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVDataTable.h"
#include "model/TagOVObjectMap.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "model/tasks/ProcedureTask.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskFT.h"

#include <algorithm>
#include <limits>

namespace {

// The cedent types, the quantifier types and the code rows of the default settings.
constexpr long kAntecedent = 2;
constexpr long kSuccedent = 3;
constexpr long kCondition = 4;
constexpr long kPImplication = 1;
constexpr long kSupport = 17;
constexpr long kBASE = 18;
constexpr long kCompareAtLeast = 5;
constexpr long kAbsoluteNumber = 4;
constexpr long kOneCategoryCoefficient = 2;

// The partial cedents of a new task, in the order they are made.
constexpr long kDefaultCedentTypes[] = {kAntecedent, kSuccedent, kCondition};

// The largest double serves as the start value for std::min: an ordinary threshold is below it, so
// a result still equal to it means that no quantifier contributed.
constexpr double kNone = std::numeric_limits<double>::max();

// "-1" when no quantifier gave a value, else the value with six decimals.
std::string SmallestText(double dSmallest) {
    // The exact comparison of doubles is sound here, because the start value is only passed
    // through std::min and never computed with. A smallest value of 0.25 reads "0.250000".
    return dSmallest == kNone ? "-1" : FormatDouble(dSmallest, 6);
}

// Gives each concrete class a plain function of the type that CloneAs takes; a constructor has no
// address and could not be passed itself.
template <class Task> COVTask* MakeFromRecord(CDBTask* pRecord) {
    return new Task(pRecord);
}

// The bags and partial cedents that both procedures' defaults share; the partial cedents are named by the
// callback. The succedent's bag must be at least 1 long, and its partial cedent too when asked.
template <class NameOf> bool InsertDefaultCedents(COVTask& task, NameOf nameOf, bool bSuccedentCedentMinLen) {
    // The bags go in as condition, antecedent, succedent, the partial cedents below as antecedent,
    // succedent, condition. Merging the loops or sharing one list would change the order of the
    // inserts.
    for (const long nType : {kCondition, kAntecedent, kSuccedent}) {
        auto* pBag = new COVFTCedentBagSettings(&task, FindDBCedentType(nType), 0);
        if (nType == kSuccedent) {
            // Set before the insert, so that the minimum is stored with the new bag and needs no
            // update afterwards.
            pBag->GetRecord()->m_nMinLen = 1;
        }
        // After a failure the new object is gone, so pBag must not be used again. The bags stored
        // in earlier rounds stay.
        if (!InsertOrDrop(pBag)) {
            return false;
        }
    }
    for (const long nType : kDefaultCedentTypes) {
        CDBCedentType* pType = FindDBCedentType(nType);
        auto* pCedent = new COVFTCedentSettings(&task, pType, 0, nameOf(pType), 0);
        // The 4ft task asks for this minimum, the Tvx task does not and sets it on the record
        // after the insert instead.
        if (nType == kSuccedent && bSuccedentCedentMinLen) {
            pCedent->GetRecord()->m_nMinLen = 1;
        }
        if (!InsertOrDrop(pCedent)) {
            return false;
        }
    }
    return true;
}

} // namespace

// ---- the 4ft row and the quantifiers

COVTaskFT::COVTaskFT(const std::string& strName, CDBTaskSubType* pTaskSubType, COVTaskGroup* pTaskGroup,
                     COVDataTable* pDataTable)
    : COVTaskTop(strName, pTaskSubType, pTaskGroup, pDataTable),
      m_pProcedure(new CDBTaskFT(CDBTaskFT::NewID(), GetRecord())) {}

// The row is shared with the record, not copied; the destructor finds the two pointers equal and
// leaves it alone.
COVTaskFT::COVTaskFT(CDBTask* pRecord) : COVTaskTop(pRecord), m_pProcedure(pRecord->m_pTaskFT) {}

COVTaskFT::~COVTaskFT() {
    // A stored row belongs to its table; one that never got there is the task's.
    if (m_pProcedure != nullptr && GetRecord() != nullptr && GetRecord()->m_pTaskFT != m_pProcedure) {
        delete m_pProcedure;
    }
}

bool COVTaskFT::Insert() {
    // The task goes first because the 4ft row was constructed with the task's record and refers to
    // it.
    if (!COVTaskTop::Insert()) {
        return false;
    }
    return InsertProcedureRow(m_pProcedure);
}

bool COVTaskFT::Update() {
    // A missing row counts as success, but a row that cannot be written makes the answer false,
    // although the task itself has been written by then.
    return COVTaskTop::Update() && (m_pProcedure == nullptr || m_pProcedure->DBUpdate());
}

bool COVTaskFT::Delete() {
    const CAutoOnOff beingDeleted(&GetRecord()->m_bBeingDeleted);
    // The quantifiers are children of the 4ft row, from which InitFromDB reads them, so they must
    // go before it. If one cannot be deleted, the row and the task stay, and the quantifiers
    // already removed are not put back here.
    if (!DeleteLastFirst(m_quantifiers)) {
        return false;
    }
    return DeleteProcedureRow(m_pProcedure) && COVTaskTop::Delete();
}

bool COVTaskFT::CanDelete(bool bReport) {
    return COVTaskTop::CanDelete(bReport) && (m_pProcedure == nullptr || m_pProcedure->CanDelete(bReport));
}

bool COVTaskFT::CheckGenerovani(COVValidator& validator) {
    if (!COVTaskTop::CheckGenerovani(validator)) {
        return false;
    }
    // A one-category literal without its category has no coefficient to take: the generation would test
    // nothing and end solved with no hypothesis.
    bool bRunnable = true;
    const CSortOVSettingsOrderArray& partials = GetAllCedentSettings();
    // The loops do not stop at the first fault, so one check reports them all: two literals
    // without their category give two messages and a single false.
    for (int p = 0; p < partials.GetSize(); ++p) {
        const auto& partial = *static_cast<const COVFTCedentSettings*>(partials.GetAt(p));
        for (int l = 0; l < partial.GetLiterals().GetSize(); ++l) {
            const auto& literal = *static_cast<const COVFTLiteralSettings*>(partial.GetLiterals().GetAt(l));
            const CDBObject* pCoefficientType = literal.GetRecord()->m_pCoefficientType;
            // Passes over a literal that has its category or takes another kind of coefficient.
            // The attribute is tested too, because the message below reads its name; a literal
            // without one is not judged here.
            if (literal.GetAttribute() == nullptr || literal.GetOneCategory() != nullptr ||
                pCoefficientType == nullptr || pCoefficientType->GetID() != kOneCategoryCoefficient) {
                continue;
            }
            AddGenerationMsgChecked(
                FormatRecordMessage("The literal '%s' of the partial cedent '%s' takes one category, but no category "
                                    "of the attribute '%s' is chosen",
                                    literal.GetLiteralName().c_str(), partial.GetName().c_str(),
                                    literal.GetAttribute()->GetName().c_str()),
                validator);
            bRunnable = false;
        }
    }
    return bRunnable;
}

// The two computed names are tried first, whatever their letter case, then the columns of the 4ft
// row, then the task base. A computed name therefore wins over a column of the same name.
bool COVTaskFT::GetParam(std::string& strText, std::string_view strName) {
    if (CompareNoCase(strName, "QuantifierSupport") == 0) {
        // Held as a double so that the division below is not cut to whole numbers. Zero stands for
        // a task without a data table.
        const double nRows = GetDataTable() != nullptr ? GetDataTable()->GetRecord()->m_nRecordCount : 0;
        double dSmallest = kNone;
        for (int i = 0; i < m_quantifiers.GetSize(); ++i) {
            const CDBFTQuantifierSettings& record = *m_quantifiers.GetQuantifierAt(i)->GetRecord();
            const long nType = m_quantifiers.GetQuantifierAt(i)->GetTypeID();
            if (nType == kSupport) {
                dSmallest = std::min(dSmallest, record.m_dParamP);
            } else if (nType == kBASE) {
                // Turns a BASE threshold into a share of the rows, comparable with the support
                // quantifier's parameter. A relative 5 gives 5 / 100 = 0.05; an absolute 50 on
                // 1000 rows gives 50 / 1000 = 0.05. Without rows an absolute threshold counts as
                // 0.0, so the answer is then not "-1".
                const double dRelative = record.m_bParamRelativ ? record.m_dParamBeta / 100.0
                                         : nRows > 0            ? record.m_dParamAlfa / nRows
                                                                : 0.0;
                dSmallest = std::min(dSmallest, dRelative);
            }
        }
        strText = SmallestText(dSmallest);
        return true;
    }
    if (CompareNoCase(strName, "QuantifierConfidence") == 0) {
        double dSmallest = kNone;
        for (int i = 0; i < m_quantifiers.GetSize(); ++i) {
            // Only p-implication counts here. With two of them at 0.9 and 0.8 the answer is
            // "0.800000", the weakest demand.
            if (m_quantifiers.GetQuantifierAt(i)->GetTypeID() == kPImplication) {
                dSmallest = std::min(dSmallest, m_quantifiers.GetQuantifierAt(i)->GetRecord()->m_dParamP);
            }
        }
        strText = SmallestText(dSmallest);
        return true;
    }
    // The helper's result says whether it dealt with the name, bAnswer whether that succeeded. A
    // name it claims is answered here even with false and does not reach the task base.
    if (bool bAnswer = false; GetProcedureParam(*this, m_pProcedure, strText, strName, bAnswer)) {
        return bAnswer;
    }
    return COVTaskTop::GetParam(strText, strName);
}

bool COVTaskFT::GetArray(CExtObArray*& pArray, std::string_view strName) {
    // The base is asked first, so an array of its own called "Quantifier" would take precedence
    // over this list.
    if (COVTaskTop::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays("ZurExport.OVTaskFT.Array");
    arrays.AddArray("Quantifier", &m_quantifiers);
    return arrays.FindArray(strName, pArray);
}

bool COVTaskFT::InitFromDB() {
    if (!COVTaskTop::InitFromDB()) {
        return false;
    }
    // A task without its 4ft row still loads, with an empty quantifier list.
    if (m_pProcedure == nullptr) {
        return true;
    }
    const CSortDBChildArray<CDBFTQuantifierSettings>& records = m_pProcedure->GetQuantifiers();
    for (int i = 0; i < records.GetSize(); ++i) {
        // The wrapper's constructor is given the list, so the loop adds nothing to it. A failure
        // ends the load with the earlier wrappers in place.
        if (!InitModelObject(new COVFTQuantifierSettings(&m_quantifiers, records.GetAt(i)))) {
            return false;
        }
    }
    return true;
}

bool COVTaskFT::RefreshGenerationState() {
    if (!COVTaskTop::RefreshGenerationState()) {
        return false;
    }
    const CDBTask& task = *GetRecord();
    // The quantifiers are refreshed only when a generation has ended, whether solved, interrupted
    // or failed; in other states they keep the information they had.
    if (task.IsGenerationSolved() || task.IsGenerationInterrupted() || task.IsGenerationFailed()) {
        for (int i = 0; i < m_quantifiers.GetSize(); ++i) {
            m_quantifiers.GetQuantifierAt(i)->RefreshGenerationInfo();
        }
    }
    return true;
}

bool COVTaskFT::RenumberSettingsOrder() {
    // The result is kept in a variable so that the quantifiers are renumbered even when the
    // cedents fail. Joining the two calls with && would skip the second.
    const bool bCedents = COVTaskTop::RenumberSettingsOrder();
    return RenumberSettingsList(m_quantifiers) && bCedents;
}

long COVTaskFT::GetRequiredBase() const {
    // The leading :: is needed: inside the class the plain name finds this method, which takes no
    // argument, and hides the free function.
    return ::GetRequiredBase(m_quantifiers);
}

void COVTaskFT::MergeGenerationInfo(const COVTaskFT& other) {
    m_quantifiers.MergeGenerationInfo(other.m_quantifiers);
}

// With bTypeDefaults the type supplies the parameters and dParamP is ignored; without it only
// m_dParamP is set and the rest stays as constructed.
bool COVTaskFT::InsertDefaultQuantifier(long nType, bool bTypeDefaults, double dParamP) {
    auto* pQuantifier = new COVFTQuantifierSettings(
        &m_quantifiers, GetRecord(), FindDBFTQuantifierTypeInMainMetabase(nType), FindDBCompareType(kCompareAtLeast),
        FindDBFTQuantifierValueType(kAbsoluteNumber), 0, 0);
    if (bTypeDefaults) {
        pQuantifier->SetDefaultParameters();
    } else {
        pQuantifier->GetRecord()->m_dParamP = dParamP;
    }
    return InsertOrDrop(pQuantifier);
}

// The base copies the record and its row without knowing the concrete class; the function passed
// in decides which class wraps the copy.
COVTask* COVTaskFT::CloneAs(COVTask* (*make)(CDBTask*)) {
    return CloneTaskWithProcedure(*GetRecord(), m_pProcedure, make);
}

// ---- 4ft

COVTask4ft::COVTask4ft(const std::string& strName, COVTaskGroup* pTaskGroup, COVDataTable* pDataTable)
    : COVTaskFT(strName, FindDBTaskSubType(1), pTaskGroup, pDataTable) {}

COVTask4ft::COVTask4ft(CDBTask* pRecord) : COVTaskFT(pRecord) {}

bool COVTask4ft::Insert() {
    // Spans the whole insert, so that a task made inside another creation leaves the marking as
    // valid to the outermost one.
    const CTaskCreationScope creation;
    const CAutoOnOff quiet(&g_bActivityLogSuppressed);
    // The order of the chain matters: marking the task valid comes last, so a task that lacks one
    // of its defaults is not marked here.
    return COVTaskFT::Insert() &&
           InsertDefaultCedents(
               *this, [](const CDBCedentType*) { return std::string("Default Partial Cedent"); }, true) &&
           InsertDefaultQuantifier(kBASE, true, 0.0) && InsertDefaultQuantifier(kPImplication, true, 0.0) &&
           MarkValidWhenOutermost(*GetRecord());
}

COVTask* COVTask4ft::Clone() {
    return CloneAs(&MakeFromRecord<COVTask4ft>);
}

// Not the opposite of IsPrimeCheckEnabled: with m_bProlong100A set and m_bProlong100S clear both
// answer false, as they do without a 4ft row. Callers must not derive one from the other.
bool COVTask4ft::IsPrimeCheckDisabled() const {
    const CDBTaskFT* pProcedure = GetProcedureRecord();
    return COVTaskFT::IsPrimeCheckDisabled() && pProcedure != nullptr && pProcedure->m_bProlong100A &&
           pProcedure->m_bProlong100S;
}

void COVTask4ft::DisablePrimeCheck() {
    COVTaskFT::DisablePrimeCheck();
    // Without a 4ft row only the base's part changes, and IsPrimeCheckDisabled goes on answering
    // false.
    if (CDBTaskFT* pProcedure = GetProcedureRecord()) {
        pProcedure->m_bProlong100A = pProcedure->m_bProlong100S = true;
    }
}

bool COVTask4ft::IsPrimeCheckEnabled() const {
    const CDBTaskFT* pProcedure = GetProcedureRecord();
    return COVTaskFT::IsPrimeCheckEnabled() && pProcedure != nullptr && !pProcedure->m_bProlong100A &&
           !pProcedure->m_bProlong100S;
}

void COVTask4ft::EnablePrimeCheck() {
    COVTaskFT::EnablePrimeCheck();
    if (CDBTaskFT* pProcedure = GetProcedureRecord()) {
        pProcedure->m_bProlong100A = pProcedure->m_bProlong100S = false;
    }
}

void COVTask4ft::SetMissingsType(CDBMissingsType* pMissingsType) {
    CDBTaskFT* pProcedure = GetProcedureRecord();
    // Choosing the row already set is no change and reports none. Null is accepted and is reported
    // as an empty text.
    if (pProcedure == nullptr || pProcedure->m_pMissingsType == pMissingsType) {
        return;
    }
    pProcedure->m_pMissingsType = pMissingsType;
    AddChangeParam("MissingsType", pMissingsType != nullptr ? pMissingsType->m_strShortName : std::string());
}

// ---- Tvx

COVTaskTvx::COVTaskTvx(CDBTask* pRecord) : COVTaskFT(pRecord) {}

COVTaskTvx::COVTaskTvx(const std::string& strName, COVTaskGroup* pTaskGroup, COVDataTable* pDataTable)
    : COVTaskFT(strName, FindDBTaskSubType(3), pTaskGroup, pDataTable) {}

bool COVTaskTvx::Insert() {
    const CTaskCreationScope creation;
    const CAutoOnOff quiet(&g_bActivityLogSuppressed);
    if (!COVTaskFT::Insert() || !InsertDefaultCedents(
                                    *this, [](const CDBCedentType* pType) { return pType->m_strName; }, false)) {
        return false;
    }
    // Unlike the 4ft task's, the succedent's minimal length is raised only in memory.
    const CSortOVSettingsOrderArray& succedents = GetCedentSettingsArray(FindDBCedentType(kSuccedent));
    if (succedents.GetSize() > 0) {
        static_cast<COVFTCedentSettings*>(succedents.GetAt(0))->GetRecord()->m_nMinLen = 1;
    }
    // This is the only default quantifier, with p at 0. GetParam on a fresh task therefore gives
    // "-1" for "QuantifierSupport" and "0.000000" for "QuantifierConfidence".
    return InsertDefaultQuantifier(kPImplication, false, 0.0) && MarkValidWhenOutermost(*GetRecord());
}

COVTask* COVTaskTvx::Clone() {
    return CloneAs(&MakeFromRecord<COVTaskTvx>);
}

bool COVTaskTvx::InitFromDB() {
    if (!COVTaskFT::InitFromDB()) {
        return false;
    }
    // Must follow the base's load, which fills the list of partial cedents; before it there would
    // be nothing to change.
    const CSortOVSettingsOrderArray& conditions = GetCedentSettingsArray(FindDBCedentType(kCondition));
    if (conditions.GetSize() > 0) {
        // Replaces the loaded value in memory on every load: a stored minimum of 2 reads as 0
        // afterwards. Further partial cedents of the condition keep theirs.
        static_cast<COVFTCedentSettings*>(conditions.GetAt(0))->GetRecord()->m_nMinLen = 0;
    }
    return true;
}
