/*
 * Gives columns whose values come from a hypothesis of a task their common preparation and their
 * link to that hypothesis. The record keeps the hypothesis ID, while m_pSourceHypothesis points to
 * the object only while it is available: ResolveSourceHypotheses attaches it and
 * ForgetSourceHypotheses detaches it. Preparation rebuilds the condition cedent and gathers the
 * attributes from the hypothesis, so each change of the link discards both.
 * CreateHypothesisColumnObject picks the column class for a record by task type.
 */
#include "model/OVDataColumnHypoteza.h"

#include "model/OVDataColumnHypotezaCondition.h"
#include "model/OVDataColumnHypotezaET.h"
#include "model/OVDataColumnHypotezaFT.h"
#include "model/OVDataColumnHypotezaMC.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "model/OVValidator.h"
#include "model/OVValue.h"
#include "model/hypotheses/OVHypothesis.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/data/DBDataColumn.h"
#include "persist/tasks/DBTask.h"

namespace {

// The task type whose hypotheses a record's source hypothesis belongs to; 0 without one.
long SourceTaskType(const CDBDataColumn& record) {
    const auto* pHypothesis = static_cast<const CDBHypothesis*>(record.m_pSourceHypothesis);
    const CDBTask* pTask = pHypothesis != nullptr ? pHypothesis->m_pTask : nullptr;
    // Any missing link in the chain gives 0, which matches no entry of the table below.
    return pTask != nullptr && pTask->m_pTaskSubType != nullptr ? pTask->m_pTaskSubType->GetID() : 0;
}

// The procedures whose hypotheses give column values, by task type.
struct HypothesisColumnKind {
    long nTaskType;
    COVDataColumn* (*create)(COVDataTable* pDataTable, CDBDataColumn* pRecord);
};

// Gives every column class a creation function of the same signature, so that the table can hold
// plain pointers to them.
template <class Column> COVDataColumn* MakeColumn(COVDataTable* pDataTable, CDBDataColumn* pRecord) {
    return new Column(pDataTable, pRecord);
}

// A new column class needs an entry here; without one, CreateHypothesisColumnObject returns null
// for records of its task type.
constexpr HypothesisColumnKind kHypothesisColumnKinds[] = {
    {1, &MakeColumn<COVDataColumnHypotezaFT>},  {6, &MakeColumn<COVDataColumnHypotezaKL>},
    {7, &MakeColumn<COVDataColumnHypotezaCF>},  {12, &MakeColumn<COVDataColumnHypotezaET>},
    {13, &MakeColumn<COVDataColumnHypotezaMC>},
};

const char* TaskTypeShortName(const COVHypothesis& hypothesis) {
    const CDBTaskSubType* pType = hypothesis.GetTaskType();
    return pType != nullptr ? pType->m_strShortName.c_str() : "";
}

// Calls the action for each column from a hypothesis of every data table.
template <class Action> void ForEachHypothesisColumn(Action action) {
    // The walk goes by index over the live arrays, so the action must not add or remove tables or
    // columns, or some would be skipped or visited twice.
    CSortOVDataTableNameArray& tables = g_OVMetabase.GetDataTables();
    for (int t = 0; t < tables.GetSize(); ++t) {
        CSortOVDataColumnNameArray& columns = tables.GetAt(t)->GetColumns();
        for (int c = 0; c < columns.GetSize(); ++c) {
            if (auto* pColumn = dynamic_cast<COVDataColumnHypoteza*>(columns.GetAt(c))) {
                action(*pColumn);
            }
        }
    }
}

} // namespace

COVDataColumnHypoteza::COVDataColumnHypoteza(COVDataTable* pDataTable, CDBDataColumn* pRecord)
    : COVDataColumn(pDataTable, pRecord) {
    // The attributes belong to others; the array only refers to them, and emptying it must not
    // delete them.
    m_attributes.SetOwning(false);
}

