/*
 * Turns a loaded task into the plan its generation runs on, runs it, and writes what was found to
 * the metabase or to a file. Prepare must come first: it sets the record count and memory budget
 * that the card reckoning uses, and fills the attributes, cards and literal settings that
 * InsertFTLiterals later reads back by index and ID. Run may hand found hypotheses to the file in
 * portions; Store and WriteHypothesisFile take those still held. Both build records through
 * InsertHypothesis and differ in the insert function they pass.
 */
#include "pooler/TaskGeneration.h"

#include "base/AutoGuards.h"
#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/OVDataTable.h"
#include "model/OVTask.h"
#include "model/hypotheses/OVHypothesis.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DatabaseMode.h"
#include "persist/RowBatch.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBCategory.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/RecordTransaction.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBFTLiteral.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBTask.h"
#include "pooler/CardBudget.h"

#include <algorithm>
#include <limits>

namespace {

constexpr long kBasicLiteral = 1;
enum CedentTypeID { kCondition = 4, kFirstSet = 5, kSecondSet = 6 };
// Cedent lengths when the task has no bag for the cedent type: the partial cedents alone bound it.
constexpr int kUnboundedLength = 1 << 20;
// How many records a store holds before it writes and frees them: a few megabytes.
constexpr std::size_t kRecordsHeldInStore = 4096;
// A reckoning of bytes stops here rather than wrap.
constexpr std::uint64_t kMostBytes = std::numeric_limits<std::uint64_t>::max();

// A null row reads as 0, so the callers can compare IDs without a null test of their own.
long RowID(const CDBObject* pRow) {
    return pRow != nullptr ? pRow->GetID() : 0;
}

// The position of the category among the attribute's categories, or -1.
int PositionOf(const COVAttribute& attribute, const CDBCategory* pCategory) {
    const CSortOVCategoryOrderArray& categories = attribute.GetCategories();
    // Records are compared by address, and a null category ends the loop at once, which gives -1.
    for (int i = 0; pCategory != nullptr && i < categories.GetSize(); ++i) {
        if (categories.GetAt(i)->GetRecord() == pCategory) {
            return i;
        }
    }
    return -1;
}

// The position of the first category whose bool type has this ID, or -1 when the attribute has
// none.
int BoolCategory(const COVAttribute& attribute, long nBoolType) {
    const CSortOVCategoryOrderArray& categories = attribute.GetCategories();
    for (int i = 0; i < categories.GetSize(); ++i) {
        if (RowID(categories.GetAt(i)->GetRecord()->m_pBoolType) == nBoolType) {
            return i;
        }
    }
    return -1;
}

} // namespace

TaskGeneration::TaskGeneration(COVTask& task) : m_task(task) {}

// The cards come from the attributes and m_cards holds bare pointers to them, so they are released
// only when the generation itself goes.
TaskGeneration::~TaskGeneration() {
    for (COVAttribute* pAttribute : m_attributes) {
        pAttribute->ReleaseKartaKategorie();
    }
}

