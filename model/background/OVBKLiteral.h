#pragma once

// The literals of background knowledge: an attribute with a set of its categories, under a cedent of a background
// rule or of a mutual dependency. A literal of a hypothesis is held against them by how its categories relate to
// theirs (equal, narrower, wider, overlapping, disjoint); a caller admits each relation by a switch.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVCategory.h"
#include "model/SortDBWrapArray.h"

#include <array>

class CDBBKFTAALiteral;
class CDBBKMILiteral;
class COVAttribute;
class COVBKCedent;
class COVBKMICedent;

// How the categories T of a hypothesis's literal relate to the categories S of a background literal.
enum ECategoryRelation {
    RelationEqual,       // as many categories, every one of T in S
    RelationNarrower,    // T not empty, no more categories than S, every one of T in S
    RelationWider,       // S smaller than T, every one of S in T, some of T not in S
    RelationOverlapping, // some of S in T, some of T not in S
    RelationDisjoint,    // none of T in S
    kCategoryRelationCount
};
// One flag per relation, in the order above; a flag that is not 0 admits its relation.
using CategoryRelationSwitches = std::array<int, kCategoryRelationCount>;

// What the tests read of a literal of a hypothesis.
struct SCategoryLiteral {
    const COVAttribute* pAttribute;
    bool bNegated;
    const CSortOVCategoryOrderArray& categories;
};

class COVBKLiteral : public CDBWrap {
public:
    COVBKLiteral(COVBKCedent* pCedent, CDBObject* pRecord, COVAttribute* pAttribute);

    // Into (out of) its cedent's literals.
    void Attach() override;
    void Detach() override;
    // In its cedent's literals.
    bool IsValid() const override;

    COVBKCedent* GetCedent() const { return m_pCedent; }
    COVAttribute* GetAttribute() const { return m_pAttribute; }
    const CSortOVCategoryOrderArray& GetCategories() const { return m_categories; }

    // A category of the literal's attribute that the literal holds.
    bool HasCategory(const COVCategory* pCategory) const;
    bool Relates(ECategoryRelation relation, const CSortOVCategoryOrderArray& categories) const;
    // Some admitted relation holds.
    bool Matches(const CSortOVCategoryOrderArray& categories, const CategoryRelationSwitches& switches) const;
    // On the literal's attribute, not negated, and the literal holds no categories or they match.
    bool Admits(const SCategoryLiteral& literal, const CategoryRelationSwitches& switches) const;

protected:
    COVBKCedent* m_pCedent;
    COVAttribute* m_pAttribute;
    // Not owning: the categories belong to their attribute.
    CSortOVCategoryOrderArray m_categories;
};

// The two kinds differ only in their records: Record holds the attribute and the coefficients (one per category).
template <class Record> class COVBKLiteralOf : public COVBKLiteral {
public:
    // The attribute is the root's attribute that wraps the record's.
    COVBKLiteralOf(COVBKCedent* pCedent, Record* pRecord);

    // Each category's coefficient row deleted and freed, first to last, then the literal's own row.
    bool Delete() override;
    // Attach, then the attribute's categories that the coefficients name.
    bool InitFromDB() override;
    // Takes the category and stores its coefficient row; a category held already is kept as it is. False, with
    // the category not taken, when the row cannot be stored.
    bool AddCategory(COVCategory* pCategory);

    Record* GetRecord() const { return static_cast<Record*>(GetDBObject()); }

protected:
    COVBKLiteralOf(COVBKCedent* pCedent, Record* pRecord, COVAttribute* pAttribute)
        : COVBKLiteral(pCedent, pRecord, pAttribute) {}
};

// A literal of a background rule. Its record lives in memory only: a delete frees it.
class COVBKFTAALiteral : public COVBKLiteralOf<CDBBKFTAALiteral> {
public:
    using COVBKLiteralOf::COVBKLiteralOf;
    // A new literal of the cedent on the attribute; the caller inserts it.
    COVBKFTAALiteral(COVBKCedent* pCedent, COVAttribute* pAttribute);

    void ReleaseDBObject() override;
};

// A literal of a mutual-influence cedent.
class COVBKMILiteral : public COVBKLiteralOf<CDBBKMILiteral> {
public:
    using COVBKLiteralOf::COVBKLiteralOf;
    // A new literal of the cedent on the attribute; the caller inserts it.
    COVBKMILiteral(COVBKMICedent* pCedent, COVAttribute* pAttribute);
};

// By the position of the literal's attribute among the root's attributes (sorted by name), then by identifier;
// owns its literals.
class CSortOVBKLiteralOrderArray : public CTypedObArray<COVBKLiteral, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};