COVDataColumnHypoteza::COVDataColumnHypoteza(COVDataTable* pDataTable, const std::string& strName,
                                             long nValueSubType, COVHypothesis* pHypothesis)
    : COVDataColumn(pDataTable, strName, KindHypothesis, nValueSubType, nullptr, DatePartNotSet),
      m_pSourceHypothesis(pHypothesis) {
    m_attributes.SetOwning(false);
    CDBDataColumn* pRecord = GetRecord();
    if (pHypothesis != nullptr) {
        pRecord->m_nSourceHypothesisID = static_cast<std::int32_t>(pHypothesis->GetID());
        pRecord->m_pSourceHypothesis = pHypothesis->GetRecord();
    }
    // Built last, because without a hypothesis the text is made from the ID in the record.
    pRecord->m_strFormula = BuildFormula();
}

std::string COVDataColumnHypoteza::BuildFormula() const {
    if (m_pSourceHypothesis == nullptr) {
        return "Hypothesis." + std::to_string(GetRecord()->m_nSourceHypothesisID);
    }
    // For a task type with the short name FT, task 5 and hypothesis 12 this gives
    // "TaskFT:5:Hypothesis:12"; while the hypothesis is not attached, the text is "Hypothesis.12".
    return std::string("Task") + TaskTypeShortName(*m_pSourceHypothesis) + ":" +
           std::to_string(m_pSourceHypothesis->GetTask()->GetID()) + ":Hypothesis:" +
           std::to_string(m_pSourceHypothesis->GetID());
}

std::string COVDataColumnHypoteza::GetDefaultColumnName(const COVHypothesis& hypothesis) {
    return std::string("Hypothesis") + TaskTypeShortName(hypothesis) + ":" + hypothesis.GetTask()->GetName() + ":" +
           hypothesis.GetText();
}

bool COVDataColumnHypoteza::PrepareSourceData() {
    if (m_bPrepared) {
        return true;
    }
    COVDataColumn::PrepareSourceData();
    // Whatever the base call left in the flag is cleared, so that the column counts as prepared
    // only once the condition cedent has been rebuilt.
    m_bPrepared = false;
    if (m_pSourceHypothesis == nullptr) {
        return false;
    }
    RebuildCedent(m_condition, HypothesisRole::Condition);
    m_bPrepared = true;
    return true;
}

bool COVDataColumnHypoteza::PrepareSources() {
    // The sources come first, as a derived class may fill m_attributes there and the bit strings
    // are prepared for exactly those attributes.
    if (!PrepareSourceData()) {
        return false;
    }
    return m_attributes.PrepareBitStrings();
}

bool COVDataColumnHypoteza::CheckInDatabase(COVValidator& validator) {
    if (!COVDataColumn::CheckInDatabase(validator)) {
        return false;
    }
    // A missing hypothesis is reported only if the base check passed, so one column does not
    // report both here.
    if (m_pSourceHypothesis != nullptr) {
        return true;
    }
    ReportCheckError(validator, GetUnreadableReason());
    return false;
}

std::string COVDataColumnHypoteza::GetUnreadableReason() const {
    if (m_pSourceHypothesis != nullptr) {
        return COVDataColumn::GetUnreadableReason();
    }
    return "Source hypothesis '" + std::to_string(GetRecord()->m_nSourceHypothesisID) + "' for attribute '" +
           GetName() + "' is not ready!";
}

void COVDataColumnHypoteza::SetSourceHypothesis(COVHypothesis* pHypothesis) {
    // Setting the same hypothesis again keeps what has been prepared. The ID in the record is
    // never changed here, so a column detached with null can be attached again by that ID.
    if (pHypothesis == m_pSourceHypothesis) {
        return;
    }
    // What was prepared belongs to the hypothesis that was: the cedents name its attributes and categories.
    m_pSourceHypothesis = pHypothesis;
    m_bPrepared = false;
    m_attributes.RemoveAll();
    m_condition.SetParts(nullptr, CSortOVFTCedentPartArray());
}

bool COVDataColumnHypoteza::BeginPreparation() {
    // The qualified name bypasses virtual dispatch: a derived PrepareSourceData can call this
    // method without ending up in itself again.
    if (!COVDataColumnHypoteza::PrepareSourceData()) {
        return false;
    }
    // The caller still has its own cedents and attributes to prepare, so it must set the flag
    // itself when done. The attributes are emptied so that collecting starts afresh.
    m_bPrepared = false;
    m_attributes.RemoveAll();
    return true;
}

