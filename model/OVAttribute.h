#pragma once

// An attribute: the categorised view of one data column. It names the column, divides the column's values into
// its categories (kept in their order) and may hold one X-category of values that count as missing. The only
// kind the program builds is the attribute over a data column.

#include "model/DBWrap.h"
#include "model/OVAttributeGroup.h"
#include "model/OVCategory.h"

#include <cstdint>
#include <string>

class CDBAttribute;
class CDBDataColumn;
class CDBValueSubType;
class COVDataColumn;
class COVDataTable;
class COVUser;

class COVAttribute : public CDBWrapName {
public:
    explicit COVAttribute(CDBAttribute* pRecord);
    // The categories, the X-category and the memberships go with the attribute; their records stay with their
    // table arrays.
    ~COVAttribute() override;

    // The record, then the X-category; a failed X-category is deleted again and forgotten.
    bool Insert() override;
    // The memberships and categories (last first), then the X-category, then the record.
    bool Delete() override;
    bool IsValid() const override;
    // Into (out of) the root's attributes and the own group.
    void Attach() override;
    void Detach() override;
    // Registers the attribute, builds its categories and then its memberships. A category of a kind the model
    // does not know fails the whole attribute.
    bool InitFromDB() override;

    virtual COVDataColumn* GetDataColumn() const { return nullptr; }

    CDBAttribute* GetRecord() const;
    COVDataTable* GetDataTable() const;
    COVUser* GetUser() const { return m_pUser; }
    COVAttributeGroup* GetGroup() const { return m_pGroup; }
    // The value subtype row of the data column, null without a column.
    CDBValueSubType* GetValueSubType() const;
    // Every category has numeric values and the value subtype is cardinal.
    bool HasNumericCategories() const;
    // Whether a run of neighbouring categories may be written as a range: three or more categories that read
    // as a scale.
    bool CanShowCategoryRanges() const;

    const CSortOVCategoryOrderArray& GetCategories() const { return m_categories; }
    CSortOVCategoryOrderArray& GetCategories() { return m_categories; }
    COVCategory* GetXCategory() const { return m_pXCategory; }
    // The categories in order, then the X-category when there is one; the array does not own them.
    void GetCategoriesWithMissing(COVCategoryArray& categories) const;
    const CSortOVAttributeInGroupArray& GetMemberships() const { return m_memberships; }

    // Called by a category's Attach and Detach; an X-category is never listed.
    void AddCategory(COVCategory* pCategory);
    void RemoveCategory(COVCategory* pCategory);
    void AddAttributeInGroup(COVAttributeInGroup* pMembership);
    void RemoveAttributeInGroup(COVAttributeInGroup* pMembership);

    // Makes the category the X-category; with bStore the previous one is deleted and the new one inserted,
    // without it the new one is updated.
    bool SetXCategory(COVCategory* pCategory, bool bStore);

    bool IsPrepared() const { return m_bPrepared; }
    void SetPrepared(bool bPrepared) { m_bPrepared = bPrepared; }
    // Raises the change stamp, so that the cached overlap answer is computed again.
    void MarkChanged();

    // Whether two categories (or a category and the X-category) overlap; the first overlap is logged and shown
    // unless quiet. The answer is kept until the change stamp moves.
    bool AreCategoriesOverlapping();
    // After a new category was added: every other category gives up what the new one holds; one left empty is
    // deleted when it may be, else kept with a message. Then the order is renumbered.
    bool MakeCategoriesDisjoint(COVCategory* pNewCategory);
    // The category's index in order scaled to 0..1; with a single category 0, where the plain division would
    // divide by zero.
    double GetRelativeCategoryPosition(int nIndex) const;

    // Every attribute record of the metabase that is valid; false at the first that refuses.
    static bool LoadAll();

protected:
    COVUser* m_pUser;
    COVAttributeGroup* m_pGroup;

private:
    bool LoadCategories();

    CSortOVCategoryOrderArray m_categories;
    bool m_bPrepared = false;
    COVCategory* m_pXCategory = nullptr;
    bool m_bOverlapResult = false;
    std::int32_t m_nOverlapStamp = -1;
    CSortOVAttributeInGroupArray m_memberships;
};

class COVAttributeColumn : public COVAttribute {
public:
    // For loading: the data column is the loaded column that wraps the record's column.
    explicit COVAttributeColumn(CDBAttribute* pRecord);
    // A new attribute of the logged-in user over the column, in the group, with the data character its value
    // subtype suggests. Not stored.
    COVAttributeColumn(COVDataColumn* pColumn, const std::string& strName, COVAttributeGroup* pGroup);

    COVDataColumn* GetDataColumn() const override { return m_pDataColumn; }

private:
    COVDataColumn* m_pDataColumn;
};
