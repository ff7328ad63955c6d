#pragma once

// A cedent of a hypothesis rebuilt in memory, apart from the stored result rows, so that a column derived from
// the hypothesis can test row by row whether a data row satisfies it: a bag of partial cedents, each a Boolean
// combination of literals, each literal an attribute with some of its categories. Every level builds its card
// on demand and holds it until something below it changes; nothing here reaches the metabase.

#include "base/ExtObArray.h"
#include "base/TypedObArray.h"
#include "model/OVCategory.h"
#include "model/OVObject.h"

class CKartaVlastnosti;
class COVAttribute;
class COVDataTable;
class COVFTCedentBagManual;
class COVFTCedentPart;
class COVFTCedentPartManual;
class CSortOVFTCedentPartArray;

class COVFTLiteralManual : public COVObject {
public:
    COVFTLiteralManual(COVFTCedentPartManual* pOwner, COVAttribute* pAttribute)
        : m_pOwner(pOwner), m_pAttribute(pAttribute) {
        m_categories.SetOwning(false);
    }

    // Into (out of) its partial cedent, whose cards it drops.
    bool Insert() override;
    bool Delete() override;
    void Attach() override;
    void Detach() override;
    int GetDBObjectType() const override { return 10002; }

    COVAttribute* GetAttribute() const { return m_pAttribute; }
    bool IsNegated() const { return m_bNegated; }
    void SetNegated(bool bNegated) { m_bNegated = bNegated; }
    const CSortOVCategoryOrderArray& GetCategories() const { return m_categories; }
    // At its place by Order, unless a category of that Order is there; the partial cedent's cards are dropped.
    void AddCategory(COVCategory* pCategory);
    // The rows whose value lies in one of the categories (outside all of them when negated); every row of the
    // table without categories, or when a category has no card. A new card: the caller releases it.
    CKartaVlastnosti* GetCard() const;

private:
    COVFTCedentPartManual* m_pOwner;
    COVAttribute* m_pAttribute;
    bool m_bNegated = false;
    CSortOVCategoryOrderArray m_categories;
};

// Manual literals by the names of their attributes without regard to case; one literal per name.
class CSortOVFTLiteralManualOrderArray : public CTypedObArray<COVFTLiteralManual, CSortObArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
};

class COVFTCedentPartManual : public COVObject {
public:
    explicit COVFTCedentPartManual(COVFTCedentBagManual* pOwner);
    ~COVFTCedentPartManual() override;

    // Into (out of) its bag, whose card it drops.
    bool Insert() override;
    bool Delete() override;
    void Attach() override;
    void Detach() override;
    int GetDBObjectType() const override { return 10001; }

    COVFTCedentBagManual* GetOwner() const { return m_pOwner; }
    bool IsDisjunction() const { return m_bDisjunction; }
    const CSortOVFTLiteralManualOrderArray& GetLiterals() const { return m_literals; }
    // At its place by attribute name; a literal of a name already there is not added. Either way the cards
    // are dropped.
    void AddLiteral(COVFTLiteralManual* pLiteral);
    // Out of the list, not destroyed; the cards are dropped.
    void RemoveLiteral(COVFTLiteralManual* pLiteral);
    // Its card and the bag's are dropped.
    void ReleaseCards();
    // Its literals become those of the hypothesis's partial cedent, with its Boolean operation.
    void SetFromCedentPart(const COVFTCedentPart& part);
    // The AND (OR for a disjunction) of its literals' cards, every row of the table without literals; held by
    // the partial cedent until a change drops it.
    CKartaVlastnosti* GetCard();

private:
    void DropCard();
    void DeleteLiterals();

    COVFTCedentBagManual* m_pOwner;
    CKartaVlastnosti* m_pCard = nullptr;
    // The literals are joined by OR, not AND.
    bool m_bDisjunction = false;
    CSortOVFTLiteralManualOrderArray m_literals;
};

// Manual partial cedents in the order in which they were made; the array owns them.
class COVFTCedentPartManualArray : public CTypedObArray<COVFTCedentPartManual, CExtObArray> {};

class COVFTCedentBagManual : public COVObject {
public:
    COVFTCedentBagManual() = default;
    ~COVFTCedentBagManual() override;
    COVFTCedentBagManual(const COVFTCedentBagManual&) = delete;
    COVFTCedentBagManual& operator=(const COVFTCedentBagManual&) = delete;

    bool Insert() override { return true; }
    bool CanDelete(bool) override { return true; }
    bool IsValid() const override { return false; }
    bool GetParam(std::string&, std::string_view) override { return false; }
    bool GetArray(CExtObArray*&, std::string_view) override { return false; }
    int GetDBObjectType() const override { return 10000; }

    // One manual partial cedent per partial cedent of the list, in its order, over the rows of the table.
    void SetParts(COVDataTable* pDataTable, const CSortOVFTCedentPartArray& parts);
    void AddPart(COVFTCedentPartManual* pPart);
    void RemovePart(COVFTCedentPartManual* pPart);
    COVDataTable* GetDataTable() const { return m_pDataTable; }
    const COVFTCedentPartManualArray& GetParts() const { return m_parts; }
    // The AND of the partial cedents' cards, every row of the table without them; held by the bag until a
    // change below drops it. Null when the table has no rows to build it for.
    CKartaVlastnosti* GetCard();
    void ReleaseCards();
    // Every row is in a bag without a table or partial cedents; otherwise a row is in it when its card holds it.
    bool Contains(int nRow);

private:
    COVDataTable* m_pDataTable = nullptr;
    CKartaVlastnosti* m_pCard = nullptr;
    COVFTCedentPartManualArray m_parts;
};
