#pragma once

// A background 4ft rule: one rule spelled out from a mutual dependency, pairing a slice of the row attribute's
// categories (the antecedent's literal) with a slice of the column attribute's (the succedent's). Hypotheses are
// checked against the rules of a dependency.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"
#include "model/background/OVBKCedent.h"

class CDBBKFTAARule;
class COVMutualDep;

class COVBKFTAARule : public CDBWrap {
public:
    // The cedent roles of a rule by their cedent type.
    enum ERole { Antecedent = 2, Succedent = 3, Condition = 4 };

    // A new rule of the dependency; Insert stores it with its cedents and literals.
    explicit COVBKFTAARule(COVMutualDep* pMutualDep);
    // Of a loaded record; InitFromDB finds its dependency.
    explicit COVBKFTAARule(CDBBKFTAARule* pRecord);

    // The rule's row, then an antecedent, a succedent and a condition, then the antecedent's literal on the
    // dependency's row attribute and the succedent's on its column attribute. False at the first that cannot be
    // stored, which is dropped; what was stored before stays.
    bool Insert() override;
    // Its cedents, then its own row.
    bool Delete() override;
    // Into (out of) the root's rules and the dependency's.
    void Attach() override;
    void Detach() override;
    // In its dependency's rules.
    bool IsValid() const override;
    // False when the root holds no dependency of the record's; else Attach and one cedent per cedent record.
    bool InitFromDB() override;

    CDBBKFTAARule* GetRecord() const;
    COVMutualDep* GetMutualDep() const { return m_pMutualDep; }
    const CSortOVBKCedentOrderArray& GetCedents() const { return m_cedents; }
    // The antecedents (2), succedents (3) or conditions (any other type).
    const CSortOVBKCedentOrderArray& GetRoleCedents(long nCedentTypeID) const;

    // Called by the cedents' Attach and Detach: the list of all and that of the cedent's role.
    void AddCedent(COVBKCedent* pCedent);
    void RemoveCedent(const COVBKCedent* pCedent);

    // The role's one literal when the role has one cedent with one literal; else null.
    COVBKFTAALiteral* GetSingleLiteral(long nCedentTypeID) const;
    // The first literal on the attribute among the role's cedents, or null.
    COVBKFTAALiteral* FindLiteral(const COVAttribute* pAttribute, long nCedentTypeID) const;
    // Those of the dependency.
    bool IsConditionedBy(const SCategoryLiteral& literal, const CategoryRelationSwitches& switches) const;
    bool IsNotInfluencedBy(const SCategoryLiteral& literal, const CategoryRelationSwitches& switches) const;

private:
    CSortOVBKCedentOrderArray& RoleCedents(long nCedentTypeID);

    COVMutualDep* m_pMutualDep;
    // Not owning; the role lists own the cedents.
    CSortOVBKCedentOrderArray m_cedents;
    CSortOVBKCedentOrderArray m_antecedents;
    CSortOVBKCedentOrderArray m_succedents;
    CSortOVBKCedentOrderArray m_conditions;
};

// By identifier; the root's array owns the rules, a dependency's does not.
using CSortOVBKFTAARuleArray = CTypedObArray<COVBKFTAARule, CSortDBWrapArray>;
