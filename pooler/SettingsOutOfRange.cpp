/*
 * Walks the records that hold a task's settings and tests each against the rows of kSettingRanges
 * for its table, ending at the first value refused. VisitSettingRecords fixes the order of the
 * walk, and so which of several bad settings is named. Refusal judges one column of one record,
 * reading it through StoredNumber. An empty string means that no row refused anything, both from
 * Refusal and from the whole search.
 */
#include "pooler/SettingsOutOfRange.h"

#include "base/Texts.h"
#include "model/OVTask.h"
#include "model/SettingRanges.h"
#include "model/tasks/OVMCCedentSettings.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBETMCSettings.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskDF.h"
#include "persist/tasks/DBTaskET.h"
#include "persist/tasks/DBTaskFT.h"
#include "persist/tasks/DBTaskKL.h"
#include "persist/tasks/DBTaskMC.h"

#include <cstdlib>
#include <functional>
#include <optional>

namespace {

// The cedent types whose partial cedents a task may list: antecedent to variable succedent, condition included.
constexpr long kFirstCedentType = 2;
constexpr long kLastCedentType = 8;

// A record of the task's settings and what names it in a message beside the task: " (partial cedent 'Money')".
using RecordVisit = std::function<bool(CDBObject& record, const std::string& strWhere)>;

// The text starts with a space because Refusal puts it straight after the number; an empty one
// then leaves no gap before "is not supported".
std::string Where(const char* pszKind, const std::string& strName) {
    return FormatRecordMessage(" (%s '%s')", pszKind, strName.c_str());
}

// Every record of the task that holds settings, the task's own first; stops when the visit answers false.
bool VisitSettingRecords(COVTask& task, const RecordVisit& visit) {
    CDBTask& record = *task.GetRecord();
    // Entries may be null and are passed over below. They share the task's own empty place text,
    // as the column name alone tells where their setting is.
    CDBObject* const procedures[] = {record.m_pTaskFT, record.m_pTaskKL, record.m_pTaskCF, record.m_pTaskDF,
                                     record.m_pTaskAF, record.m_pTaskET, record.m_pTaskMC};
    if (!visit(record, "")) {
        return false;
    }
    for (CDBObject* pProcedure : procedures) {
        if (pProcedure != nullptr && !visit(*pProcedure, "")) {
            return false;
        }
    }
    const CSortDBChildArray<CDBFTCedentBagSettings>& bags = record.GetFTCedentBags();
    for (int i = 0; i < bags.GetSize(); ++i) {
        CDBFTCedentBagSettings& bag = *bags.GetAt(i);
        if (!visit(bag, Where("cedent", bag.GetName()))) {
            return false;
        }
    }
    // Both ends count, so the types 2 to 8 are asked for, whatever the task's procedure.
    for (long nType = kFirstCedentType; nType <= kLastCedentType; ++nType) {
        const CSortDBChildArray<CDBFTCedentSettings>& partials =
            record.GetFTCedentSettingsArray(FindDBCedentType(nType));
        for (int i = 0; i < partials.GetSize(); ++i) {
            CDBFTCedentSettings& partial = *partials.GetAt(i);
            if (!visit(partial, Where("partial cedent", partial.m_strName))) {
                return false;
            }
            // A literal is visited right after its partial cedent and carries that cedent's name
            // in the message.
            for (int j = 0; j < partial.m_literals.GetSize(); ++j) {
                if (!visit(*partial.m_literals.GetAt(j), Where("a literal of the partial cedent", partial.m_strName))) {
                    return false;
                }
            }
        }
    }
    // The partial groups are reached through the model object, not the task's record, hence the
    // cast; for another kind of task it gives null and the walk is done.
    if (auto* pClusters = dynamic_cast<COVTaskMC*>(&task)) {
        const CSortOVSettingsOrderArray& groups = pClusters->GetMCCedentList();
        for (int i = 0; i < groups.GetSize(); ++i) {
            CDBMCCedentSettings& group = *static_cast<COVMCCedentSettings*>(groups.GetAt(i))->GetRecord();
            if (!visit(group, Where("partial group", group.GetName()))) {
                return false;
            }
        }
    }
    return true;
}

// The stored number of a column of the record; none for a column it lacks.
std::optional<double> StoredNumber(CDBObject& record, const char* pszColumn) {
    std::string strText;
    CDBObject* pNext = nullptr;
    std::string strRest;
    if (!record.GetColumnValue(strText, pszColumn, pNext, strRest)) {
        return std::nullopt;
    }
    // strtod gives 0 for a text that begins with no number, so an empty text is judged as 0 and
    // not as an absent column.
    return std::strtod(strText.c_str(), nullptr);
}

// Why the row's value is refused, or empty.
std::string Refusal(CDBObject& record, const SSettingRangeRow& row, const std::string& strWhere) {
    const std::optional<double> value = StoredNumber(record, row.pszColumn);
    // A column the record lacks has nothing to refuse, so a range row does no harm there.
    if (!value) {
        return {};
    }
    const std::string strAsked = FormatRecordMessage("%s = %s%s is not supported: ", row.pszColumn,
                                                     SettingNumberText(*value).c_str(), strWhere.c_str());
    if (!row.range.Holds(*value)) {
        return strAsked + "it must be " + row.range.Text();
    }
    if (row.pszBoundingColumn != nullptr) {
        const std::optional<double> bound = StoredNumber(record, row.pszBoundingColumn);
        // The second limit is another column of the same record, tested once the fixed range
        // holds. With a bound of 3, a value of 3 passes and 4 is refused; a bounding column the
        // record lacks sets no limit.
        if (bound && *value > *bound) {
            return strAsked + FormatRecordMessage("it must be at most %s = %s, beyond which nothing is sought",
                                                  row.pszBoundingColumn, SettingNumberText(*bound).c_str());
        }
    }
    return {};
}

} // namespace

std::string FindSettingOutOfRange(COVTask& task) {
    std::string strRefusal;
    // The visit answers false just when strRefusal has been filled, which stops the walk and keeps
    // that message. Every passing row sets it back to empty, so the string returned at the end
    // needs no flag beside it.
    VisitSettingRecords(task, [&](CDBObject& record, const std::string& strWhere) {
        const std::string strTable = record.TableNameSQL();
        for (const SSettingRangeRow& row : kSettingRanges) {
            if (CompareNoCase(strTable, row.pszTable) == 0) {
                strRefusal = Refusal(record, row, strWhere);
                if (!strRefusal.empty()) {
                    return false;
                }
            }
        }
        return true;
    });
    return strRefusal;
}
