#pragma once

// What a hypothesis of the four-fold family is made of: cedents (antecedent, succedent, condition ...), each of
// parts, one per partial cedent of the task that contributed, each part a Boolean combination of literals, and a
// literal an attribute with a set of its categories, possibly negated. The stored literals ("tiLiteralI") with
// their categories ("tiCoefficient") and the parts the persistence layer builds from them load into these
// objects; they print as text, JSON and highlighted pieces, compare with one another and give the data rows they
// hold as cards.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVCategory.h"
#include "model/SortDBWrapArray.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/tasks/DBHypothesis.h"

#include <string>
#include <string_view>

class CDBFTCedent;
class CDBFTLiteral;
class CHypothesisHighlightArray;
class CKartaVlastnosti;
class COutputASCII;
class COVAttribute;
class COVFTCedent;
class COVFTCedentPart;
class COVFTCedentSettings;
class COVFTLiteralSettings;
class COVHypothesis;
class COVTaskTop;

class COVFTLiteral;

// Literals of a cedent or a part: by the Ord of the partial cedent settings, then of the literal settings, then
// by identifier.
class CSortOVFTLiteralOrderArray : public CTypedObArray<COVFTLiteral, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

// Literals by identifier (a task's collection of the literals of all its hypotheses); owns none.
class CSortOVFTLiteralArray : public CTypedObArray<COVFTLiteral, CSortDBWrapArray> {
public:
    CSortOVFTLiteralArray() { SetOwning(false); }
};

class COVFTLiteral : public CDBWrap {
public:
    // Of a loaded row: its cedent and the task's literal settings it was made from; no part until Attach.
    COVFTLiteral(COVFTCedent* pCedent, COVFTLiteralSettings* pSettings, CDBFTLiteral* pRecord);

    // Its stored categories, then its own row.
    bool Delete() override;
    // In its cedent's literals.
    bool IsValid() const override;
    // An empty name or "Name": the text; else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // "Coefficient": the categories.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The default's, and the literal settings.
    bool GetReferencedObjects(CExtObArray& objects) override;
    // Into its cedent's literals, and into the literals of the part of its hypothesis that its partial cedent
    // made; out of both.
    void Attach() override;
    void Detach() override;
    // Attach, then the attribute's categories that the stored category rows name; a category the attribute no
    // longer has is left out.
    bool InitFromDB() override;

    CDBFTLiteral* GetRecord() const;
    COVFTLiteralSettings* GetSettings() const { return m_pSettings; }
    COVAttribute* GetAttribute() const;
    COVFTCedentPart* GetPart() const { return m_pPart; }
    const CSortOVCategoryOrderArray& GetCategories() const { return m_categories; }
    bool IsNegated() const;

    // "¬" when negated, the attribute's literal name when it shows its name, the categories in brackets unless
    // the settings hide them.
    std::string GetText() const;
    // {"Attribute":..,"Negation":0|1,"Categories":[..]}, the name escaped as JSON.
    std::string GetJSONText() const;
    void AppendHighlights(CHypothesisHighlightArray& highlights, const void* pObject, bool bShowName,
                          bool bHideCategories) const;
    // By the attribute's ShowName and the settings' HideCoefficient.
    void AppendDefaultHighlights(CHypothesisHighlightArray& highlights, const void* pObject) const;
    // The literal name of the attribute for the record's child index.
    std::string GetLiteralName() const;

    bool IsSameAs(const COVFTLiteral& other) const;
    bool IsNarrowerThan(const COVFTLiteral& other) const;
    // The row lies in one of the categories' cards, the other way round when negated; false when the cards
    // cannot be made.
    bool Satisfies(int nRow) const;
    // The union of the categories' cards, negated when the literal is; null without categories or cards. The
    // caller releases it.
    CKartaVlastnosti* CreateKarta() const;
    // The position of the first category in the attribute's categories; -1 without one.
    int GetCategoryIndex() const;

private:
    void FillCategorySet(COVCategoryArray& categories) const;

    COVFTCedent* m_pCedent;
    COVFTCedentPart* m_pPart = nullptr;
    COVFTLiteralSettings* m_pSettings;
    CSortOVCategoryOrderArray m_categories;
};

// One partial cedent's share of a cedent of a hypothesis.
class COVFTCedentPart : public CDBWrap {
public:
    COVFTCedentPart(COVHypothesis* pHypothesis, COVFTCedentSettings* pSettings, CDBFTCedent* pRecord);

    // In the part list that its hypothesis keeps for its cedent type and action state.
    bool IsValid() const override;
    // An empty name or "Name": the text; else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // "LiteralI": the literals.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    void Attach() override;
    void Detach() override;

    CDBFTCedent* GetRecord() const;
    COVHypothesis* GetHypothesis() const { return m_pHypothesis; }
    // The task of its hypothesis.
    COVTaskTop* GetTask() const;
    COVFTCedentSettings* GetSettings() const { return m_pSettings; }
    CSortOVFTLiteralOrderArray& GetLiterals() { return m_literals; }
    const CSortOVFTLiteralOrderArray& GetLiterals() const { return m_literals; }
    // The first literal in list order whose literal settings are on the attribute; null for none.
    COVFTLiteral* FindFTLiteralByAttribute(const COVAttribute* pAttribute) const;
    // The Boolean operation of its partial cedent: 2 is a disjunction.
    bool IsDisjunction() const;
    CDBBoolOpType* GetBoolOpType() const;

