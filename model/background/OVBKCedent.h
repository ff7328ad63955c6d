#pragma once

// The cedents of background knowledge: the antecedent, succedent and condition of a background rule, and the
// mutual-influence cedents of a mutual dependency ("ConditionedBy", "NotInfluencedBy"). A cedent owns its
// literals and registers with its owner, which files it by its cedent type.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"
#include "model/background/OVBKLiteral.h"

class CDBBKFTAACedent;
class CDBBKMICedent;
class CDBCedentType;
class COVBKFTAARule;
class COVMutualDep;

class COVBKCedent : public CDBWrap {
public:
    explicit COVBKCedent(CDBObject* pRecord) : CDBWrap(pRecord) {}

    // Its literals with their rows, then its own row.
    bool Delete() override;

    virtual const CDBCedentType* GetCedentType() const = 0;
    long GetCedentTypeID() const;

    // Called by the literals' Attach and Detach.
    void AddLiteral(COVBKLiteral* pLiteral);
    void RemoveLiteral(const COVBKLiteral* pLiteral);
    const CSortOVBKLiteralOrderArray& GetLiterals() const { return m_literals; }
    // The first literal on the attribute, or null.
    COVBKLiteral* FindLiteral(const COVAttribute* pAttribute) const;

protected:
    CSortOVBKLiteralOrderArray m_literals;
};

// A cedent under its owner (a rule or a mutual dependency), with literals of one kind.
template <class Owner, class Record, class Literal> class COVBKCedentOf : public COVBKCedent {
public:
    COVBKCedentOf(Owner* pOwner, Record* pRecord) : COVBKCedent(pRecord), m_pOwner(pOwner) {}

    // Into (out of) the owner's lists.
    void Attach() override;
    void Detach() override;
    // It has an owner.
    bool IsValid() const override { return m_pOwner != nullptr; }
    // Attach, then one literal per literal record of the cedent's record.
    bool InitFromDB() override;
    const CDBCedentType* GetCedentType() const override;

    Record* GetRecord() const { return static_cast<Record*>(GetDBObject()); }
    Owner* GetOwner() const { return m_pOwner; }

private:
    Owner* m_pOwner;
};

// An antecedent, succedent or condition of a background rule. Its record lives in memory only: a delete frees it.
class COVBKFTAACedent : public COVBKCedentOf<COVBKFTAARule, CDBBKFTAACedent, COVBKFTAALiteral> {
public:
    using COVBKCedentOf::COVBKCedentOf;
    // A new cedent of the rule with the cedent type; the caller inserts it.
    COVBKFTAACedent(COVBKFTAARule* pRule, long nCedentTypeID);

    void ReleaseDBObject() override;
};

// A "ConditionedBy" (15) or "NotInfluencedBy" (16) cedent of a mutual dependency.
class COVBKMICedent : public COVBKCedentOf<COVMutualDep, CDBBKMICedent, COVBKMILiteral> {
public:
    using COVBKCedentOf::COVBKCedentOf;
    // A new cedent of the dependency with the cedent type; the caller inserts it.
    COVBKMICedent(COVMutualDep* pMutualDep, long nCedentTypeID);
};

// By the order of the cedent type, then by identifier.
class CSortOVBKCedentOrderArray : public CTypedObArray<COVBKCedent, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};
