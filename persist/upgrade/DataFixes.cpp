/*
 * Corrects the records of a loaded metabase through a table of numbered functions, which
 * UpgradeDataFixes hands to its caller. A typical function takes a snapshot of one table, picks
 * the rows that meet its condition, changes them in memory and stores each one. Some of them build
 * on values that an earlier one wrote, so their order matters. Nothing here notes that a function
 * has run, and several would alter the data again if repeated, for example by adding a second
 * quantifier or counting an iteration twice; the caller has to run each one once.
 */
#include "persist/upgrade/DataFixes.h"

#include "base/Texts.h"
#include "persist/DBMetabase.h"
#include "persist/SortDBObjectArray.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBContravo.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBMutualDep.h"
#include "persist/data/DBWintab.h"
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBDFSettings.h"
#include "persist/tasks/DBETMCSettings.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBFTLiteral.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBKLSettings.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskDF.h"
#include "persist/tasks/DBTaskFT.h"
#include "persist/tasks/DBTaskKL.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The loaded records of a table, taken before the walk, so that a fix may delete the record it stands on.
template <class Record> std::vector<Record*> RecordsOf(CDBMetabase& metabase) {
    std::vector<Record*> records;
    // A table that the metabase does not have gives an empty list, so the fix simply does nothing.
    if (const CSortDBObjectArray* pTable = metabase.FindTableArray(Record::kTableName))
        for (int i = 0; i < pTable->GetSize(); ++i)
            records.push_back(static_cast<Record*>(pTable->GetRecordAt(i)));
    return records;
}

// A change of a value by which the owner's lists sort the record: it leaves them and joins them again.
template <class Record, class Change> void Reattached(Record& record, Change change) {
    // The record leaves its lists while it still has the old value and joins them with the new
    // one. Changed in place, it would stay at a position that no longer fits the sort order.
    record.DetachFromOwner();
    change();
    record.AttachToOwner();
}

// A missing reference gives 0, which equals none of the type IDs tested in these fixes, so such
// rows are passed over without a null check of their own.
long IDOf(const CDBObject* pRecord) {
    return pRecord != nullptr ? pRecord->GetID() : 0;
}

// The object is freed only after its row has been deleted. When the delete is refused or fails,
// the record stays loaded and the pointer stays valid.
void DeleteRecord(CDBObject* pRecord) {
    if (pRecord->DBDelete())
        delete pRecord;
}

// The BASE threshold that earlier versions kept on the task: a loaded task has none, so it gets what a new task
// has, 0 relative to the rows.
constexpr long kBaseThreshold = 0;
// Decides which parameter of the quantifier takes the threshold: beta when relative, alfa when
// absolute.
constexpr bool kBaseRelative = true;
constexpr long kBaseQuantifierType = 18;
constexpr long kTavixTaskSubType = 3;

// Every 4ft task gets its BASE threshold as a quantifier of its own.
void AddBaseQuantifiers(CDBMetabase& metabase) {
    for (CDBTaskFT* pRow : RecordsOf<CDBTaskFT>(metabase)) {
        CDBTask* pTask = pRow->m_pTask;
        if (pTask == nullptr)
            continue;
        // The pointer owns the quantifier until it is stored. A failed insert destroys it at the
        // end of the pass, while a successful one releases it to live on among the loaded records.
        auto pQuantifier = std::make_unique<CDBFTQuantifierSettings>();
        pQuantifier->SetID(CDBFTQuantifierSettings::NewID());
        pQuantifier->m_pTask = pTask;
        pQuantifier->m_pQuantifierType = FindDBFTQuantifierTypeInDatabase(kBaseQuantifierType, &metabase);
        if (kBaseRelative)
            pQuantifier->SetParamBeta(kBaseThreshold);
        else
            pQuantifier->SetParamAlfa(kBaseThreshold);
        pQuantifier->SetParamRelativ(kBaseRelative);
        if (pQuantifier->DBInsert())
            pQuantifier.release();
        // Tasks of this subtype also get the threshold written to their 4ft row, so for them the
        // value stands in both places.
        if (IDOf(pTask->m_pTaskSubType) == kTavixTaskSubType) {
            pRow->m_nParamBASE = kBaseThreshold;
            pRow->m_bParamBASERelativ = kBaseRelative;
            pRow->DBUpdate();
        }
    }
}

