#pragma once

// The tasks of the 4ft procedure and of the Tvx procedure, which keeps its parameters in the same 4ft row
// ("taTaskFT") and its quantifiers in the same lists. A new 4ft task comes with its default settings: three cedent
// bags, three partial cedents and the quantifiers BASE and p-implication; a task copies itself with all of them.

#include "model/DataFiltr.h"
#include "model/tasks/OVFTQuantifierSettings.h"
#include "model/tasks/OVTaskTop.h"

class CDBTaskFT;

class COVTaskFT : public COVTaskTop {
public:
    // A new task with a new 4ft row of the defaults; not stored.
    COVTaskFT(const std::string& strName, CDBTaskSubType* pTaskSubType, COVTaskGroup* pTaskGroup,
              COVDataTable* pDataTable);
    // Of a loaded record; its 4ft row is the record's (none when missing).
    explicit COVTaskFT(CDBTask* pRecord);
    // A 4ft row that never got stored is freed with the task.
    ~COVTaskFT() override;

    // The task, then its 4ft row; when the row cannot be stored it is dropped and the answer is false.
    bool Insert() override;
    bool Update() override;
    // The quantifiers, the 4ft row, then the results, groups, settings and the task.
    bool Delete() override;
    bool CanDelete(bool bReport) override;
    // The task base's check, then every literal that takes one category must have it chosen: each that has none
    // is reported (its partial cedent and attribute) and the run does not start.
    bool CheckGenerovani(COVValidator& validator) override;
    // "QuantifierSupport", "QuantifierConfidence" (six decimals, "-1" without such quantifiers); a column of the
    // 4ft row; else the task base's names.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The task base's arrays, then "Quantifier".
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The task base's, then the quantifiers.
    bool InitFromDB() override;
    bool RefreshGenerationState() override;
    bool RenumberSettingsOrder() override;

    // The largest a-frequency the quantifiers require.
    long GetRequiredBase() const;
    // Widens the reported ranges of the quantifiers by the other task's at the same positions.
    void MergeGenerationInfo(const COVTaskFT& other);

    CDBTaskFT* GetProcedureRecord() const { return m_pProcedure; }
    CSortOVFTQuantifierSettingsOrderArray& GetQuantifiers() { return m_quantifiers; }
    const CSortOVFTQuantifierSettingsOrderArray& GetQuantifiers() const { return m_quantifiers; }

protected:
    // A stored copy of the task with its settings, built by the factory function; null at the first failing step
    // (what was stored before stays).
    COVTask* CloneAs(COVTask* (*make)(CDBTask*));
    // A new quantifier of the type, ">=" on absolute numbers with order 0, its type's defaults, inserted; false
    // (and the quantifier gone) when it cannot be stored.
    bool InsertDefaultQuantifier(long nType, bool bTypeDefaults, double dParamP);

private:
    CDBTaskFT* m_pProcedure;
    CSortOVFTQuantifierSettingsOrderArray m_quantifiers;
};

class COVTask4ft : public COVTaskFT {
public:
    COVTask4ft(const std::string& strName, COVTaskGroup* pTaskGroup, COVDataTable* pDataTable);
    explicit COVTask4ft(CDBTask* pRecord);

    // The task with its default settings: bags of the condition, antecedent and succedent (the succedent's at
    // least 1 long), "Default Partial Cedent" of the antecedent, succedent (at least 1 long) and condition, and
    // the quantifiers BASE and p-implication. False at the first that cannot be stored.
    bool Insert() override;
    COVTask* Clone() override;

    // The task's prime-check columns and both extensions of 100 % rules.
    bool IsPrimeCheckDisabled() const override;
    void DisablePrimeCheck() override;
    bool IsPrimeCheckEnabled() const override;
    void EnablePrimeCheck() override;
    void WriteSurveyBody(COutputASCII& output) override;

    // Keyed; the change "MissingsType" with the row's short name.
    void SetMissingsType(CDBMissingsType* pMissingsType);
};

class COVTaskTvx : public COVTaskFT {
public:
    explicit COVTaskTvx(CDBTask* pRecord);
    // A new Tvx task; the factory and the copy make them from records only.
    COVTaskTvx(const std::string& strName, COVTaskGroup* pTaskGroup, COVDataTable* pDataTable);

    // The task with partial cedents named after their cedent types and one p-implication quantifier (p 0).
    bool Insert() override;
    COVTask* Clone() override;
    // The base's load; the first partial cedent of the condition may then be empty (minimal length 0).
    bool InitFromDB() override;
    void WriteSurveyBody(COutputASCII& output) override;

private:
    CDataFiltr m_dataFilter;
};
