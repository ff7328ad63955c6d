#pragma once

// The hypothesis of a 4ft (or Tvx) task: an association rule antecedent >÷< succedent / condition with its
// four-fold table. Besides the base's answers it gives the values of the task's 4ft quantifiers on the rule and
// the table's own values by name.

#include "kernel/FTCetnost.h"
#include "model/hypotheses/OVHypothesis.h"

class COVFTQuantifierSettings;

class COVHypothesisFT : public COVHypothesis {
public:
    // The table starts empty; InitFromDB takes it from the record.
    COVHypothesisFT(COVTaskTop* pTask, CDBHypothesis* pRecord);

    // The table goes into the record's frequencies before the row is written.
    bool Insert() override;
    bool Update() override;
    // "QuantifierValueSupport", "QuantifierValueConfidence", "InterestMeasure.<param>#<i>" (the task's i-th
    // quantifier), "QuantifierValue.Name|Value|Notice#<i>" (the table's i-th value); else the base's names.
    // An interest-measure index outside the task's quantifiers throws std::invalid_argument.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The base's arrays, and "InterestMeasure" and "QuantifierValue", which exist to be counted and hold no array.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // "InterestMeasure": the task's 4ft quantifiers; "QuantifierValue": the table's 27 values.
    int GetArrayCount(CExtObArray*& pArray, std::string_view strName) override;
    bool InitFromDB() override;

    // Antecedent, succedent, condition and the two sets.
    int GetLiteralCount() const override;
    // Antecedent >÷< succedent, and " / " condition when it has literals.
    std::string GetText() const override;
    // Same task type, same table, and the base's equality.
    bool IsEqual(const COVHypothesis& other) const override;
    // The result 2 and true when a background rule of the dependency matches the rule of the hypothesis, the
    // first of them in order; else 1 and false.
    bool CheckMutualInfluence(const COVMutualDep* pMutualDep, int& nResult,
                              const SMutualInfluenceCheckParams& params) const override;

    // The task's 4ft quantifiers, each labelled by its kind and the kind of its value.
    std::vector<SReportQuantifier> GetQuantifierValues() const override;
    // The table's values, its frequencies first.
    std::vector<SReportValueTable> GetValueTables() const override;

    const CFTCetnost& GetTable() const { return m_table; }

private:
    void TableToRecord();
    bool GetInterestMeasure(std::string& strText, std::string_view strName);
    double GetQuantifierValue(const COVFTQuantifierSettings& quantifier) const;

    CFTCetnost m_table;
};