// Ownership works as for the BASE quantifier: a bag that cannot be inserted is destroyed here, a
// stored one is released.
void AddCedentBag(CDBTask* pTask, long nCedentType, long nMinLen) {
    auto pBag = std::make_unique<CDBFTCedentBagSettings>(CDBFTCedentBagSettings::NewID(), pTask,
                                                         FindDBCedentType(nCedentType));
    pBag->m_nMinLen = static_cast<std::int32_t>(nMinLen);
    if (pBag->DBInsert())
        pBag.release();
}

// The partial cedents of a task come in bags by their role: the condition for every task, antecedent and
// succedent where the task has them, the two sets of a set-difference task.
void AddCedentBags(CDBMetabase& metabase) {
    // A 4ft task gets the bags 4, 2 and 3. A set-difference task with a DF row meets both
    // conditions below and gets 4, 2, 3, 5 and 6; one with a DK or DC row gets 4, 5 and 6. The
    // remaining tasks get the condition bag alone. Types 3 and 5 demand a minimum length of 1, the
    // others 0.
    for (CDBTask* pTask : RecordsOf<CDBTask>(metabase)) {
        AddCedentBag(pTask, 4, 0);
        if (pTask->m_pTaskFT != nullptr || pTask->m_pTaskDF != nullptr) {
            AddCedentBag(pTask, 2, 0);
            AddCedentBag(pTask, 3, 1);
        }
        if (pTask->m_pTaskDK != nullptr || pTask->m_pTaskDC != nullptr || pTask->m_pTaskDF != nullptr) {
            AddCedentBag(pTask, 5, 1);
            AddCedentBag(pTask, 6, 0);
        }
    }
}

// The parameter is unused because the row comes from a code table lookup; it is there so that the
// function fits the table of fixes.
void RenameFTTaskSubType(CDBMetabase&) {
    CDBTaskSubType* pRow = FindDBTaskSubType(1);
    if (pRow == nullptr)
        return;
    pRow->SetName("4ft-Delvo task");
    pRow->m_strShortName = "4ft";
    pRow->m_strNotice = "Task for the 4ft-Delvo subsystem";
    pRow->DBUpdate();
}

// CEIL compares with "at most".
void CompareCeilAtMost(CDBMetabase& metabase) {
    for (CDBFTQuantifierSettings* pQuantifier : RecordsOf<CDBFTQuantifierSettings>(metabase)) {
        if (IDOf(pQuantifier->m_pQuantifierType) != 19)
            continue;
        // The compare type is changed through a detach and attach because the owner's list may
        // depend on it for its order; the store follows once the record is back in place.
        Reattached(*pQuantifier, [&] { pQuantifier->m_pCompareType = FindDBCompareType(3); });
        pQuantifier->DBUpdate();
    }
}

void MarkGeneratedTasksSolved(CDBMetabase& metabase) {
    for (CDBTask* pTask : RecordsOf<CDBTask>(metabase)) {
        // Tasks without generated hypotheses keep the status they have. The status set here is one
        // of those that the later iteration count looks for.
        if (!pTask->m_bHypothesisGenerated)
            continue;
        pTask->m_nTaskGenerationStatus = TaskGenerationStatus::Solved;
        pTask->DBUpdate();
    }
}

// The closing bound of a relative histogram range becomes a per-cent bound: -1 all of it, -2 half of it.
void CFRangesInPerCent(CDBMetabase& metabase) {
    for (CDBCFQuantifierSettings* pQuantifier : RecordsOf<CDBCFQuantifierSettings>(metabase)) {
        // Zero serves as the mark for "leave alone": -1 gives -100 and -2 gives -50, while a bound
        // such as 7 or -3 gives 0 and the row is not touched.
        const std::int32_t nToCol = pQuantifier->m_nToCol == -1 ? -100 : pQuantifier->m_nToCol == -2 ? -50 : 0;
        if (nToCol == 0)
            continue;
        pQuantifier->m_nToCol = nToCol;
        pQuantifier->DBUpdate();
    }
}