// Gives an attribute one index however many literals use it. On first use its cards are counted
// against the budget, prepared and noted. m_attributes, m_literalCardBytes and m_cards grow
// together, so that the one index serves all three. An answer of -1 comes with the reason in
// strError.
int TaskGeneration::AttributeIndex(COVAttribute* pAttribute, std::string& strError) {
    const auto found = std::find(m_attributes.begin(), m_attributes.end(), pAttribute);
    if (found != m_attributes.end()) {
        return static_cast<int>(found - m_attributes.begin());
    }
    COVCategoryArray withMissing;
    pAttribute->GetCategoriesWithMissing(withMissing);
    // The missing category is counted too, and the budget is asked before the bit strings are
    // made, so an attribute too large is refused before it takes the memory.
    const std::uint64_t nCategoryBytes =
        CategoryCardsBytes(withMissing.GetSize(), m_nRecords, pAttribute->IsBitStringSizeOverThreshold());
    if (!CardsFit(nCategoryBytes, *pAttribute, nCategoryBytes, strError)) {
        return -1;
    }
    // With the task's ID the reason of a refusal joins the task's message, and the model keeps the lock fresh. Data
    // whose file or folder refuses writes cannot even be read in its journal mode: that is said as the cause.
    if (!pAttribute->PrepareBitStrings(false, m_task.GetID())) {
        strError = FormatRecordMessage("The categories of the attribute '%s' could not be prepared",
                                       pAttribute->GetName().c_str());
        if (const std::string& strReadOnly = GetDataMiningDatabase().GetNotWritableReason(); !strReadOnly.empty()) {
            strError += ": " + strReadOnly;
        }
        return -1;
    }
    // The attribute joins the list before its cards are looked at, so the destructor releases them
    // even when a category below is refused.
    m_attributes.push_back(pAttribute);
    m_literalCardBytes.push_back(0);
    GenerationAttribute& cards = m_cards.emplace_back();
    const CSortOVCategoryOrderArray& categories = pAttribute->GetCategories();
    for (int i = 0; i < categories.GetSize(); ++i) {
        const CKartaVlastnosti* pCard = categories.GetAt(i)->GetKarta();
        if (pCard == nullptr || pCard->GetKind() != CKartaVlastnosti::kindBit) {
            strError = FormatRecordMessage("The attribute '%s' has a category without its rows",
                                           pAttribute->GetName().c_str());
            return -1;
        }
        // The kind tested above is what permits the static cast. Position i here is position i
        // among the attribute's categories, the numbering that PositionOf and BoolCategory give
        // and InsertFTLiterals expects.
        cards.categoryCards.push_back(static_cast<const CKartaVlastnostiBit*>(pCard));
    }
    // An attribute with no X-category card is accepted; only a card of another kind is refused.
    if (const CKartaVlastnosti* pMissing = pAttribute->GetXCategoryKarta(); pMissing != nullptr) {
        if (pMissing->GetKind() != CKartaVlastnosti::kindBit) {
            strError = FormatRecordMessage("The X-category of the attribute '%s' has no rows",
                                           pAttribute->GetName().c_str());
            return -1;
        }
        cards.pMissingCard = static_cast<const CKartaVlastnostiBit*>(pMissing);
    }
    return static_cast<int>(m_attributes.size() - 1);
}

