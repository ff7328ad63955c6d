#pragma once

// Mutual dependencies spelled out as background rules (persist/data/DBMutualDep.h). A background association rule
// ("tbFTAtomicAssociationRule") has an antecedent, a succedent and a condition; each cedent holds literals, one
// attribute each, and each literal the coefficients ("tbFTAtomicAssociationCoefficient"), the categories of its
// attribute that it covers. Only rules and coefficients are stored: the cedents ("tiBKFTAACedent") and literals
// ("tbFTAALiteral") are made anew in memory on every load, from the rules, their dependencies and the
// coefficients. Mutual-influence cedents ("tiBKMICedent") with their literals ("tbBKMILiteral") and coefficients
// ("tbBKMICoefficient") have the same shape and are all stored.

#include "persist/DBObject.h"
#include "persist/codes/DBCedentType.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <span>
#include <string>
#include <vector>

class CDBAttribute;
class CDBBKFTAACedent;
class CDBBKFTAACoefficient;
class CDBBKFTAALiteral;
class CDBBKMILiteral;
class CDBBKMICoefficient;
class CDBCategory;
class CDBMutualDep;

// A record of a table that is never stored: its statements do nothing and succeed, so it is inserted and
// deleted like any record without touching the database. Each insert takes a fresh ID.
template <class Record> class CDBMemoryRecordOf : public CDBRecordOf<Record, CDBObject> {
public:
    using CDBRecordOf<Record, CDBObject>::CDBRecordOf;

    bool DBInsert() override {
        this->SetID(NewIDInItsTable(*this));
        return CDBRecordOf<Record, CDBObject>::DBInsert();
    }
    bool SkipDBDelete() const override { return true; }

protected:
    bool ExecInsertSQL() override { return true; }
    bool ExecUpdateSQL() override { return true; }
};

// A list of coefficients of one owner, by ID.
template <class Coefficient> class CSortDBCoefficientList : public CSortDBChildArray<Coefficient> {
public:
    // The first coefficient of the category in list order, or null.
    Coefficient* FindByCategory(const CDBCategory* pCategory) const {
        for (int i = 0; i < this->GetSize(); ++i) {
            if (this->GetAt(i)->m_pCategory == pCategory) {
                return this->GetAt(i);
            }
        }
        return nullptr;
    }
};

class CDBBKFTAARule : public CDBRecordOf<CDBBKFTAARule, CDBObject> {
public:
    static constexpr const char* kTableName = "tbFTAtomicAssociationRule";
    static constexpr const char* kIDColumn = "FTAtomicAssociationRuleID";
    static constexpr int kObjectType = 2000;
    static constexpr int kDataGroup = 4;
    static std::span<const DBColumnDef> Columns();

    CDBBKFTAARule() = default;
    CDBBKFTAARule(long nID, CDBMutualDep* pMutualDep);

    // Takes a fresh ID, then stores the row.
    bool DBInsert() override;
    // Its cedents with their literals and coefficients (and coefficients hung under no literal), then its own
    // row: all or nothing.
    bool DBDelete() override;
    void AttachToOwner() override;
    void DetachFromOwner() override;

    // The succedents for type 3, the conditions for type 4, the antecedents for any other type.
    CSortDBChildArray<CDBBKFTAACedent>& GetCedentList(long nCedentTypeID);

    CDBMutualDep* m_pMutualDep = nullptr;
    std::string m_strNotice;

    CSortDBCoefficientList<CDBBKFTAACoefficient> m_coefficients;
    CSortDBChildArray<CDBBKFTAALiteral> m_literals;
    CSortDBChildArray<CDBBKFTAACedent> m_cedents;
    CSortDBChildArray<CDBBKFTAACedent> m_antecedents;
    CSortDBChildArray<CDBBKFTAACedent> m_succedents;
    CSortDBChildArray<CDBBKFTAACedent> m_conditions;
};

using CSortDBBKFTAARuleArray = CSortDBRecordArray<CDBBKFTAARule>;

class CDBBKFTAACedent : public CDBMemoryRecordOf<CDBBKFTAACedent> {
public:
    static constexpr const char* kTableName = "tiBKFTAACedent";
    static constexpr const char* kIDColumn = "BKFTAACedentID";
    static constexpr int kObjectType = 2001;
    static constexpr int kDataGroup = 4;
    static std::span<const DBColumnDef> Columns();

    CDBBKFTAACedent() = default;
    CDBBKFTAACedent(long nID, CDBBKFTAARule* pRule, CDBCedentType* pCedentType);

    // Its literals with their coefficients, then itself.
    bool DBDelete() override;
    // Into (out of) the rule's list of all cedents and its list for the cedent type.
    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBBKFTAARule* m_pRule = nullptr;
    CDBCedentType* m_pCedentType = nullptr;

    CSortDBChildArray<CDBBKFTAALiteral> m_literals;
};

// The cedents are not read: the load makes three for each rule.
class CSortDBBKFTAACedentArray : public CSortDBRecordArray<CDBBKFTAACedent> {
public:
    bool DBLoadTable() override;
    // For each rule in ID order an antecedent, a succedent and a condition, in this order.
    bool BuildRuleCedents(const CSortDBBKFTAARuleArray& rules);
};