void ProlongSameFrequencies(CDBMetabase& metabase) {
    // Every 4ft row is overwritten, whatever it held before. These two flags are later copied to
    // the task by FTFlagsToTasks.
    for (CDBTaskFT* pRow : RecordsOf<CDBTaskFT>(metabase)) {
        pRow->m_bProlongSameFreqCoefficient = false;
        pRow->m_bProlongSameFreqLiteral = true;
        pRow->DBUpdate();
    }
}

void DeleteWorkspaceTab4(CDBMetabase& metabase) {
    if (const CSortDBObjectArray* pTabs = metabase.FindTableArray(CDBWintab::kTableName))
        if (CDBObject* pTab = pTabs->FindByID(4))
            DeleteRecord(pTab);
}

// A run that has ended, whether solved, interrupted or failed, counts as one iteration. Tasks in
// another state keep their index. Since the index is incremented and not set, a second pass would
// count the same run again.
void CountFinishedIterations(CDBMetabase& metabase) {
    for (CDBTask* pTask : RecordsOf<CDBTask>(metabase)) {
        const std::int32_t nStatus = pTask->m_nTaskGenerationStatus;
        if (nStatus != TaskGenerationStatus::Solved && nStatus != TaskGenerationStatus::Interrupted &&
            nStatus != TaskGenerationStatus::Failed)
            continue;
        ++pTask->m_nGenerationIterationIndex;
        pTask->DBUpdate();
    }
}

void ClearTabFilters(CDBMetabase& metabase) {
    for (CDBWintab* pTab : RecordsOf<CDBWintab>(metabase)) {
        if (pTab->m_nWinType != 80402)
            continue;
        pTab->m_strFiltrText.clear();
        pTab->DBUpdate();
    }
}

// Each pair gives an old cedent type and its replacement. A cedent whose type is in no pair is
// neither changed nor stored.
template <class Cedent> void RetypeCedents(CDBMetabase& metabase, std::initializer_list<std::pair<long, long>> types) {
    for (Cedent* pCedent : RecordsOf<Cedent>(metabase))
        for (const auto& [nFrom, nTo] : types) {
            if (IDOf(pCedent->m_pCedentType) != nFrom)
                continue;
            Reattached(*pCedent, [&] { pCedent->m_pCedentType = FindDBCedentType(nTo); });
            pCedent->DBUpdate();
            // One replacement per cedent: without the stop, a new type that also appeared as the
            // old type of a later pair would be converted twice.
            break;
        }
}

// The partial cedents of CF, KL, ETree and MCluster tasks get cedent types of their own procedure.
void OwnCedentTypes(CDBMetabase& metabase) {
    // Types 2 and 3 were shared between procedures, so the class of the cedent decides the new
    // type: 2 becomes 9 for CF but 10 for KL. Other types, such as the condition 4, stay as they
    // are.
    RetypeCedents<CDBCFCedentSettings>(metabase, {{2, 9}});
    RetypeCedents<CDBKLCedentSettings>(metabase, {{2, 10}, {3, 11}});
    RetypeCedents<CDBETCedentSettings>(metabase, {{2, 12}, {3, 13}});
    RetypeCedents<CDBMCCedentSettings>(metabase, {{2, 14}});
}

// A relative bound -n (the n-th part) becomes the per-cent bound -100/n, truncated toward zero; 0 stays 0.
std::int32_t PerCent(std::int32_t nBound) {
    // For example, -1 gives -100, -4 gives -25, and -3 gives -33 because the cast drops the
    // fraction. The test for 0 avoids a division by zero.
    return nBound == 0 ? 0 : static_cast<std::int32_t>(100.0 / nBound);
}

// A negative closing bound marks the range as relative, and only then are both bounds converted: 0
// to -2 becomes 0 to -50, while 1 to 5 stays. The bounds are references to members of the
// quantifier, so its update stores the new values.
template <class Quantifier> void RangeInPerCent(Quantifier& quantifier, std::int32_t& nFrom, std::int32_t& nTo) {
    if (nTo >= 0)
        return;
    nFrom = PerCent(nFrom);
    nTo = PerCent(nTo);
    quantifier.DBUpdate();
}

