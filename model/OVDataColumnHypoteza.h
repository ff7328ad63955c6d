#pragma once

// A column computed from one hypothesis of a finished task, so that later tasks can use the result as an
// attribute of the task's data table. Its value in a row comes from the cards of the hypothesis's cedents,
// rebuilt in memory as manual cedents, and from the hypothesis's own result model; nothing is read from the
// analysed database. This class is the column of a record whose hypothesis was not found (it reads nothing) and
// the base of one class per procedure whose hypotheses give column values (4ft, KL, CF, ETree, MCluster).

#include "model/OVAttributeArray.h"
#include "model/OVDataColumn.h"
#include "model/hypotheses/OVFTCedentManual.h"
#include "persist/tasks/DBHypothesis.h"

#include <cstdint>
#include <string>

class COVHypothesis;
class COVTaskTop;

class COVDataColumnHypoteza : public COVDataColumn {
public:
    // Over a loaded record: no hypothesis until ResolveSourceHypotheses finds it.
    COVDataColumnHypoteza(COVDataTable* pDataTable, CDBDataColumn* pRecord);
    // A new column of the table holding the hypothesis (or none), not stored; its Formula names the hypothesis.
    COVDataColumnHypoteza(COVDataTable* pDataTable, const std::string& strName, long nValueSubType,
                          COVHypothesis* pHypothesis);

    // "Task<type>:<task ID>:Hypothesis:<ID>" with a hypothesis, else "Hypothesis.<SourceHypothesisID>".
    std::string BuildFormula() const;
    // "Hypothesis<type>:<task name>:<one-line text>": the name of a new column when the script gives none.
    static std::string GetDefaultColumnName(const COVHypothesis& hypothesis);

    bool IsDerived() const override { return true; }
    bool IsHypothesisDerived() const override { return true; }
    // Reads nothing: the kinds read their values.
    bool ReadValue(COVValue& /*value*/, int /*nRow*/) override { return false; }
    // The condition rebuilt from the hypothesis's condition over the rows of its task's table; false without a
    // hypothesis. Kept until the statistics clear the prepared flag.
    bool PrepareSourceData() override;
    // The source data, then the cards of every attribute the value needs; false when any of them fails.
    bool PrepareSources();
    // Besides being ready, the column needs its hypothesis: "Source hypothesis '%d' for attribute '%s' is not
    // ready!" otherwise.
    bool CheckInDatabase(COVValidator& validator) override;
    // Without its hypothesis, the text of that check; otherwise the base's.
    std::string GetUnreadableReason() const override;

    COVHypothesis* GetSourceHypothesis() const { return m_pSourceHypothesis; }
    void SetSourceHypothesis(COVHypothesis* pHypothesis);
    const COVAttributeArray& GetSourceAttributes() const { return m_attributes; }

protected:
    // The prepared flag is cleared while a kind prepares and set when it is done.
    bool BeginPreparation();
    // The parts of the source hypothesis's cedent rebuilt into the bag, over its task's table.
    void RebuildCedent(COVFTCedentBagManual& bag, HypothesisRole role) const;
    // Appends the attributes of the cedent's literals that the list does not hold yet.
    void CollectCedentAttributes(HypothesisRole role);
    // Appends the attribute unless the list holds it.
    void AddSourceAttribute(COVAttribute* pAttribute);
    // The integer value, or NULL.
    static void SetIntegerValue(COVValue& value, long nValue);
    static void SetNullValue(COVValue& value);
    // The key of a model object in the position maps of the kinds.
    static std::uintptr_t MapKey(const void* pObject) { return reinterpret_cast<std::uintptr_t>(pObject); }

    COVHypothesis* m_pSourceHypothesis = nullptr;
    COVAttributeArray m_attributes;
    COVFTCedentBagManual m_condition;
};

// The model object of a column from a hypothesis: the class of the source task's procedure, or the plain column
// when the record names no hypothesis of a procedure whose hypotheses give values.
COVDataColumn* CreateHypothesisColumnObject(COVDataTable* pDataTable, CDBDataColumn* pRecord);
// The columns from hypotheses of every data table take the hypotheses of the task that their records name, once
// the task's results are loaded; ForgetSourceHypotheses lets go of them before the task's results are freed.
void ResolveSourceHypotheses(const COVTaskTop& task);
void ForgetSourceHypotheses(const COVTaskTop& task);
