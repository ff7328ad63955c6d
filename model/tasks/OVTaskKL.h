#pragma once

// The task of the KL procedure (task type 6): under which conditions a row attribute and a column attribute have
// a contingency table of a wanted kind. Its condition is a 4ft cedent; the two attributes come from its KL partial
// cedents of the rows and of the columns; its KL quantifiers test the table. Its parameters are a row of
// "taTaskKL". The SDKL task (task type 8, COVTaskDK) compares the tables of the two attributes on a first and a
// second set of rows; it shares the KL partial cedents and most operations, and has its own parameter row
// ("taTaskDK") and quantifiers.

#include "model/tasks/OVKLCedentSettings.h"
#include "model/tasks/OVKLQuantifierSettings.h"
#include "model/tasks/OVTaskTop.h"

#include <span>
#include <string>
#include <string_view>

class CDBAttribute;
class CDBTaskDK;
class CDBTaskKL;

class COVTaskKL : public COVTaskTop {
public:
    // A new KL task with a new parameter row of the defaults; not stored.
    COVTaskKL(const std::string& strName, COVDataTable* pDataTable, COVTaskGroup* pTaskGroup);
    // Of a loaded record; the aggregate attribute is the model's that wraps the parameter row's.
    explicit COVTaskKL(CDBTask* pRecord);
    // A parameter row that never got stored is freed with the task.
    ~COVTaskKL() override;

    // The task with its default settings, each stored; false at the first that cannot be stored. The task record
    // is marked valid at the end of the outermost task creation.
    bool Insert() override;
    // The task, then its parameter row, whose failure to be written is not reported.
    bool Update() override;
    // The KL partial cedents, the quantifiers, the parameter row, then the task.
    bool Delete() override;
    bool CanDelete(bool bReport) override;
    // A column of the parameter row (or a path through a row it refers to); else the task base's names.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The task base's arrays, then "Quantifier".
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The aggregate attribute only.
    bool GetReferencedObjects(CExtObArray& objects) override;
    // The task base's; the aggregate attribute counts as used meanwhile.
    void Attach() override;
    void Detach() override;
    // The row and the column partial cedents with their literals, the task base's load, then the quantifiers.
    bool InitFromDB() override;
    COVTask* Clone() override;
    // The task base's move, then every KL literal's; false at the first that fails.
    bool SetDataTable(COVDataTable* pDataTable, COutputASCII& output) override;
    // The task base's count, plus the KL literals on the literal's attribute.
    int GetLiteralOccurrence(const COVFTLiteralSettings* pLiteral) const override;
    // Of a KL literal: the KL literals on its attribute, itself included, less one.
    int GetLiteralOccurrence(const COVKLLiteralSettings* pLiteral) const;
    // The task base's, then, after a finished run, the quantifiers' generation hints.
    bool RefreshGenerationState() override;
    bool RenumberSettingsOrder() override;
    void WriteSurveyBody(COutputASCII& output) override;
    void MergeGenerationInfo(const COVTaskKL& other);

    // "frequencies" for COUNT, else "SUM of Income" (the aggregate function's short name and the aggregate
    // attribute's name, "?" without one).
    std::string GetTableValueCaption() const;
    // The aggregate function of the parameter row; null without one.
    CDBAggregateType* GetAggregateType() const;

    CDBTaskKL* GetProcedureRecord() const { return m_pProcedure; }
    COVAttribute* GetAggregateAttribute() const { return m_pAggregateAttribute; }
    // The column list for the cedent type KLAttributeCol, the row list for any other.
    CSortOVSettingsOrderArray& GetCedentList(const CDBCedentType* pCedentType);
    CSortOVSettingsOrderArray& GetKLRowCedents() { return m_rowCedents; }
    const CSortOVSettingsOrderArray& GetKLRowCedents() const { return m_rowCedents; }
    CSortOVSettingsOrderArray& GetKLColCedents() { return m_colCedents; }
    const CSortOVSettingsOrderArray& GetKLColCedents() const { return m_colCedents; }
    CSortOVKLQuantifierSettingsOrderArray& GetKLQuantifiers() { return m_quantifiers; }
    const CSortOVKLQuantifierSettingsOrderArray& GetKLQuantifiers() const { return m_quantifiers; }
    // An SDKL task.
    bool IsSD() const { return m_bSD; }

protected:
    // The base of the SDKL task: no KL parameter row, no KL quantifiers.
    COVTaskKL(CDBTask* pRecord, CDBAttribute* pAggregateAttribute);

    std::span<const char* const> GetProcedureResultTables() const override;
    // The partial cedents "Row attributes" and "Column attributes".
    bool InsertDefaultKLCedents();
    bool InitKLCedents(const CKLCedentLists& records);
    bool RenumberKLCedents();
    bool DeleteKLCedents();

private:
    CDBTaskKL* m_pProcedure = nullptr;
    bool m_bSD = false;
    COVAttribute* m_pAggregateAttribute = nullptr;
    CSortOVSettingsOrderArray m_rowCedents;
    CSortOVSettingsOrderArray m_colCedents;
    CSortOVKLQuantifierSettingsOrderArray m_quantifiers;
};

class COVTaskDK : public COVTaskKL {
public:
    // Of a loaded record; an SDKL task is only ever loaded or copied.
    explicit COVTaskDK(CDBTask* pRecord);

    bool Insert() override;
    bool Update() override;
    // The KL partial cedents, the SDKL quantifiers, the parameter row, then the task.
    bool Delete() override;
    bool CanDelete(bool bReport) override;
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The task base's arrays, then "Quantifier" (the SDKL quantifiers).
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The task base's: the aggregate attribute of an SDKL task does not count as used.
    void Attach() override;
    void Detach() override;
    bool InitFromDB() override;
    COVTask* Clone() override;
    bool RenumberSettingsOrder() override;
    void WriteSurveyBody(COutputASCII& output) override;
    // The second set is taken as a subset of the first (construction type 2).
    bool IsJoinedSetConstruction() const;

    CDBTaskDK* GetDKProcedureRecord() const { return m_pDKProcedure; }
    CSortOVDKQuantifierSettingsOrderArray& GetDKQuantifiers() { return m_dkQuantifiers; }
    const CSortOVDKQuantifierSettingsOrderArray& GetDKQuantifiers() const { return m_dkQuantifiers; }

protected:
    std::span<const char* const> GetProcedureResultTables() const override;

private:
    CDBTaskDK* m_pDKProcedure;
    CSortOVDKQuantifierSettingsOrderArray m_dkQuantifiers;
};