    // The literals' texts joined by " | " (disjunction) or " & ".
    std::string GetText() const;
    // {"BoolOpType":"Conjunction"|"Disjunction","Literals":[..]}.
    std::string GetJSONText() const;
    void AppendHighlights(CHypothesisHighlightArray& highlights, const void* pObject) const;
    // Same number of literals, same Boolean operation, each literal has its like in the other.
    bool Matches(const COVFTCedentPart& other) const;
    bool Satisfies(int nRow) const;
    // The literals' cards joined by AND (conjunction) or OR (disjunction); null without literals. The caller
    // releases it.
    CKartaVlastnosti* CreateKarta() const;

private:
    COVHypothesis* m_pHypothesis;
    COVFTCedentSettings* m_pSettings;
    CSortOVFTLiteralOrderArray m_literals;
};

// Parts by identifier (a task's collection of all parts); also the base of the per-cedent lists, which share
// its texts and comparisons.
class CSortOVFTCedentPartArray : public CTypedObArray<COVFTCedentPart, CSortDBWrapArray> {
public:
    // "(empty)" without parts; the parts with literals joined by " & ", a disjunctive part of several literals
    // in brackets when more than one part has literals and some such part is disjunctive.
    std::string GetText() const;
    // "[", every part's JSON joined by ",", "]".
    std::string GetJSONText() const;
    void AppendHighlights(CHypothesisHighlightArray& highlights, const void* pObject) const;
    // The AND of the parts' cards; null for an empty list. The caller releases it.
    CKartaVlastnosti* CreateKarta() const;
    // Every part satisfied; an empty list is.
    bool Satisfies(int nRow) const;
    bool IsEqualTo(const CSortOVFTCedentPartArray& other) const;
    bool IsProperLiteralExtensionOf(const CSortOVFTCedentPartArray& other) const;
    bool IsProperCoefficientNarrowingOf(const CSortOVFTCedentPartArray& other) const;
    // Every attribute of every literal, once each, in order of first appearance; true when there is one.
    bool CollectAttributes(CExtObArray& attributes) const;
    // The number of literals of all parts.
    int GetLiteralCount() const;

private:
    bool InBracketMode() const;
};

// A hypothesis's parts of one cedent (or all of them): by the Ord of the cedent type, of the action state (none
// counts as "NotSet"), of the partial cedent settings, then by identifier.
class CSortOVFTCedentPartOrderArray : public CSortOVFTCedentPartArray {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

// One of the nine cedents of a hypothesis; not stored. It owns its literals.
class COVFTCedent : public COVObject {
public:
    COVFTCedent() = default;

    // Set by the hypothesis that embeds it, with the cedent's role among the nine.
    void SetHypothesis(COVHypothesis* pHypothesis, HypothesisRole role) {
        m_pHypothesis = pHypothesis;
        m_role = role;
    }

    bool Insert() override { return true; }
    // Every literal with its rows, last first.
    bool Delete() override;
    bool CanDelete(bool) override { return true; }
    bool IsValid() const override { return m_pHypothesis != nullptr; }
    bool GetParam(std::string&, std::string_view) override { return false; }
    // "LiteralI": the literals.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    int GetDBObjectType() const override { return 0; }

    // One literal per stored row of the hypothesis with this cedent's type and action state.
    bool LoadLiterals();
    // The cedent types 2 to 8 and the action states 1 (NotSet), 2 (Before), 3 (After) by the role.
    long GetCedentTypeID() const;
    long GetActionStateID() const;
    HypothesisRole GetRole() const { return m_role; }
    COVHypothesis* GetHypothesis() const { return m_pHypothesis; }

    void AddLiteral(COVFTLiteral* pLiteral);
    void RemoveLiteral(const COVFTLiteral* pLiteral);
    CSortOVFTLiteralOrderArray& GetLiterals() { return m_literals; }
    const CSortOVFTLiteralOrderArray& GetLiterals() const { return m_literals; }
    // The data columns of the literals' attributes, once each.
    void CollectDataColumns(CSortObArray& columns) const;
    void CollectLiterals(CSortObArray& literals) const;
    // Writes the cedent into a text report: its heading (the cedent type's name, and the action state's for a
    // variable part) with "(empty)" when it has no literals; otherwise the heading, then per partial cedent its
    // name and Boolean operation (unless it is a default one of one or two literals) and per literal its name
    // and its categories, packed into lines of at most 80 characters.
    void WriteToReport(COutputASCII& document) const;

private:
    COVHypothesis* m_pHypothesis = nullptr;
    HypothesisRole m_role = HypothesisRole::Antecedent;
    CSortOVFTLiteralOrderArray m_literals;
};

// The parts the hypothesis's record holds for the role, each initialised into the hypothesis's lists; a part
// whose partial cedent the task no longer has is left out. False at the first that refuses.
bool LoadFTCedentParts(COVHypothesis* pHypothesis, HypothesisRole role);