// Builds the plan of one cedent type from the task's partial cedents and their literals, in the
// task's order. On the way it registers each attribute and adds up the bytes of the literals'
// cards for LiteralCardsFit. When it answers false the plan is part filled and must not be run.
bool TaskGeneration::AddFTCedent(long nCedentType, CedentPlan& plan, std::string& strError) {
    CDBCedentType* pType = FindDBCedentType(nCedentType);
    const CSortOVSettingsOrderArray& partials = m_task.GetCedentSettingsArray(pType);
    int nPartialMax = 0;
    for (int p = 0; p < partials.GetSize(); ++p) {
        const auto* pPartial = static_cast<const COVFTCedentSettings*>(partials.GetAt(p));
        const CDBFTCedentSettings& record = *pPartial->GetRecord();
        PartialCedentPlan& partial = plan.partials.emplace_back();
        partial.nMinLen = record.m_nMinLen;
        // A partial cedent cannot be longer than its list of literals: a maximum of 5 with 3
        // literals becomes 3. The sum of these maxima bounds the whole cedent below.
        partial.nMaxLen = std::min<int>(record.m_nMaxLen, pPartial->GetLiterals().GetSize());
        partial.bDisjunction = pPartial->IsDisjunction();
        nPartialMax += partial.nMaxLen;
        for (int l = 0; l < pPartial->GetLiterals().GetSize(); ++l) {
            const auto* pLiteral = static_cast<const COVFTLiteralSettings*>(pPartial->GetLiterals().GetAt(l));
            CDBFTLiteralSettings& settings = *pLiteral->GetRecord();
            COVAttribute* pAttribute = pLiteral->GetAttribute();
            if (pAttribute == nullptr) {
                strError = FormatRecordMessage("A literal of '%s' has no attribute", pPartial->GetName().c_str());
                return false;
            }
            const int nAttribute = AttributeIndex(pAttribute, strError);
            if (nAttribute < 0) {
                return false;
            }
            LiteralPlan& literal = partial.literals.emplace_back();
            literal.nAttribute = nAttribute;
            const long nKind = RowID(settings.m_pCoefficientType);
            // Tested before the cast, so that no ID below the first kind or above the last becomes
            // a CoefficientKind.
            if (nKind < static_cast<long>(CoefficientKind::Subset) ||
                nKind > static_cast<long>(CoefficientKind::CyclicalSequence)) {
                strError = FormatRecordMessage("The literal on '%s' in '%s' has no known coefficient type",
                                               pAttribute->GetName().c_str(), pPartial->GetName().c_str());
                return false;
            }
            literal.shape.kind = static_cast<CoefficientKind>(nKind);
            literal.shape.nCategories = pAttribute->GetCategories().GetSize();
            literal.shape.nMinLen = settings.m_nMinLen;
            literal.shape.nMaxLen = settings.m_nMaxLen;
            // This and the two positions after it are -1 when the attribute has no such category.
            literal.shape.nOneCategory = PositionOf(*pAttribute, settings.m_pCategory);
            literal.shape.nTrueCategory = BoolCategory(*pAttribute, COVCategory::BoolTrue);
            literal.shape.nFalseCategory = BoolCategory(*pAttribute, COVCategory::BoolFalse);
            // A literal with no gace row is taken as positive.
            literal.gace = settings.m_pGaceType != nullptr ? static_cast<GaceKind>(RowID(settings.m_pGaceType))
                                                           : GaceKind::Positive;
            literal.bBasic = RowID(settings.m_pLiteralType) == kBasicLiteral;
            literal.nEquivalenceClass = RowID(settings.m_pEquivalenceClass);
            literal.nSettingsID = settings.GetID();
            // Added, not assigned, since several literals may share one attribute and each needs
            // cards of its own.
            m_literalCardBytes[nAttribute] += LiteralCardsBytes(literal, m_nRecords);
            // A found literal carries only this ID; InsertFTLiterals uses it to get back to the
            // settings record.
            m_literalSettings[settings.GetID()] = &settings;
        }
    }
    plan.nMinLen = 0;
    // Without a bag the partial cedents decide: maxima of 2 and 3 give min(1048576, 5) = 5. A bag
    // with a maximum of 4 brings that down to 4.
    plan.nMaxLen = kUnboundedLength;
    if (const COVFTCedentBagSettings* pBag = m_task.GetCedentBags().FindByCedentType(pType)) {
        plan.nMinLen = static_cast<int>(pBag->GetEffectiveMinLen());
        plan.nMaxLen = pBag->GetRecord()->m_nMaxLen;
    }
    plan.nMaxLen = std::min(plan.nMaxLen, nPartialMax);
    return true;
}

bool TaskGeneration::AddSetPairCedents(SetPairTask& task, const CDBObject* pConstructionType,
                                       bool bStrictDisjunction, std::string& strError) {
    const long nConstruction = RowID(pConstructionType);
    // An ID that is neither the joined nor the inverse construction, a null row's 0 included,
    // falls to Simple unless it equals one of those two.
    task.construction = nConstruction == static_cast<long>(SetConstruction::JoinedSet)    ? SetConstruction::JoinedSet
                        : nConstruction == static_cast<long>(SetConstruction::InverseSet) ? SetConstruction::InverseSet
                                                                                          : SetConstruction::Simple;
    task.bStrictDisjunction = bStrictDisjunction;
    return AddFTCedent(kCondition, task.condition, strError) && AddFTCedent(kFirstSet, task.firstSet, strError) &&
           AddFTCedent(kSecondSet, task.secondSet, strError);
}

void TaskGeneration::NoteMissingParameters(const char* pszProcedure, std::string& strError) const {
    strError = FormatRecordMessage("The task '%s' has no %s parameters", m_task.GetRecord()->m_strName.c_str(),
                                   pszProcedure);
}

bool TaskGeneration::PrepareCells(const CDBObject* pAggregateType, COVAttribute* pAggregate, CellMeasure& cells,
                                  std::string& strError) const {
    return PrepareCellMeasure(pAggregateType, pAggregate, m_nRecords, m_task.GetRecord()->m_strName, cells, strError);
}

// The order matters: PrepareProcedure registers attributes, which needs the record count and the
// budget, and LiteralCardsFit can judge the literals' cards only when all cedents have added
// theirs.
bool TaskGeneration::Prepare(std::string& strError) {
    if (m_task.GetDataTable() == nullptr) {
        strError = FormatRecordMessage("The task '%s' has no data table", m_task.GetRecord()->m_strName.c_str());
        return false;
    }
    m_nRecords = m_task.GetDataTable()->GetRecordCount();
    m_memory.emplace();
    return m_memory->LeavesRoom(strError) && PrepareProcedure(strError) && LiteralCardsFit(strError);
}

