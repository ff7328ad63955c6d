#pragma once

// How a task describes the cedents of its 4ft-style rules: per kind of cedent a bag that bounds the cedent's
// length, the partial cedents (named Boolean combinations of literals with their own bounds) and each partial
// cedent's literals, one attribute each with the kind of coefficient its categories may form. The bags and
// partial cedents belong to their task, the literals to their partial cedent; all of them twin one settings
// record each.

#include "model/SortDBWrapArray.h"
#include "model/OVCategory.h"
#include "model/tasks/OVFTEquivalenceClass.h"
#include "model/tasks/OVSettingsOrder.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/SortDBRecordArray.h"

#include <string>
#include <string_view>

class CDBCategory;
class CDBFTCedentBagSettings;
class CDBFTCedentSettings;
class CDBFTLiteralSettings;
class COVAttribute;
class COVCategory;
class COVDataTable;
class COutputASCII;
class COVTask;

class COVFTCedentBagSettings;
class COVFTCedentSettings;
class COVFTLiteralSettings;

// The task's bags: sorted by the Ord of their cedent type, ties by identifier; the task's array owns them.
class CSortOVFTCedentBagSettingsArray : public CTypedObArray<COVFTCedentBagSettings, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
    // The bag of the cedent type, or null.
    COVFTCedentBagSettings* FindByCedentType(const CDBCedentType* pCedentType) const;
};

// The bounds of the whole cedent of one cedent type.
class COVFTCedentBagSettings : public CDBWrap {
public:
    // A new bag of the task, lengths 0 to 5; not stored.
    COVFTCedentBagSettings(COVTask* pTask, CDBCedentType* pCedentType, long nIDOffset);
    // Of a loaded record; InitFromDB attaches it.
    COVFTCedentBagSettings(COVTask* pTask, CDBFTCedentBagSettings* pRecord);

    // With the task's record marked as being deleted, every partial cedent of the bag's cedent type, then the bag.
    bool Delete() override;
    // In the task's bags.
    bool IsValid() const override;
    void Attach() override;
    void Detach() override;
    // "LiteralCount": the literals of all partial cedents of the bag's cedent type; else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // "FTCedentSettings": the partial cedents of the bag's cedent type.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;

    CDBFTCedentBagSettings* GetRecord() const;
    COVTask* GetTask() const { return m_pTask; }
    CDBCedentType* GetCedentType() const;
    CSortOVSettingsOrderArray& GetCedentSettingsArray() const;
    // The larger of the bag's MinLen and the sum of the MinLen of its partial cedents.
    long GetEffectiveMinLen() const;
    // The smaller of the bag's MaxLen and the sum of the real maximal lengths of its partial cedents.
    long GetEffectiveMaxLen() const;

private:
    COVTask* m_pTask;
};

// A named Boolean combination of literals within the cedent of its type.
class COVFTCedentSettings : public COVSettingsOrder {
public:
    // A new partial cedent of the task, lengths 0 to 5, a conjunction; order -1 after the last one of its cedent
    // type. Not stored.
    COVFTCedentSettings(COVTask* pTask, CDBCedentType* pCedentType, long nIDOffset, const std::string& strName,
                        long nOrder);
    // Of a loaded record; InitFromDB attaches it and loads its classes of equivalence and its literals.
    COVFTCedentSettings(COVTask* pTask, CDBFTCedentSettings* pRecord);

    // Its literals, then the records of its classes of equivalence, then itself.
    bool Delete() override;
    // Into (out of) the task's partial cedents of its cedent type and all its partial cedents.
    void Attach() override;
    void Detach() override;
    bool InitFromDB() override;
    // "FTLiteralSettings": the literals.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;

    CDBFTCedentSettings* GetRecord() const;
    COVTask* GetTask() const { return m_pTask; }
    CDBCedentType* GetCedentType() const;
    const std::string& GetName() const;
    CSortOVSettingsOrderArray& GetLiterals() { return m_literals; }
    const CSortOVSettingsOrderArray& GetLiterals() const { return m_literals; }
    CSortOVFTEquivalenceClassNameArray& GetEquivalenceClasses() { return m_equivalenceClasses; }
    const CSortOVFTEquivalenceClassNameArray& GetEquivalenceClasses() const { return m_equivalenceClasses; }
    COVFTLiteralSettings* GetLiteralAt(int nIndex) const;

