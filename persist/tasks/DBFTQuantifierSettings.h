#pragma once

// The quantifiers of a 4ft (or Tvx) task ("tdFTQuantifier"): the conditions a four-fold table must meet for a
// rule to be a hypothesis, each a quantifier kind, a comparison, a threshold read as a number of rows or a
// percentage, and the kind's parameters; also the options of the pattern and primary-interest quantifiers and
// the range of values that the pooler reports while it runs the task. A quantifier hangs on its task's 4ft
// parameter row and counts as a use of its stored pattern.

#include "persist/DBObjectOrder.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/codes/FTQuantifierSetting.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <span>
#include <string>
#include <vector>

class CDBTask;

class CDBFTQuantifierSettings : public CDBRecordOf<CDBFTQuantifierSettings, CDBObjectOrder>,
                                public FTQuantifierSetting {
public:
    static constexpr const char* kTableName = "tdFTQuantifier";
    static constexpr const char* kIDColumn = "FTQuantifierID";
    static constexpr int kObjectType = 408;
    static constexpr int kDataGroup = 2;
    static std::span<const DBColumnDef> Columns();

    CDBFTQuantifierSettings() = default;
    // Threshold 5, parameters 0, histogram on the condition, normalisation bounds 0 to 1, no range reported.
    CDBFTQuantifierSettings(long nID, CDBTask* pTask, CDBFTQuantifierType* pQuantifierType,
                            CDBCompareType* pCompareType, CDBFTQuantifierValueType* pValueType, long nOrd);
    // A quantifier at least 0.9 of the rows of the condition, p 0.9; the caller sets the relative flag.
    CDBFTQuantifierSettings(long nID, CDBTask* pTask, CDBFTQuantifierType* pQuantifierType, long nOrd);

    // Refused while the task has hypotheses, unless the task is being deleted.
    bool CanDelete(bool bShowMessage) override;
    bool IsValid() const override;
    std::string GetName() const override;
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override;
    bool BelongsToOwner(const CDBObject* pOwner) const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;
    std::vector<CDBObject*> CountedReferences() const { return {m_pStoredPattern}; }

    double GetValuePar() const override { return m_dValuePar; }
    void SetValuePar(double dValue) override { m_dValuePar = dValue; }
    double GetParamP() const override { return m_dParamP; }
    void SetParamP(double dValue) override { m_dParamP = dValue; }
    double GetParamAlfa() const override { return m_dParamAlfa; }
    void SetParamAlfa(double dValue) override { m_dParamAlfa = dValue; }
    double GetParamBeta() const override { return m_dParamBeta; }
    void SetParamBeta(double dValue) override { m_dParamBeta = dValue; }
    double GetParamDelta() const override { return m_dParamDelta; }
    void SetParamDelta(double dValue) override { m_dParamDelta = dValue; }
    bool GetParamRelativ() const override { return m_bParamRelativ; }
    // Keeps the value type in step with the flag: "RelAll" when set, "Abs" when cleared. Nothing is stored.
    void SetParamRelativ(bool bRelativ) override;
    bool GetPrimaryIMNormalize() const override { return m_bPrimaryIMNormalize; }
    double GetPrimaryIMNormalizeMin() const override { return m_dPrimaryIMNormalizeMin; }
    double GetPrimaryIMNormalizeMax() const override { return m_dPrimaryIMNormalizeMax; }
    const CDBCodeTableRow* GetCompareType() const override { return m_pCompareType; }
    const CDBCodeTableRow* GetValueType() const override { return m_pValueType; }
    long GetTaskRecordCount() const override;

    // Leaves and rejoins the 4ft row's list around the change; nothing is stored.
    void SetValueType(CDBFTQuantifierValueType* pValueType);
    // The threshold of BASE and CEIL for a data table of n rows: the percentage as a fraction, or the count over
    // n (0 for no rows); and as a number of rows, a percentage rounded up, truncated toward zero.
    double GetRelativeThreshold(long nRowCount) const;
    long GetAbsoluteThreshold(long nRowCount) const;
    // The quantifier kind's default parameters; nothing is stored.
    void ResetParams();
    // Rereads the range of values that the pooler reports; a failed read leaves its member.
    void ReadGenerationInfo();

    // A new quantifier of the target task with every column of this one; not stored.
    CDBFTQuantifierSettings* CreateCopy(CDBTask* pTask) const;
    // Copies and stores every quantifier of the list for the target task; false at the first copy that cannot be
    // stored (the copies before it stay).
    static bool CopyArray(CDBTask* pTarget, const CDBTask* pSource,
                          const CSortDBChildArray<CDBFTQuantifierSettings>& source);

    CDBTask* m_pTask = nullptr;
    CDBFTQuantifierType* m_pQuantifierType = nullptr;
    CDBCompareType* m_pCompareType = nullptr;
    double m_dValuePar = 0.0;
    CDBFTQuantifierValueType* m_pValueType = nullptr;
    double m_dParamP = 0.0;
    double m_dParamAlfa = 0.0;
    double m_dParamBeta = 0.0;
    double m_dParamDelta = 0.0;
    bool m_bParamRelativ = false;
    // The stored pattern (its table is held by the background knowledge), or null.
    CDBObject* m_pStoredPattern = nullptr;
    bool m_bPatternNormalizeFlag = false;
    bool m_bHistogramOnConditionFlag = false;
    bool m_bPrimaryIM = false;
    bool m_bPrimaryIMNormalize = false;
    double m_dPrimaryIMNormalizeMin = 0.0;
    double m_dPrimaryIMNormalizeMax = 0.0;
    bool m_bGenerationInfoFlag = false;
    double m_dGenerationInfoValueMin = 0.0;
    double m_dGenerationInfoValueMax = 0.0;
    std::string m_strNotice;

private:
    // Whether the quantifier is in its task's 4ft list.
    bool IsListed() const;
};

// After the load the value type of every BASE and CEIL quantifier follows its relative flag (in memory only).
class CSortDBFTQuantifierSettingsArray : public CSortDBRecordArray<CDBFTQuantifierSettings> {
protected:
    bool LinkLoadedRows() override;
};