void COVDataColumnHypoteza::RebuildCedent(COVFTCedentBagManual& bag, HypothesisRole role) const {
    // The hypothesis must be attached; PrepareSourceData checks that before it calls this.
    bag.SetParts(m_pSourceHypothesis->GetTask()->GetDataTable(), m_pSourceHypothesis->GetPartList(role));
}

void COVDataColumnHypoteza::CollectCedentAttributes(HypothesisRole role) {
    CExtObArray attributes;
    attributes.SetOwning(false);
    // The roles add up in m_attributes: an attribute used in two of them is kept once, as
    // AddSourceAttribute drops repeats and nulls.
    m_pSourceHypothesis->GetPartList(role).CollectAttributes(attributes);
    for (int i = 0; i < attributes.GetSize(); ++i) {
        AddSourceAttribute(static_cast<COVAttribute*>(attributes.GetAt(i)));
    }
}

void COVDataColumnHypoteza::AddSourceAttribute(COVAttribute* pAttribute) {
    if (pAttribute != nullptr && m_attributes.Find(pAttribute) < 0) {
        m_attributes.Add(pAttribute);
    }
}

void COVDataColumnHypoteza::SetIntegerValue(COVValue& value, long nValue) {
    value.SetDouble(static_cast<double>(nValue));
}

void COVDataColumnHypoteza::SetNullValue(COVValue& value) {
    value.SetNull(true);
}

COVDataColumn* CreateHypothesisColumnObject(COVDataTable* pDataTable, CDBDataColumn* pRecord) {
    // A record whose hypothesis is not there still gets a column object, of the base class, which
    // cannot be prepared until a hypothesis is attached.
    if (pRecord->m_pSourceHypothesis == nullptr) {
        return new COVDataColumnHypoteza(pDataTable, pRecord);
    }
    const long nTaskType = SourceTaskType(*pRecord);
    for (const HypothesisColumnKind& kind : kHypothesisColumnKinds) {
        if (kind.nTaskType == nTaskType) {
            return kind.create(pDataTable, pRecord);
        }
    }
    // The hypothesis exists, but its task type has no entry in the table; the caller must be ready
    // for null.
    return nullptr;
}

void CSortOVDataColumnNameArray::ResolveSourceHypotheses(const COVTaskTop& task) {
    for (int i = 0; i < GetSize(); ++i) {
        auto* pColumn = dynamic_cast<COVDataColumnHypoteza*>(GetAt(i));
        // Columns already attached are left alone. If this task has no hypothesis with the ID, the
        // column stays unattached and a later call with another task can still find it.
        if (pColumn == nullptr || pColumn->GetSourceHypothesis() != nullptr) {
            continue;
        }
        const auto nID = static_cast<int>(pColumn->GetRecord()->m_nSourceHypothesisID);
        if (auto* pHypothesis = static_cast<COVHypothesis*>(task.GetHypotheses().FindID(nID))) {
            pColumn->SetSourceHypothesis(pHypothesis);
        }
    }
}

void ResolveSourceHypotheses(const COVTaskTop& task) {
    CSortOVDataTableNameArray& tables = g_OVMetabase.GetDataTables();
    for (int t = 0; t < tables.GetSize(); ++t) {
        tables.GetAt(t)->GetColumns().ResolveSourceHypotheses(task);
    }
}

void ForgetSourceHypotheses(const COVTaskTop& task) {
    ForEachHypothesisColumn([&task](COVDataColumnHypoteza& column) {
        // The task is compared through the hypothesis, so this must run while the task's
        // hypotheses still exist. Afterwards no column points to them, and the walk stays valid
        // because the columns themselves remain in place.
        if (column.GetSourceHypothesis() != nullptr && column.GetSourceHypothesis()->GetTask() == &task) {
            column.SetSourceHypothesis(nullptr);
        }
    });
}
