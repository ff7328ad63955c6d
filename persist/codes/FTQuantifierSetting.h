#pragma once

// What the 4ft quantifier kinds read and write of one 4ft quantifier setting of a task: the threshold and the
// parameters, the relative flag, the normalisation bounds, the compare and value types and the size of the
// task's data. The task's persisted quantifier setting implements it.

#include "persist/DBCodeTableRow.h"

class FTQuantifierSetting {
public:
    virtual ~FTQuantifierSetting() = default;

    virtual double GetValuePar() const = 0;
    virtual void SetValuePar(double dValue) = 0;
    virtual double GetParamP() const = 0;
    virtual void SetParamP(double dValue) = 0;
    virtual double GetParamAlfa() const = 0;
    virtual void SetParamAlfa(double dValue) = 0;
    virtual double GetParamBeta() const = 0;
    virtual void SetParamBeta(double dValue) = 0;
    virtual double GetParamDelta() const = 0;
    virtual void SetParamDelta(double dValue) = 0;

    virtual bool GetParamRelativ() const = 0;
    // Also makes the value type the relative one when set and the absolute one when cleared.
    virtual void SetParamRelativ(bool bRelativ) = 0;

    virtual bool GetPrimaryIMNormalize() const = 0;
    virtual double GetPrimaryIMNormalizeMin() const = 0;
    virtual double GetPrimaryIMNormalizeMax() const = 0;

    // Rows of tsCompareType and tsFTQuantifierValueType; null while the setting has none.
    virtual const CDBCodeTableRow* GetCompareType() const = 0;
    virtual const CDBCodeTableRow* GetValueType() const = 0;

    // The record count of the data table of the setting's task; 0 while there is none.
    virtual long GetTaskRecordCount() const = 0;
};
