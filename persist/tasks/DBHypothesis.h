#pragma once

// A hypothesis that a task produced, of any procedure: one row of "tiHypothesis" with its task, its validity,
// the four frequencies of its four-fold table, a weight and a use count. What is particular to a procedure hangs
// on the header: a 4ft hypothesis is its literals, grouped into cedents by role (persist/tasks/DBFTLiteral.h);
// the other procedures add one detail row, which sets its link here. The pooler programs write these rows; this
// program loads them and offers the parts by role. "tiHypothesisExt" holds JSON texts of a task's hypotheses.

#include "persist/DBObjectOrder.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

class CDBFTCedent;
class CDBFTLiteral;
class CDBHypothesisAF;
class CDBHypothesisCF;
class CDBHypothesisDC;
class CDBHypothesisDF;
class CDBHypothesisDK;
class CDBHypothesisET;
class CDBHypothesisKL;
class CDBHypothesisMC;
class CDBTask;

// The role of a part of a hypothesis, from its cedent type and action state: the variable parts of an action
// rule are split into their states before and after the action.
enum class HypothesisRole {
    Antecedent,
    Succedent,
    Condition,
    FirstSet,
    SecondSet,
    AntecedentVarBefore,
    AntecedentVarAfter,
    SuccedentVarBefore,
    SuccedentVarAfter,
    kCount
};

// Cedent types 3 to 8 have roles of their own, every other type is the antecedent; a missing action state
// counts as "NotSet", and only "After" (3) makes a variable part the one after the action.
HypothesisRole HypothesisRoleOf(const CDBCedentType* pCedentType, const CDBActionStateType* pActionState);

class CDBHypothesis : public CDBRecordOf<CDBHypothesis, CDBObjectOrder> {
public:
    static constexpr const char* kTableName = "tiHypothesis";
    static constexpr const char* kIDColumn = "HypothesisID";
    static constexpr int kObjectType = 500;
    static constexpr int kDataGroup = 3;
    static std::span<const DBColumnDef> Columns();

    // Refused while a stored row uses the hypothesis (the count is reread), except in memory-only mode.
    bool CanDelete(bool bShowMessage) override;
    bool IsValid() const override { return m_bDBObjectValid; }
    // Writes DBObjectValid and, when that succeeded, keeps the same value in memory.
    bool SetValid(int nValid) override;
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }

    // The detail row of a procedure sets its link when it attaches and clears it when it detaches, only while the
    // link still names that row: m_pHypothesis->SetDetail(&CDBHypothesis::m_pHypothesisKL, this).
    template <class Detail> void SetDetail(Detail* CDBHypothesis::*pLink, Detail* pDetail) { this->*pLink = pDetail; }
    template <class Detail> void ClearDetail(Detail* CDBHypothesis::*pLink, const Detail* pDetail) {
        if (this->*pLink == pDetail) {
            this->*pLink = nullptr;
        }
    }
    // Whether a procedure's detail row hangs on the header: false for a 4ft hypothesis.
    bool HasDetail() const;

    // The parts of the role that the cedent type and action state give, and all parts; the lists refer to parts
    // that their tables own, in ID order.
    CSortDBChildArray<CDBFTLiteral>& GetLiteralArray(const CDBCedentType* pCedentType,
                                                     const CDBActionStateType* pActionState);
    CSortDBChildArray<CDBFTCedent>& GetCedentArray(const CDBCedentType* pCedentType,
                                                   const CDBActionStateType* pActionState);
    const CSortDBChildArray<CDBFTLiteral>& GetLiteralArray(HypothesisRole role) const;
    const CSortDBChildArray<CDBFTCedent>& GetCedentArray(HypothesisRole role) const;
    const CSortDBChildArray<CDBFTLiteral>& GetLiterals() const { return m_literals; }
    const CSortDBChildArray<CDBFTCedent>& GetCedents() const { return m_cedents; }
    // Adds the part to the list of its role and to the list of all parts; the removers take it from both.
    void AddLiteral(CDBFTLiteral* pLiteral, const CDBCedentType* pCedentType, const CDBActionStateType* pActionState);
    void RemoveLiteral(const CDBFTLiteral* pLiteral, const CDBCedentType* pCedentType,
                       const CDBActionStateType* pActionState);
    void AddCedent(CDBFTCedent* pCedent, const CDBCedentType* pCedentType, const CDBActionStateType* pActionState);
    void RemoveCedent(const CDBFTCedent* pCedent, const CDBCedentType* pCedentType,
                      const CDBActionStateType* pActionState);

    // Moves this 4ft hypothesis with its parts from the source task into the target task, whose settings mirror
    // the source's: under a new ID, as the target's last hypothesis, its stored rows replaced by rows under new
    // IDs. A hypothesis with a procedure's detail is refused and left as it was. False at the first failure; what
    // moved before it stays moved.
    bool MoveToTask(CDBTask* pTarget, CDBTask* pSource);

    CDBTask* m_pTask = nullptr;
    bool m_bDBObjectValid = false;
    std::int32_t m_nFreqA = 0;
    std::int32_t m_nFreqB = 0;
    std::int32_t m_nFreqC = 0;
    std::int32_t m_nFreqD = 0;
    double m_dWeight = 0.0;
    long m_nSavedCountUsed = 0;

    CDBHypothesisKL* m_pHypothesisKL = nullptr;
    CDBHypothesisCF* m_pHypothesisCF = nullptr;
    CDBHypothesisDK* m_pHypothesisDK = nullptr;
    CDBHypothesisDC* m_pHypothesisDC = nullptr;
    CDBHypothesisDF* m_pHypothesisDF = nullptr;
    CDBHypothesisAF* m_pHypothesisAF = nullptr;
    CDBHypothesisET* m_pHypothesisET = nullptr;
    CDBHypothesisMC* m_pHypothesisMC = nullptr;

private:
    static constexpr std::size_t kRoleCount = static_cast<std::size_t>(HypothesisRole::kCount);

    CSortDBChildArray<CDBFTLiteral> m_literals;
    CSortDBChildArray<CDBFTCedent> m_cedents;
    std::array<CSortDBChildArray<CDBFTLiteral>, kRoleCount> m_roleLiterals;
    std::array<CSortDBChildArray<CDBFTCedent>, kRoleCount> m_roleCedents;
};

class CDBHypothesisExt : public CDBRecordOf<CDBHypothesisExt, CDBObject> {
public:
    static constexpr const char* kTableName = "tiHypothesisExt";
    static constexpr const char* kIDColumn = "HypothesisExtID";
    static constexpr int kObjectType = 506;
    static constexpr int kDataGroup = 3;
    static std::span<const DBColumnDef> Columns();

    // Belongs to no task, not even when asked about none.
    bool BelongsToTask(const CDBObject*, bool) const override { return false; }

    CDBTask* m_pTask = nullptr;
    std::string m_strJSONTxt;
};

using CSortDBHypothesisArray = CSortDBRecordArray<CDBHypothesis>;
using CSortDBHypothesisExtArray = CSortDBRecordArray<CDBHypothesisExt>;