    // Keyed; the change "BoolOpType".
    void SetBoolOpType(CDBBoolOpType* pBoolOpType);
    // Case counts; false when the name is the same.
    bool SetCedentSettingsName(const std::string& strName);
    bool IsDisjunction() const;
    // The smallest of its MaxLen, its number of literals and the MaxLen of the task's bag of its cedent type
    // (which is made when the task has none).
    long GetEffectiveMaxLen() const;
    // The first literal on the attribute, or null.
    COVFTLiteralSettings* FindLiteralByAttribute(const COVAttribute* pAttribute) const;

private:
    COVTask* m_pTask;
    // Destroyed after the literals, which point to them.
    CSortOVFTEquivalenceClassNameArray m_equivalenceClasses;
    CSortOVSettingsOrderArray m_literals;
};

// One attribute of a partial cedent and how its categories may form the literal's coefficient.
class COVFTLiteralSettings : public COVSettingsOrder {
public:
    // A new basic, positive subset literal of length 1 on the attribute (or none); order -1 after the last one.
    // Not stored.
    COVFTLiteralSettings(COVFTCedentSettings* pCedent, COVAttribute* pAttribute, long nOrder);
    // Of a loaded record: the attribute is the model's that wraps the record's, the categories that attribute's.
    COVFTLiteralSettings(COVFTCedentSettings* pCedent, CDBFTLiteralSettings* pRecord);

    // Into (out of) its partial cedent's literals; its attribute and the attribute's data column count as used by
    // the task meanwhile.
    void Attach() override;
    void Detach() override;
    bool InitFromDB() override;
    // The default's, and the attribute.
    bool GetReferencedObjects(CExtObArray& objects) override;
    // An empty name or "Name": the literal's text; else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;

    CDBFTLiteralSettings* GetRecord() const;
    COVFTCedentSettings* GetCedent() const { return m_pCedent; }
    COVAttribute* GetAttribute() const { return m_pAttribute; }
    COVCategory* GetOneCategory() const { return m_pOneCategory; }
    COVCategory* GetOneCategoryVarAfter() const { return m_pOneCategoryVarAfter; }
    // The one category and the category after, when it has one; else every category of the attribute.
    const CSortOVCategoryOrderArray& GetCategories() const { return m_categories; }

    // The attribute's name, with "#n" for the n-th literal of the task on the same attribute from the second on.
    std::string GetLiteralName() const;
    // How the literal reads in texts and surveys.
    std::string GetLiteralText() const;

    void SetLiteralAttribute(COVAttribute* pAttribute);
    void SetOneCategory(COVCategory* pCategory);
    void SetOneCategoryVarAfter(COVCategory* pCategory);
    void SetCoefficientType(CDBFTCoefficientType* pCoefficientType);
    // Plain: the link and the record (which moves between the classes' literal lists); the change
    // "ClassOfEquivalence" with the class's name or "-".
    void SetClassOfEquivalence(COVFTEquivalenceClass* pClass);
    COVFTEquivalenceClass* GetClassOfEquivalence() const { return m_pEquivalenceClass; }
    // Finds the attribute of the same name in the other data table and the categories of the same names in it,
    // and takes them; the literal is stored. A missing one is reported as an indented line of the output, and the
    // literal stays as it was.
    bool RebindToDataTable(const COVDataTable* pDataTable, COutputASCII& output);

private:
    // The plain form of a category link: the link, the record's reference (which moves the use counts) and the
    // category list follow; the change notes the category's name or "-".
    void SetCategoryLink(COVCategory* COVFTLiteralSettings::*pLink,
                         void (CDBFTLiteralSettings::*setRecord)(CDBCategory*), COVCategory* pCategory,
                         std::string_view strChange);
    void ComputeCategories();
    COVTask* GetTask() const;

    COVFTCedentSettings* m_pCedent;
    COVAttribute* m_pAttribute = nullptr;
    COVCategory* m_pOneCategory = nullptr;
    COVCategory* m_pOneCategoryVarAfter = nullptr;
    COVFTEquivalenceClass* m_pEquivalenceClass = nullptr;
    CSortOVCategoryOrderArray m_categories;
};

// One object per bag record of the task's record, each initialised; false at the first that refuses.
bool LoadFTCedentBagSettings(COVTask* pTask);
// One object per partial-cedent record of the list, each initialised with its literals.
bool LoadFTCedentSettings(COVTask* pTask, const CSortDBChildArray<CDBFTCedentSettings>& records);
// One object per literal record of the partial cedent's record.
bool LoadFTLiteralSettings(COVFTCedentSettings* pCedent);