class CDBBKFTAALiteral : public CDBMemoryRecordOf<CDBBKFTAALiteral> {
public:
    static constexpr const char* kTableName = "tbFTAALiteral";
    static constexpr const char* kIDColumn = "BKFTAALiteralID";
    static constexpr int kObjectType = 2002;
    static constexpr int kDataGroup = 4;
    static std::span<const DBColumnDef> Columns();

    CDBBKFTAALiteral() = default;
    CDBBKFTAALiteral(long nID, CDBBKFTAARule* pRule, CDBCedentType* pCedentType, CDBAttribute* pAttribute);

    // Its coefficients, then itself.
    bool DBDelete() override;
    // Into the rule's literal list and under the rule's first cedent of its type, which is made when there is
    // none.
    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBBKFTAARule* m_pRule = nullptr;
    CDBCedentType* m_pCedentType = nullptr;
    CDBBKFTAACedent* m_pCedent = nullptr;
    CDBAttribute* m_pAttribute = nullptr;

    CSortDBCoefficientList<CDBBKFTAACoefficient> m_coefficients;
};

// The literals are not read: the load makes one in each antecedent and succedent, for the row and the column
// attribute of the rule's dependency.
class CSortDBBKFTAALiteralArray : public CSortDBRecordArray<CDBBKFTAALiteral> {
public:
    bool DBLoadTable() override;
    bool BuildCedentLiterals(const CSortDBBKFTAACedentArray& cedents);
};

class CDBBKFTAACoefficient : public CDBRecordOf<CDBBKFTAACoefficient, CDBObject> {
public:
    static constexpr const char* kTableName = "tbFTAtomicAssociationCoefficient";
    static constexpr const char* kIDColumn = "FTAtomicAssociationCoefficientID";
    static constexpr int kObjectType = 2003;
    static constexpr int kDataGroup = 4;
    static std::span<const DBColumnDef> Columns();

    CDBBKFTAACoefficient() = default;
    CDBBKFTAACoefficient(long nID, CDBBKFTAARule* pRule, CDBCedentType* pCedentType, CDBCategory* pCategory);

    // Into the rule's coefficient list and, with a category, under the rule's literal of its cedent type and of
    // the category's attribute, which is made when there is none.
    void AttachToOwner() override;
    void DetachFromOwner() override;
    std::vector<CDBObject*> CountedReferences() const;

    CDBBKFTAARule* m_pRule = nullptr;
    CDBCedentType* m_pCedentType = nullptr;
    CDBCategory* m_pCategory = nullptr;
    CDBBKFTAALiteral* m_pLiteral = nullptr;
};

using CSortDBBKFTAACoefficientArray = CSortDBRecordArray<CDBBKFTAACoefficient>;

class CDBBKMICedent : public CDBRecordOf<CDBBKMICedent, CDBObject> {
public:
    static constexpr const char* kTableName = "tiBKMICedent";
    static constexpr const char* kIDColumn = "BKMICedentID";
    static constexpr int kObjectType = 2300;
    static constexpr int kDataGroup = 4;
    static std::span<const DBColumnDef> Columns();

    // Its literals with their coefficients, then its own row.
    bool DBDelete() override;
    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBMutualDep* m_pMutualDep = nullptr;
    CDBCedentType* m_pCedentType = nullptr;

    CSortDBChildArray<CDBBKMILiteral> m_literals;
};

using CSortDBBKMICedentArray = CSortDBRecordArray<CDBBKMICedent>;

class CDBBKMILiteral : public CDBRecordOf<CDBBKMILiteral, CDBObject> {
public:
    static constexpr const char* kTableName = "tbBKMILiteral";
    static constexpr const char* kIDColumn = "BKMILiteralID";
    static constexpr int kObjectType = 2301;
    static constexpr int kDataGroup = 4;
    static std::span<const DBColumnDef> Columns();

    // Its coefficients, then its own row.
    bool DBDelete() override;
    void AttachToOwner() override;
    void DetachFromOwner() override;
    // The attribute, as each coefficient counts its category: no attribute is deleted under a literal.
    std::vector<CDBObject*> CountedReferences() const;

    CDBBKMICedent* m_pCedent = nullptr;
    CDBAttribute* m_pAttribute = nullptr;

    CSortDBCoefficientList<CDBBKMICoefficient> m_coefficients;
};

using CSortDBBKMILiteralArray = CSortDBRecordArray<CDBBKMILiteral>;

class CDBBKMICoefficient : public CDBRecordOf<CDBBKMICoefficient, CDBObject> {
public:
    static constexpr const char* kTableName = "tbBKMICoefficient";
    static constexpr const char* kIDColumn = "BKMICoefficientID";
    static constexpr int kObjectType = 2302;
    static constexpr int kDataGroup = 4;
    static std::span<const DBColumnDef> Columns();

    void AttachToOwner() override;
    void DetachFromOwner() override;
    std::vector<CDBObject*> CountedReferences() const;

    CDBBKMILiteral* m_pLiteral = nullptr;
    CDBCategory* m_pCategory = nullptr;
};

using CSortDBBKMICoefficientArray = CSortDBRecordArray<CDBBKMICoefficient>;