// Rows and columns are judged separately, so a quantifier may have one range converted and the
// other left absolute; with both relative it is stored twice. DC quantifiers have only their
// column range converted.
void ContingencyRangesInPerCent(CDBMetabase& metabase) {
    for (CDBKLQuantifierSettings* pQuantifier : RecordsOf<CDBKLQuantifierSettings>(metabase)) {
        RangeInPerCent(*pQuantifier, pQuantifier->m_nFromRow, pQuantifier->m_nToRow);
        RangeInPerCent(*pQuantifier, pQuantifier->m_nFromCol, pQuantifier->m_nToCol);
    }
    for (CDBDKQuantifierSettings* pQuantifier : RecordsOf<CDBDKQuantifierSettings>(metabase)) {
        RangeInPerCent(*pQuantifier, pQuantifier->m_nFromRow, pQuantifier->m_nToRow);
        RangeInPerCent(*pQuantifier, pQuantifier->m_nFromCol, pQuantifier->m_nToCol);
    }
    for (CDBDCQuantifierSettings* pQuantifier : RecordsOf<CDBDCQuantifierSettings>(metabase))
        RangeInPerCent(*pQuantifier, pQuantifier->m_nFromCol, pQuantifier->m_nToCol);
}

void BinarizeETreeLiterals(CDBMetabase& metabase) {
    for (CDBETLiteralSettings* pLiteral : RecordsOf<CDBETLiteralSettings>(metabase)) {
        // A type that was already chosen is kept; only literals without one get row 1.
        if (pLiteral->m_pBinarizeType != nullptr)
            continue;
        pLiteral->m_pBinarizeType = FindDBAttributeBinarizeType(1);
        pLiteral->DBUpdate();
    }
}

void DeleteFormerTabs(CDBMetabase& metabase) {
    // Tabs of type 40100 go only when they also show object 570; those of type 80502 go regardless
    // of the object. Deleting inside the loop works because the list was taken beforehand.
    for (CDBWintab* pTab : RecordsOf<CDBWintab>(metabase))
        if (pTab->m_nWinType == 80502 || (pTab->m_nWinType == 40100 && pTab->m_nDBObjectID == 570))
            DeleteRecord(pTab);
}

// Pairs the name of a date part, as it may end a column name, with its row in the date-part code
// table.
struct DatePartName {
    const char* name;
    long row;
};
// Row 1 has no entry here: it is the value by which DatePartsFromNames recognises a column whose
// part is still to be found.
constexpr DatePartName kDateParts[] = {
    {"year", 2},      {"month", 3},     {"day", 4},         {"hour", 5},       {"min", 6},         {"sec", 7},
    {"dayofweek", 8}, {"dayofyear", 9}, {"weekofyear", 10}, {"quarter", 11}, {"dayofrange", 12},
};

// A date-part column without its part takes it from the end of its name ("Born.Month"); its data table is
// initialised anew.
void DatePartsFromNames(CDBMetabase& metabase) {
    for (CDBDataColumn* pColumn : RecordsOf<CDBDataColumn>(metabase)) {
        if (pColumn->GetSubTypeID() != DataColumnKind::DatePart || IDOf(pColumn->m_pDatePartSubType) != 1)
            continue;
        const std::size_t nDot = pColumn->m_strName.rfind('.');
        // "Born.Month" gives "Month", which matches "month" without regard to case and so selects
        // row 3. A name without a dot is compared whole, so a column called just "Year" gets row
        // 2.
        const std::string part = nDot == std::string::npos ? pColumn->m_strName : pColumn->m_strName.substr(nDot + 1);
        for (const DatePartName& datePart : kDateParts)
            if (CompareNoCase(part, datePart.name) == 0)
                pColumn->m_pDatePartSubType = FindDBDatePartSubType(datePart.row);
        // A name that matches no part keeps row 1, but the column is still stored and its data
        // table still marked for initialisation.
        pColumn->DBUpdate();
        if (CDBDataTable* pTable = pColumn->m_pDataTable) {
            pTable->m_bInitialised = false;
            pTable->DBUpdate();
        }
    }
}

// The prime check and the extension flags move from the 4ft row to its task.
void FTFlagsToTasks(CDBMetabase& metabase) {
    // The values are copied, so the 4ft row keeps its own. The two same-frequency flags must
    // already have been set by ProlongSameFrequencies; otherwise the task would receive whatever
    // the row held before.
    for (const CDBTaskFT* pRow : RecordsOf<CDBTaskFT>(metabase)) {
        CDBTask* pTask = pRow->m_pTask;
        if (pTask == nullptr)
            continue;
        pTask->m_bPrimeCheck = pRow->m_bPrimeCheck;
        pTask->m_bPrimeCheckMinLen = pRow->m_bPrimeCheckMinLen;
        pTask->m_bIncludeSameFreqExtensionCoefficient = pRow->m_bProlongSameFreqCoefficient;
        pTask->m_bIncludeSameFreqExtensionLiteral = pRow->m_bProlongSameFreqLiteral;
        pTask->DBUpdate();
    }
}

