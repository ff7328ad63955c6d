#pragma once

// The parts of a 4ft (or Tvx) hypothesis: its literals ("tiLiteralI"), each made from a literal setting of the
// task, with its role in the rule and whether it is negated, and each literal's coefficient, the categories it
// stands for ("tiCoefficient"). The literals of one partial cedent in one role form a cedent of the hypothesis
// ("tiCedentI"), which this program builds in memory as the literals load and never stores: a cedent lives as
// long as it has literals.

#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>

class CDBCategory;
class CDBFTCedentSettings;
class CDBFTCoefficient;
class CDBFTLiteral;
class CDBFTLiteralSettings;
class CDBHypothesis;
class CDBTask;

class CDBFTCedent : public CDBRecordOf<CDBFTCedent, CDBObject> {
public:
    static constexpr const char* kTableName = "tiCedentI";
    static constexpr const char* kIDColumn = "CedentIID";
    static constexpr int kObjectType = 501;
    static constexpr int kDataGroup = 3;
    static std::span<const DBColumnDef> Columns();

    CDBFTCedent() = default;
    CDBFTCedent(long nID, CDBHypothesis* pHypothesis, CDBCedentType* pCedentType, CDBActionStateType* pActionState,
                CDBFTCedentSettings* pCedentSettings)
        : CDBRecordOf(nID), m_pHypothesis(pHypothesis), m_pCedentType(pCedentType), m_pActionState(pActionState),
          m_pCedentSettings(pCedentSettings) {}

    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;

    // The Boolean operator of the cedent's partial cedent, or null.
    CDBBoolOpType* GetBoolOpType() const;
    CDBTask* GetTask() const;

    // The cedent of the list for the partial cedent, else a new one of the header, attached and held by the
    // metabase's cedent table.
    static CDBFTCedent* FindOrCreate(CSortDBChildArray<CDBFTCedent>& list, CDBHypothesis* pHypothesis,
                                     CDBFTCedentSettings* pCedentSettings, CDBActionStateType* pActionState);
    // When the linked cedent has no literal left: it leaves its header and its table, is freed, and the link is
    // cleared.
    static void RemoveIfEmpty(CDBFTCedent*& pLink);
    // The cedent's part of a hypothesis's move: a new ID, the partial cedent at the same place in the target
    // task's list, then each valid literal moves. False when the partial cedent has no place there.
    bool MoveToTask(CDBTask* pTarget, CDBTask* pSource);

    CDBHypothesis* m_pHypothesis = nullptr;
    CDBCedentType* m_pCedentType = nullptr;
    CDBActionStateType* m_pActionState = nullptr;
    CDBFTCedentSettings* m_pCedentSettings = nullptr;
    CDBTask* m_pResultTask = nullptr;
    CSortDBChildArray<CDBFTLiteral> m_literals;

protected:
    // Cedents are never stored.
    bool ExecInsertSQL() override { return true; }
    bool ExecUpdateSQL() override { return true; }
    bool ExecDeleteSQL() override { return true; }
};

class CDBFTLiteral : public CDBRecordOf<CDBFTLiteral, CDBObject> {
public:
    static constexpr const char* kTableName = "tiLiteralI";
    static constexpr const char* kIDColumn = "LiteralIID";
    static constexpr int kObjectType = 502;
    static constexpr int kDataGroup = 3;
    static std::span<const DBColumnDef> Columns();

    // Takes the next ID of its table, then stores the row.
    bool DBInsert() override;
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override;
    // Joins its header's lists and the cedent of its partial cedent and role, made when there is none yet.
    void AttachToOwner() override;
    // Leaves them; the cedent goes with its last literal.
    void DetachFromOwner() override;

    CDBTask* GetTask() const;
    // The literal's part of a hypothesis's move: the literal setting at the place in its cedent's (already moved)
    // partial cedent that it had in the old one, new IDs for the literal and its coefficients. False when the
    // setting has no place there or a row cannot be stored.
    bool MoveToTask(CDBTask* pTarget, CDBTask* pSource, const CDBFTCedentSettings* pOldCedentSettings);

    CDBHypothesis* m_pHypothesis = nullptr;
    CDBCedentType* m_pCedentType = nullptr;
    CDBActionStateType* m_pActionState = nullptr;
    CDBFTLiteralSettings* m_pLiteralSettings = nullptr;
    std::int32_t m_nChildIndex = 0;
    bool m_bNegation = false;
    CDBTask* m_pResultTask = nullptr;

    CDBFTCedent* m_pCedent = nullptr;
    CSortDBChildArray<CDBFTCoefficient> m_coefficients;
};

class CDBFTCoefficient : public CDBRecordOf<CDBFTCoefficient, CDBObject> {
public:
    static constexpr const char* kTableName = "tiCoefficient";
    static constexpr const char* kIDColumn = "CoefficientID";
    static constexpr int kObjectType = 503;
    static constexpr int kDataGroup = 3;
    static std::span<const DBColumnDef> Columns();

    // Takes the next ID of its table, then stores the row.
    bool DBInsert() override;
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBTask* GetTask() const;
    void SetCategory(CDBCategory* pCategory) { m_pCategory = pCategory; }

    CDBFTLiteral* m_pLiteral = nullptr;
    CDBCategory* m_pCategory = nullptr;
    CDBTask* m_pResultTask = nullptr;
};

using CSortDBFTCedentArray = CSortDBRecordArray<CDBFTCedent>;
using CSortDBFTLiteralArray = CSortDBRecordArray<CDBFTLiteral>;
using CSortDBFTCoefficientArray = CSortDBRecordArray<CDBFTCoefficient>;
