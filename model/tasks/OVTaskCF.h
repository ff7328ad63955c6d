#pragma once

// The task of the CF procedure (task type 7): under which conditions the histogram of an attribute has a wanted
// shape. Its condition is a 4ft cedent; the histogram's attribute comes from its CF partial cedents and their
// literals; its CF quantifiers test the shape. Instead of row counts the histogram may aggregate another attribute.
// Its parameters are a row of "taTaskCF". The SDCF task (task type 10, COVTaskDC) compares the histograms of the
// attribute on a first and a second set of rows; it shares the CF partial cedents and most operations, and has its
// own parameter row ("taTaskDC") and quantifiers.

#include "model/tasks/OVCFCedentSettings.h"
#include "model/tasks/OVCFQuantifierSettings.h"
#include "model/tasks/OVTaskTop.h"

#include <span>
#include <string>
#include <string_view>

class CDBAttribute;
class CDBTaskCF;
class CDBTaskDC;

class COVTaskCF : public COVTaskTop {
public:
    // A new CF task with a new parameter row of the defaults; not stored.
    COVTaskCF(const std::string& strName, COVDataTable* pDataTable, COVTaskGroup* pTaskGroup);
    // Of a loaded record; the aggregate attribute is the model's that wraps the parameter row's.
    explicit COVTaskCF(CDBTask* pRecord);
    // A parameter row that never got stored is freed with the task.
    ~COVTaskCF() override;

    // The task with its default settings, each stored; false at the first that cannot be stored. The task record
    // is marked valid at the end of the outermost task creation.
    bool Insert() override;
    // The task, then its parameter row, whose failure to be written is not reported.
    bool Update() override;
    // The CF partial cedents, the quantifiers, the parameter row, then the task.
    bool Delete() override;
    bool CanDelete(bool bReport) override;
    // A column of the parameter row (or a path through a row it refers to); else the task base's names.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The task base's arrays, then "CFAntecedentD" (the CF partial cedents) and "Quantifier".
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The aggregate attribute only.
    bool GetReferencedObjects(CExtObArray& objects) override;
    // The task base's; the aggregate attribute counts as used meanwhile.
    void Attach() override;
    void Detach() override;
    // The CF partial cedents with their literals, the task base's load, then the quantifiers.
    bool InitFromDB() override;
    COVTask* Clone() override;
    // The task base's move, then every CF literal's; false at the first that fails.
    bool SetDataTable(COVDataTable* pDataTable, COutputASCII& output) override;
    // The task base's count, plus the CF literals on the literal's attribute.
    int GetLiteralOccurrence(const COVFTLiteralSettings* pLiteral) const override;
    // Of a CF literal: the CF literals on its attribute, itself included, less one.
    int GetLiteralOccurrence(const COVCFLiteralSettings* pLiteral) const;
    // The task base's, then, after a finished run, the quantifiers' generation hints.
    bool RefreshGenerationState() override;
    bool RenumberSettingsOrder() override;
    void WriteSurveyBody(COutputASCII& output) override;
    void MergeGenerationInfo(const COVTaskCF& other);

    // "frequencies" for COUNT, else "SUM of Income" (the aggregate function's short name and the aggregate
    // attribute's name, "?" without one).
    std::string GetHistogramValueCaption() const;
    // The aggregate function of the parameter row; null without one.
    CDBAggregateType* GetAggregateType() const;

    CDBTaskCF* GetProcedureRecord() const { return m_pProcedure; }
    COVAttribute* GetAggregateAttribute() const { return m_pAggregateAttribute; }
    // One list for every cedent type.
    CSortOVSettingsOrderArray& GetCFCedents() { return m_cedents; }
    const CSortOVSettingsOrderArray& GetCFCedents() const { return m_cedents; }
    CSortOVSettingsOrderArray& GetCedentList(const CDBCedentType* /*pCedentType*/) { return m_cedents; }
    CSortOVCFQuantifierSettingsOrderArray& GetCFQuantifiers() { return m_quantifiers; }
    const CSortOVCFQuantifierSettingsOrderArray& GetCFQuantifiers() const { return m_quantifiers; }
    // An SDCF task.
    bool IsSD() const { return m_bSD; }

protected:
    // The base of the SDCF task: no CF parameter row, no CF quantifiers.
    COVTaskCF(CDBTask* pRecord, CDBAttribute* pAggregateAttribute);

    std::span<const char* const> GetProcedureResultTables() const override;
    // The condition's bag and partial cedent, and the partial cedent "Attributes" of the histogram's attribute.
    bool InsertDefaultCedents();
    bool InitCFCedents(const CSortDBChildArray<CDBCFCedentSettings>& records);
    bool RenumberCFCedents();

private:
    // Insert within the task creation.
    bool InsertDefaults();

    CDBTaskCF* m_pProcedure = nullptr;
    bool m_bSD = false;
    COVAttribute* m_pAggregateAttribute = nullptr;
    CSortOVSettingsOrderArray m_cedents;
    CSortOVCFQuantifierSettingsOrderArray m_quantifiers;
};

class COVTaskDC : public COVTaskCF {
public:
    // Of a loaded record; an SDCF task is only ever loaded or copied.
    explicit COVTaskDC(CDBTask* pRecord);

    bool Insert() override;
    bool Update() override;
    // The CF partial cedents, the SDCF quantifiers, the parameter row, then the task.
    bool Delete() override;
    bool CanDelete(bool bReport) override;
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The task base's arrays, then "Quantifier" (the SDCF quantifiers).
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The task base's: the aggregate attribute of an SDCF task does not count as used.
    void Attach() override;
    void Detach() override;
    bool InitFromDB() override;
    COVTask* Clone() override;
    bool RenumberSettingsOrder() override;
    void WriteSurveyBody(COutputASCII& output) override;
    // The second set is taken as a subset of the first (construction type 2).
    bool IsJoinedSetConstruction() const;

    CDBTaskDC* GetDCProcedureRecord() const { return m_pDCProcedure; }
    CSortOVDCQuantifierSettingsOrderArray& GetDCQuantifiers() { return m_dcQuantifiers; }
    const CSortOVDCQuantifierSettingsOrderArray& GetDCQuantifiers() const { return m_dcQuantifiers; }

protected:
    std::span<const char* const> GetProcedureResultTables() const override;

private:
    CDBTaskDC* m_pDCProcedure;
    CSortOVDCQuantifierSettingsOrderArray m_dcQuantifiers;
};