void LookupFormulas(CDBMetabase& metabase) {
    for (CDBCTCharib* pCharib : RecordsOf<CDBCTCharib>(metabase)) {
        if (!pCharib->m_bLookupValueFlag)
            continue;
        // The copy has to precede the clearing, or the formula would be lost. For the same reason
        // the fix must not run twice: the second run would copy the emptied formula over the one
        // saved here.
        pCharib->m_strLookupFormula = pCharib->m_strFormula;
        pCharib->m_strFormula.clear();
        pCharib->DBUpdate();
    }
}

// Works for row classes that have both the joined-set flag and a construction type. Rows without
// the flag keep the type they have.
template <class Row> void JoinedSetConstruction(CDBMetabase& metabase) {
    for (Row* pRow : RecordsOf<Row>(metabase)) {
        if (!pRow->m_bJoinedSet)
            continue;
        pRow->m_pSDConstructionType = FindDBSDConstructionType(2);
        pRow->DBUpdate();
    }
}

void SDConstructionTypes(CDBMetabase& metabase) {
    JoinedSetConstruction<CDBTaskDF>(metabase);
    JoinedSetConstruction<CDBTaskDC>(metabase);
    JoinedSetConstruction<CDBTaskDK>(metabase);
}

void OrderByID(CDBMetabase& metabase) {
    for (CDBMutualDep* pMutualDep : RecordsOf<CDBMutualDep>(metabase)) {
        // IDs are unique within a table, so each record gets a position of its own, and the
        // resulting order is that of the IDs.
        pMutualDep->SetOrd(pMutualDep->GetID());
        pMutualDep->DBUpdate();
    }
    for (CDBWintab* pTab : RecordsOf<CDBWintab>(metabase)) {
        pTab->SetTabIndex(static_cast<int>(pTab->GetID()));
        pTab->DBUpdate();
    }
}

CDBDataTable* DataTableOf(const CDBAttribute* pAttribute) {
    // Null when the attribute or its data column is missing, so callers can compare tables without
    // checking each step of the way.
    return pAttribute != nullptr && pAttribute->m_pDataColumn != nullptr ? pAttribute->m_pDataColumn->m_pDataTable
                                                                         : nullptr;
}

// The first attribute, in the order of the attributes, of the data table with the name (without regard to case).
CDBAttribute* AttributeNamedIn(CDBMetabase& metabase, const CDBDataTable* pTable, const std::string& strName) {
    for (CDBAttribute* pAttribute : RecordsOf<CDBAttribute>(metabase))
        if (DataTableOf(pAttribute) == pTable && CompareNoCase(pAttribute->m_strName, strName) == 0)
            return pAttribute;
    return nullptr;
}

// The category at the position in the attribute's list; the position is limited to the last one.
CDBCategory* CategoryAt(const CDBAttribute& attribute, int nPosition) {
    const int nCount = attribute.m_categories.GetSize();
    // Position 7 in a list of five gives min(7, 4) = 4, the last category. An empty list is
    // handled first, since the limit would otherwise be -1.
    return nCount == 0 ? nullptr : attribute.m_categories.GetAt(std::min(nPosition, nCount - 1));
}

// The position counts from 0; -1 means that the category has no attribute or is not in that
// attribute's list.
int PositionInItsAttribute(const CDBCategory& category) {
    if (category.m_pAttribute == nullptr)
        return -1;
    const CSortDBChildArray<CDBCategory>& categories = category.m_pAttribute->m_categories;
    for (int i = 0; i < categories.GetSize(); ++i)
        if (categories.GetAt(i) == &category)
            return i;
    return -1;
}

