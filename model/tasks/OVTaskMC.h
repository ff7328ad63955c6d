#pragma once

// The task of the MCluster procedure (task type 13): clusters the rows that satisfy its condition by the values of
// the attributes of its MCluster literals, and may compare the clusters with a target class attribute. Its
// condition is a 4ft cedent; its clustering parameters (the numbers of clusters sought, the limits, the algorithm,
// the distance, the linkage, the iterations and the seed) are a row of "taTaskMC".

#include "model/tasks/OVMCCedentSettings.h"
#include "model/tasks/OVTaskTop.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CDBTaskMC;
class CDoubleArray;

// The coordinate of the category at the index among the attribute's count of categories: its position scaled to
// 0 .. 1, as the centres of the clusters are stored (a single category is 0).
double MCClusteringValue(int nIndex, int nCount);

class COVTaskMC : public COVTaskTop {
public:
    // A new MCluster task with a new parameter row of the defaults; not stored.
    COVTaskMC(const std::string& strName, COVDataTable* pDataTable, COVTaskGroup* pTaskGroup);
    // Of a loaded record; the target class is the model's attribute that wraps the parameter row's.
    explicit COVTaskMC(CDBTask* pRecord);
    // A parameter row that never got stored is freed with the task.
    ~COVTaskMC() override;

    // The task with its condition and its partial cedent "Attributes", each stored; false at the first that
    // cannot be stored. The task record is marked valid at the end of the outermost task creation.
    bool Insert() override;
    // The task, then its parameter row, whose failure to be written is not reported.
    bool Update() override;
    // The MCluster partial cedents, the parameter row, then the task.
    bool Delete() override;
    bool CanDelete(bool bReport) override;
    // A column of the parameter row (or a path through a row it refers to); else the task base's names.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The task base's arrays, then "MCAntecedentD" (the MCluster partial cedents).
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The target class only.
    bool GetReferencedObjects(CExtObArray& objects) override;
    // The task base's; the target class counts as used meanwhile.
    void Attach() override;
    void Detach() override;
    // The MCluster partial cedents with their literals, then the task base's load.
    bool InitFromDB() override;
    COVTask* Clone() override;
    // The task base's move, every MCluster literal's, then the target class's; false at the first that fails.
    bool SetDataTable(COVDataTable* pDataTable, COutputASCII& output) override;
    bool RenumberSettingsOrder() override;
    // The task base's reset, and no clusters generated.
    bool ResetState() override;
    void WriteSurveyBody(COutputASCII& output) override;

    // The point of a data row: per literal, in order, the clustering value of the category that holds the row's
    // value. False, with the message in the log, when a value lies in no category; the attributes' category cards
    // must be built.
    bool BuildPointVector(int nRow, const CExtObArray& literals, CDoubleArray& point) const;
    // Every MCluster literal of the task, its partial cedents in order (the array does not own them).
    void CollectMCLiterals(CExtObArray& literals) const;

    // Each notes its change when the value differs; the doubles compare as measured values do, the code rows note
    // their short name.
    void SetTargetClass(COVAttribute* pAttribute);
    void SetTargetClusterMin(long nValue);
    void SetTargetClusterMax(long nValue);
    void SetFreqTotalMin(long nValue);
    void SetFreqClusterMin(long nValue);
    void SetIntraExtraDistanceRatioMaxTest(bool bValue);
    void SetIntraExtraDistanceRatioMax(double dValue);
    void SetFreqQualityMinTest(bool bValue);
    void SetFreqQualityMin(double dValue);
    void SetMCAlgorithmType(CDBMCAlgorithmType* pRow);
    void SetMCDistanceType(CDBMCDistanceType* pRow);
    void SetMCLinkageType(CDBMCLinkageType* pRow);
    void SetIterationCountMax(long nValue);
    void SetClusterCountMax(long nValue);
    void SetRandSeedInit(long nValue);

    CDBTaskMC* GetProcedureRecord() const { return m_pProcedure; }
    COVAttribute* GetTargetClass() const { return m_pTargetClass; }
    // The algorithm and the distance by their codes; 0 without a row.
    long GetAlgorithmTypeID() const;
    long GetDistanceTypeID() const;
    // The one list of MCluster partial cedents, whatever the cedent type.
    CSortOVSettingsOrderArray& GetCedentList(const CDBCedentType*) { return m_cedents; }
    CSortOVSettingsOrderArray& GetMCCedentList() { return m_cedents; }
    const CSortOVSettingsOrderArray& GetMCCedentList() const { return m_cedents; }

protected:
    std::span<const char* const> GetProcedureResultTables() const override;

private:
    void SetParamInt(std::int32_t CDBTaskMC::*pField, long nValue, const char* pszChange);
    void SetParamBool(bool CDBTaskMC::*pField, bool bValue, const char* pszChange);
    void SetParamDouble(double CDBTaskMC::*pField, double dValue, const char* pszChange);
    template <class Row> void SetParamRow(Row* CDBTaskMC::*pField, Row* pRow, const char* pszChange);

    CDBTaskMC* m_pProcedure = nullptr;
    COVAttribute* m_pTargetClass = nullptr;
    CSortOVSettingsOrderArray m_cedents;
};