// Reserves nMore bytes of the budget, or explains the refusal and reserves nothing. nBytes is the
// named attribute's own share and serves the message only: AttributeIndex passes the same number
// for both, while LiteralCardsFit passes the sum for all attributes and the share of the largest.
bool TaskGeneration::CardsFit(std::uint64_t nMore, const COVAttribute& attribute, std::uint64_t nBytes,
                              std::string& strError) {
    const std::uint64_t nBound = m_memory->GetBytes();
    // Compared by subtraction so that the sum cannot wrap: with a bound of 100 and 70 taken, 40
    // more is tested against 30 and refused. The first test keeps the subtraction from going below
    // zero.
    if (m_nCardBytes <= nBound && nMore <= nBound - m_nCardBytes) {
        m_nCardBytes += nMore;
        return true;
    }
    const std::uint64_t nAll =
        nMore > kMostBytes - m_nCardBytes ? kMostBytes : m_nCardBytes + nMore;
    strError = CardsPastMemoryText(m_memory->Describe(), nAll, attribute.GetName(),
                                   attribute.GetCategories().GetSize(), m_nRecords, nBytes);
    return false;
}

// Adds up the literals' cards of all attributes and asks for them in one go, naming the attribute
// with the most. Shares of 10, 40 and 40 ask for 90 and name the second attribute, as a tie keeps
// the earlier one.
bool TaskGeneration::LiteralCardsFit(std::string& strError) {
    std::uint64_t nAllBytes = 0;
    std::size_t nLargest = 0;
    for (std::size_t i = 0; i < m_literalCardBytes.size(); ++i) {
        const std::uint64_t nBytes = m_literalCardBytes[i];
        nAllBytes = nBytes > kMostBytes - nAllBytes ? kMostBytes : nAllBytes + nBytes;
        nLargest = nBytes > m_literalCardBytes[nLargest] ? i : nLargest;
    }
    // The test for 0 comes first because a task without attributes has no entry at nLargest to
    // name.
    return nAllBytes == 0 || CardsFit(nAllBytes, *m_attributes[nLargest], m_literalCardBytes[nLargest], strError);
}

// The limits hold references to the local budget and to this object, so they are good only during
// the RunProcedure call. A negative maximum of hypotheses in the task's record is passed on as 0.
GenerationOutcome TaskGeneration::Run(const std::function<bool()>& keepGoing) {
    const MemoryBudget memory;
    GenerationLimits limits;
    limits.nMaxHypotheses = std::max<long>(0, m_task.GetRecord()->m_nHypothesesCountMax);
    limits.keepGoing = keepGoing;
    limits.memoryFits = [&memory] { return memory.Fits(); };
    // Handing over frees hypotheses during the run, so it is offered only where the task writes
    // them to a file and a found one will not change later.
    if (m_task.GetRecord()->m_bHypothesesInTxtFlag && IsFinalWhenFound()) {
        limits.handOver = [this] { return HandOverFound(); };
    }
    GenerationOutcome outcome;
    // Only the progress part of the outcome is assigned here; the count and the budget's text are
    // added after it.
    static_cast<GenerationProgress&>(outcome) = RunProcedure(limits);
    outcome.nHypotheses = m_nHandedOver + FoundCount();
    outcome.strMemoryBudget = memory.Describe();
    return outcome;
}

// Writes the held hypotheses to the file and frees them. The count rises after the write, which
// numbers from the old count, and before the release, which ends what FoundCount can tell. After a
// failure the flag keeps WriteHypothesisFile from writing the rest.
bool TaskGeneration::HandOverFound() {
    m_bHandOverFailed = !WriteHeld();
    m_nHandedOver += FoundCount();
    ReleaseFound();
    // The file is asked about as well, because WriteHypotheses also answers true when its loop
    // ends on a dropped file.
    return !m_bHandOverFailed && !IsFileLost();
}

