#pragma once

// A mutual dependency in the model: background knowledge that a row attribute (or one of its categories)
// influences a column attribute. It owns its mutual-influence cedents, which say which literals a condition may
// hold ("ConditionedBy") or which do not disturb the influence ("NotInfluencedBy"), and it spells itself out as
// background 4ft rules, against which the hypotheses of a 4ft task are checked.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVRootMember.h"
#include "model/SortDBWrapArray.h"
#include "model/background/OVBKCedent.h"
#include "model/background/OVBKFTAARule.h"

#include <string>

class CDBMutualDep;
class COVAttribute;
class COVCategory;
class COVDataTable;
class COVUser;

class COVMutualDep : public COVRootMember<CDBWrapName> {
public:
    // The cedent types of the mutual-influence cedents.
    enum ECedentType { ConditionedBy = 15, NotInfluencedBy = 16 };

    // A new dependency of the current user; the caller inserts it.
    COVMutualDep(COVAttribute* pRowAttribute, COVAttribute* pColAttribute, COVCategory* pCategory,
                 const std::string& strName);
    // Of a loaded record: the attributes, the category and the user are the root's objects that wrap the
    // record's.
    explicit COVMutualDep(CDBMutualDep* pRecord);

    // Its rules, then its mutual-influence cedents, then its own row.
    bool Delete() override;
    // Into (out of) the root's dependencies and the lists of the row attribute, the column attribute and the
    // category.
    void Attach() override;
    void Detach() override;
    // Attach, then one mutual-influence cedent per cedent record.
    bool InitFromDB() override;

    CDBMutualDep* GetRecord() const;
    COVAttribute* GetRowAttribute() const { return m_pRowAttribute; }
    COVAttribute* GetColAttribute() const { return m_pColAttribute; }
    COVCategory* GetCategory() const { return m_pCategory; }
    COVUser* GetUser() const { return m_pUser; }
    // The data table of the row attribute.
    COVDataTable* GetDataTable() const;
    const CSortOVBKCedentOrderArray& GetCedents() const { return m_cedents; }
    // The cedents of every type but "NotInfluencedBy".
    const CSortOVBKCedentOrderArray& GetConditionedBy() const { return m_conditionedBy; }
    const CSortOVBKCedentOrderArray& GetNotInfluencedBy() const { return m_notInfluencedBy; }
    const CSortOVBKFTAARuleArray& GetRules() const { return m_rules; }

    // Called by the cedents' and rules' Attach and Detach.
    void AddCedent(COVBKCedent* pCedent);
    void RemoveCedent(const COVBKCedent* pCedent);
    void AddRule(COVBKFTAARule* pRule);
    void RemoveRule(const COVBKFTAARule* pRule);

    // Which slices of the column attribute's categories the rules pair with the row attribute's, in turn: the
    // first diagonal goes with them (a positive influence), the second against them (a negative one).
    enum EDiagonal { FirstDiagonal, SecondDiagonal };
    // One rule per category of the smaller attribute, each pairing the next slice of the row attribute's
    // categories with a slice of the column attribute's along the diagonal; a rule that cannot be stored is
    // skipped.
    bool GenerateBKFTAARules(EDiagonal diagonal = FirstDiagonal);
    // Some literal of a cedent of the list admits the hypothesis's literal.
    bool IsConditionedBy(const SCategoryLiteral& literal, const CategoryRelationSwitches& switches) const;
    bool IsNotInfluencedBy(const SCategoryLiteral& literal, const CategoryRelationSwitches& switches) const;

protected:
    CSortObArray& RootArray() const override;

private:
    COVAttribute* m_pRowAttribute;
    COVAttribute* m_pColAttribute;
    COVCategory* m_pCategory;
    COVUser* m_pUser;
    CSortOVBKCedentOrderArray m_cedents;
    // Not owning.
    CSortOVBKCedentOrderArray m_conditionedBy;
    CSortOVBKCedentOrderArray m_notInfluencedBy;
    CSortOVBKFTAARuleArray m_rules;
};

// By identifier; owns the dependencies.
using CSortOVMutualDepArray = CTypedObArray<COVMutualDep, CSortDBWrapArray>;