// A 4ft literal may name an attribute of another data table than its task's: it moves to the attribute of the
// same name in the task's data table, and its stored coefficients to the categories at the same positions.
void LiteralsInTheTaskDataTable(CDBMetabase& metabase) {
    // The settings must be moved before the literals of the results: the second loop reads the
    // attribute of the settings to decide where the coefficients belong.
    for (CDBFTLiteralSettings* pLiteral : RecordsOf<CDBFTLiteralSettings>(metabase)) {
        const CDBFTCedentSettings* pCedent = pLiteral->m_pCedentSettings;
        const CDBTask* pTask = pCedent != nullptr ? pCedent->m_pTask : nullptr;
        if (pTask == nullptr || pLiteral->m_pAttribute == nullptr ||
            DataTableOf(pLiteral->m_pAttribute) == pTask->m_pDataTable)
            continue;
        // Without an attribute of that name in the task's data table the literal stays with its
        // old attribute, and the coefficients made from it then need no move.
        if (CDBAttribute* pAttribute = AttributeNamedIn(metabase, pTask->m_pDataTable, pLiteral->m_pAttribute->m_strName)) {
            pLiteral->SetAttribute(pAttribute);
            pLiteral->DBUpdate();
        }
    }
    for (CDBFTLiteral* pLiteral : RecordsOf<CDBFTLiteral>(metabase)) {
        const CDBAttribute* pAttribute =
            pLiteral->m_pLiteralSettings != nullptr ? pLiteral->m_pLiteralSettings->m_pAttribute : nullptr;
        if (pAttribute == nullptr)
            continue;
        for (int i = 0; i < pLiteral->m_coefficients.GetSize(); ++i) {
            CDBFTCoefficient* pCoefficient = pLiteral->m_coefficients.GetAt(i);
            const CDBCategory* pCategory = pCoefficient->m_pCategory;
            // A category that already belongs to the attribute of the settings is right as it is,
            // so results that were consistent are not rewritten.
            if (pCategory == nullptr || pCategory->m_pAttribute == pAttribute)
                continue;
            const int nPosition = PositionInItsAttribute(*pCategory);
            // The old position is looked up in the old attribute and applied to the new one: the
            // third category goes to the third, or to the last when the new attribute has fewer. A
            // coefficient for which no category can be found keeps its old one.
            CDBCategory* pMoved = nPosition >= 0 ? CategoryAt(*pAttribute, nPosition) : nullptr;
            if (pMoved == nullptr)
                continue;
            pCoefficient->SetCategory(pMoved);
            pCoefficient->DBUpdate();
        }
    }
}

void GeoColumnKinds(CDBMetabase& metabase) {
    for (CDBDataColumn* pColumn : RecordsOf<CDBDataColumn>(metabase)) {
        if (pColumn->GetSubTypeID() != DataColumnKind::Geographic)
            continue;
        // Both references are set without looking at their former values, so all geographic
        // columns end up with the same kind and distance type.
        pColumn->m_pGeoColumnSubType = FindDBGeoColumnSubType(2);
        pColumn->m_pGeoDistanceType = FindDBGeoDistanceType(2);
        pColumn->DBUpdate();
    }
}

// The entries ascend by number, and a new one belongs where its number falls. Walking them in this
// order sets the generation status (48) before iterations are counted (92), and the same-frequency
// flags (58) before they are copied to the tasks (118).
constexpr DataFix kFixes[] = {
    {28, AddBaseQuantifiers},
    {33, AddCedentBags},
    {35, RenameFTTaskSubType},
    {40, CompareCeilAtMost},
    {48, MarkGeneratedTasksSolved},
    {55, CFRangesInPerCent},
    {58, ProlongSameFrequencies},
    {91, DeleteWorkspaceTab4},
    {92, CountFinishedIterations},
    {93, ClearTabFilters},
    {100, OwnCedentTypes},
    {101, ContingencyRangesInPerCent},
    {109, BinarizeETreeLiterals},
    {111, DeleteFormerTabs},
    {113, DatePartsFromNames},
    {118, FTFlagsToTasks},
    {127, LookupFormulas},
    {137, SDConstructionTypes},
    {147, OrderByID},
    {151, LiteralsInTheTaskDataTable},
    {152, GeoColumnKinds},
};

} // namespace

// The span refers to a constant table that lives as long as the program, so the caller may keep it
// and frees nothing.
std::span<const DataFix> UpgradeDataFixes() {
    return kFixes;
}