bool TaskGeneration::IsFileLost() const {
    const auto* pTask = dynamic_cast<const COVTaskTop*>(&m_task);
    return pTask != nullptr && pTask->GetRecord()->m_bHypothesesInTxtFlag && pTask->HasFileFailed();
}

// Makes a record for each literal of one cedent and one for each of its categories. The literal
// goes in first, since its coefficients point to it. A settings ID that AddFTCedent never noted
// makes the lookup throw, and an action state of 0 leaves that link null.
bool TaskGeneration::InsertFTLiterals(CDBHypothesis& header, long nCedentType,
                                      const std::vector<HypothesisLiteral>& literals,
                                      const RecordInsert& insert, long nActionState) const {
    CDBTask& task = *m_task.GetRecord();
    // A literal's index counts within its partial cedent, whose literals come one after another.
    const CDBFTCedentSettings* pPartial = nullptr;
    std::int32_t nChildIndex = 0;
    for (const HypothesisLiteral& part : literals) {
        CDBFTLiteralSettings* pSettings = m_literalSettings.at(part.nSettingsID);
        // Literals of the partial cedents A, A, B get the indexes 0, 1, 0. The first starts at 0
        // because no settings match the null pPartial.
        nChildIndex = pSettings->m_pCedentSettings == pPartial ? nChildIndex + 1 : 0;
        pPartial = pSettings->m_pCedentSettings;
        auto* pLiteral = new CDBFTLiteral;
        pLiteral->m_pHypothesis = &header;
        pLiteral->m_pCedentType = FindDBCedentType(nCedentType);
        pLiteral->m_pActionState = nActionState != 0 ? FindDBActionStateType(nActionState) : nullptr;
        pLiteral->m_pLiteralSettings = pSettings;
        pLiteral->m_nChildIndex = nChildIndex;
        pLiteral->m_bNegation = part.bNegated;
        pLiteral->m_pResultTask = &task;
        if (!insert(pLiteral)) {
            return false;
        }
        const CSortOVCategoryOrderArray& categories = m_attributes[part.nAttribute]->GetCategories();
        for (int nCategory : part.categories) {
            auto* pCoefficient = new CDBFTCoefficient;
            pCoefficient->m_pLiteral = pLiteral;
            pCoefficient->m_pCategory = categories.GetAt(nCategory)->GetRecord();
            pCoefficient->m_pResultTask = &task;
            if (!insert(pCoefficient)) {
                return false;
            }
        }
    }
    return true;
}

bool TaskGeneration::InsertSetPairLiterals(CDBHypothesis& header, const SetPairLiterals& literals,
                                           const RecordInsert& insert) const {
    return InsertFTLiterals(header, kCondition, literals.condition, insert) &&
           InsertFTLiterals(header, kFirstSet, literals.firstSet, insert) &&
           InsertFTLiterals(header, kSecondSet, literals.secondSet, insert);
}

// nFound is the position among the hypotheses held now, from 0, while nOrd is the number the
// record shows, from 1. The ID and the header's values are set before the insert, so that the
// record goes in complete and the detail records can refer to it. After a refused insert the
// record is not touched again.
CDBHypothesis* TaskGeneration::InsertHypothesis(long nFound, long nOrd, const RecordInsert& insert) {
    auto* pHypothesis = new CDBHypothesis;
    pHypothesis->SetID(CDBHypothesis::NewID());
    pHypothesis->m_nOrd = static_cast<std::int32_t>(nOrd);
    pHypothesis->m_pTask = m_task.GetRecord();
    pHypothesis->m_bDBObjectValid = true;
    FillHeader(nFound, *pHypothesis);
    if (!insert(pHypothesis) || !InsertFound(nFound, *pHypothesis, insert)) {
        return nullptr;
    }
    return pHypothesis;
}

// Replaces the task's results in the metabase. With bHypotheses false the former results still go
// and the ranges are still stored, but no hypothesis is. The lock is asked for before each
// hypothesis, and every early return leaves before the commit.
bool TaskGeneration::Store(bool bHypotheses, const std::function<bool()>& keepLock) {
    CDBTask& task = *m_task.GetRecord();
    CRecordTransaction transaction(task.GetDatabase());
    // The former results go in the same transaction: a reader sees the old hypotheses or the new, never a mix.
    auto* pTaskTop = dynamic_cast<COVTaskTop*>(&m_task);
    if (pTaskTop == nullptr || !pTaskTop->DeleteResults()) {
        return false;
    }
    const RecordInsert store = [&transaction](CDBObject* pRecord) { return transaction.Insert(pRecord) != nullptr; };
    // The rows go many to a statement, each statement still in the one transaction.
    CRowBatch batch(task.GetDatabase());
    const long nStored = bHypotheses ? FoundCount() : 0;
    // Taken after the former results are deleted, so the steps counted from it are those of the
    // new hypotheses.
    const std::size_t nMark = StoredMark();
    for (long nFound = 0; nFound < nStored; ++nFound) {
        if (!keepLock() || InsertHypothesis(nFound, nFound + 1, store) == nullptr || !ReleaseStored(nMark)) {
            return false;
        }
    }
    // The rows still waiting in the batch must reach the database before the commit, or they would
    // not be part of it.
    return batch.Flush() && StoreRanges() &&
           transaction.Commit(FormatRecordMessage("Error storing the hypotheses of task '%s'!", task.m_strName.c_str()));
}

std::size_t TaskGeneration::StoredMark() const {
    return CRecordTransaction::NotedSteps();
}

// Keeps a long store from holding all its records in memory. With a mark of 100 nothing happens
// until 4196 steps are noted. The batch is flushed first, so that no record is freed while its row
// still waits to be written.
bool TaskGeneration::ReleaseStored(std::size_t nMark) {
    CRowBatch* pBatch = CRowBatch::Active(m_task.GetRecord()->GetDatabase());
    if (pBatch == nullptr || StoredMark() < nMark + kRecordsHeldInStore) {
        return true;
    }
    if (!pBatch->Flush()) {
        return false;
    }
    // Where the transaction could not be undone without them, the records stay, as they did before.
    CRecordTransaction::ReleaseInsertedSince(nMark);
    return true;
}

bool TaskGeneration::WriteHypothesisFile() {
    return !m_bHandOverFailed && WriteHeld();
}

// Writes the hypotheses held now, if the task stores to a file. A COVTaskTop that does not has
// nothing to write, which counts as success; any other task gives false.
bool TaskGeneration::WriteHeld() {
    auto* pTask = dynamic_cast<COVTaskTop*>(&m_task);
    if (pTask == nullptr || !pTask->IsStoringToFile()) {
        return pTask != nullptr;
    }
    // The hypotheses are made as the results load makes them; while the run is marked under way their literals
    // would stay out of their parts.
    pTask->SetGenerating(false);
    // The answer is kept so that the generating mark is set again whether or not the write
    // succeeded.
    const bool bWritten = WriteHypotheses(*pTask);
    pTask->SetGenerating(true);
    return bWritten;
}

bool TaskGeneration::WriteHypotheses(COVTaskTop& task) {
    // From records that are never stored, one at a time, so that a run that keeps its hypotheses out of the
    // metabase holds no more than one in the model.
    CAutoOnOff inMemoryOnly(&g_bRowWritesSuspended);
    // A refused record is deleted here, so a caller that gets false must let go of its pointer.
    const RecordInsert keep = [](CDBObject* pRecord) {
        if (!pRecord->DBInsert()) {
            delete pRecord;
            return false;
        }
        return true;
    };
    // A write that fails drops the file, which ends the loop; the run bracket has its reason.
    for (long nFound = 0; nFound < FoundCount() && task.IsStoringToFile(); ++nFound) {
        // Numbering goes on from the portions already handed over: after 1000 of them, the first
        // one held gets 1001.
        CDBHypothesis* pRecord = InsertHypothesis(nFound, m_nHandedOver + nFound + 1, keep);
        COVHypothesis* pHypothesis = pRecord != nullptr ? CreateHypothesis(pRecord, &task) : nullptr;
        if (pHypothesis == nullptr || !InitModelObject(pHypothesis)) {
            return false;
        }
        task.WriteHypothesisToFile(*pHypothesis);
        // Its records go with it, none of them stored.
        const bool bDropped = pHypothesis->Delete();
        // The model object is freed even when its records could not be dropped, so the answer is
        // taken beforehand.
        delete pHypothesis;
        if (!bDropped) {
            return false;
        }
    }
    return true;
}
