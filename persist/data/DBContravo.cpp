/*
 * Keeps a case with its settings and its parts: characteristics with their enumerated values,
 * tasks with target hypothesis counts, and presets that point to a further case. Constructors give
 * new records their starting values, partly from code tables and from the data column. Copying a
 * case takes two steps: CreateCopy builds the bare case in memory, then CopyChildren, called on
 * the new case, inserts copies of the parts in one transaction. Questions of ownership climb from
 * a part to its case, and a case cannot be deleted by another user, during generation or while a
 * preset points to it.
 */
#include "persist/data/DBContravo.h"

#include "base/ClockSource.h"
#include "base/FilePaths.h"
#include "base/RandMother.h"
#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBUser.h"
#include "persist/data/DBValue.h"
#include "persist/data/RecordCopy.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/RecordTransaction.h"
#include "persist/tasks/DBTask.h"

#include <cstdio>

namespace {

// ID of the code row that new records start with, in the tables of case, assignment, distribution
// and diversity types.
constexpr long kFirstRow = 1;
constexpr long kEnumeration = 1;
constexpr long kRange = 2;
// An ID among the value subtypes; it equals kRange only by number, as that one belongs to the
// characteristic types.
constexpr long kFloat = 2;

using C = CDBCTCase;

// CreateCopy copies these columns except those named in kCaseColumnsOfANewCase, so a column added
// here goes into copies unless it is listed there too. The two tables are matched by name, hence
// the spelling of AbandondedFlag has to stay the same in both.
constexpr DBColumnDef kCaseColumns[] = {
    RefColumn<"tpUser">("UserID", DBMember<&C::m_pUser>),
    RefColumn<"tmMatrix">("MatrixID", DBMember<&C::m_pDataTable>),
    RefColumn<"tsCTCaseType">("CTCaseTypeID", DBMember<&C::m_pCTCaseType>),
    {"AbandondedFlag", kDBKindBoolean, DBMember<&C::m_bAbandondedFlag>},
    {"TargetDataRows", kDBKindInteger, DBMember<&C::m_nTargetDataRows>},
    {"InitialDataType", kDBKindInteger, DBMember<&C::m_nInitialDataType>},
    {"EAFitnessTolerance", kDBKindDouble, DBMember<&C::m_dEAFitnessTolerance>},
    {"EAIterationsMax", kDBKindInteger, DBMember<&C::m_nEAIterationsMax>},
    {"EATimeMax", kDBKindInteger, DBMember<&C::m_nEATimeMax>},
    {"EAPopulationSize", kDBKindInteger, DBMember<&C::m_nEAPopulationSize>},
    {"EAPopulationSizeInit", kDBKindInteger, DBMember<&C::m_nEAPopulationSizeInit>},
    {"EAEliteSize", kDBKindInteger, DBMember<&C::m_nEAEliteSize>},
    {"EAEliteCTTaskInCase", kDBKindBoolean, DBMember<&C::m_bEAEliteCTTaskInCase>},
    {"EATournamentSize", kDBKindInteger, DBMember<&C::m_nEATournamentSize>},
    {"EACrossoverProbPerc", kDBKindInteger, DBMember<&C::m_nEACrossoverProbPerc>},
    {"EAMutationProbPerc", kDBKindInteger, DBMember<&C::m_nEAMutationProbPerc>},
    {"EABreedProbPerc", kDBKindInteger, DBMember<&C::m_nEABreedProbPerc>},
    {"EACrossoverColumnProbPerc", kDBKindInteger, DBMember<&C::m_nEACrossoverColumnProbPerc>},
    {"EACrossoverRowRandomProbPerc", kDBKindInteger, DBMember<&C::m_nEACrossoverRowRandomProbPerc>},
    {"EAMutationSwapProbPerc", kDBKindInteger, DBMember<&C::m_nEAMutationSwapProbPerc>},
    {"EAMutationSwapLengthMax", kDBKindInteger, DBMember<&C::m_nEAMutationSwapLengthMax>},
    {"EAMutationSwapCountMax", kDBKindInteger, DBMember<&C::m_nEAMutationSwapCountMax>},
    {"EAMutationModifyProbPerc", kDBKindInteger, DBMember<&C::m_nEAMutationModifyProbPerc>},
    {"EAMutationModifyLengthMax", kDBKindInteger, DBMember<&C::m_nEAMutationModifyLengthMax>},
    {"EAMutationModifyCountMax", kDBKindInteger, DBMember<&C::m_nEAMutationModifyCountMax>},
    {"EAMutationFillLengthMax", kDBKindInteger, DBMember<&C::m_nEAMutationFillLengthMax>},
    {"EAMutationFillCountMax", kDBKindInteger, DBMember<&C::m_nEAMutationFillCountMax>},
    {"EABreedCopyLengthMax", kDBKindInteger, DBMember<&C::m_nEABreedCopyLengthMax>},
    {"EABreedCopyCountMax", kDBKindInteger, DBMember<&C::m_nEABreedCopyCountMax>},
    {"EARandomizerValueMinProc", kDBKindDouble, DBMember<&C::m_dEARandomizerValueMinProc>},
    {"RandSeedInit", kDBKindInteger, DBMember<&C::m_nRandSeedInit>},
    {"WorkingDir", kDBKindText, DBMember<&C::m_strWorkingDir>},
    {"ProcessingMode", kDBKindInteger, DBMember<&C::m_nProcessingMode>},
    {"CaseGenerationStatus", kDBKindInteger, DBMember<&C::m_nCaseGenerationStatus>},
    {"GenerationStartTime", kDBKindDateTime, DBMember<&C::m_GenerationStartTime>},
    {"GenerationTotalTime", kDBKindInteger, DBMember<&C::m_nGenerationTotalTime>},
    {"GenerationNrOfIterations", kDBKindInteger, DBMember<&C::m_nGenerationNrOfIterations>},
    {"GenerationBestFitness", kDBKindDouble, DBMember<&C::m_dGenerationBestFitness>},
    {"Description", kDBKindMemo, DBMember<&C::m_strDescription>},
};

// What a copied case does not take from its source: it belongs to the current user, works in a folder of its
// own and starts with the generation state of a new case.
constexpr std::string_view kCaseColumnsOfANewCase[] = {
    "UserID",         "AbandondedFlag",      "WorkingDir",           "CaseGenerationStatus", "GenerationStartTime",
    "GenerationTotalTime", "GenerationNrOfIterations", "GenerationBestFitness",
};

using H = CDBCTCharib;

// Three columns refer to the attribute table: the data column that the characteristic describes
// and the source and destination of its lookup. CountedReferences lists the same three.
constexpr DBColumnDef kCharibColumns[] = {
    RefColumn<"ctCTCase">("CTCaseID", DBMember<&H::m_pCase>),
    RefColumn<"tmAttribute">("AttributeID", DBMember<&H::m_pDataColumn>),
    RefColumn<"tsCTCharibType">("CTCharibTypeID", DBMember<&H::m_pCTCharibType>),
    {"FloatPrec", kDBKindInteger, DBMember<&H::m_nFloatPrec>},
    RefColumn<"tsCTAssignType">("CTAssignTypeID", DBMember<&H::m_pCTAssignType>),
    {"ValueMin", kDBKindDouble, DBMember<&H::m_dValueMin>},
    {"ValueMax", kDBKindDouble, DBMember<&H::m_dValueMax>},
    {"MutationModifyDelta", kDBKindDouble, DBMember<&H::m_dMutationModifyDelta>},
    RefColumn<"tsCTDistributionType">("CTDistributionTypeID", DBMember<&H::m_pCTDistributionType>),
    RefColumn<"tsCTDiversityType">("CTDiversityTypeID", DBMember<&H::m_pCTDiversityType>),
    {"DataFixed", kDBKindBoolean, DBMember<&H::m_bDataFixed>},
    {"DistributionFixed", kDBKindBoolean, DBMember<&H::m_bDistributionFixed>},
    {"DistributionGaussMean", kDBKindDouble, DBMember<&H::m_dDistributionGaussMean>},
    {"DistributionGaussStDev", kDBKindDouble, DBMember<&H::m_dDistributionGaussStDev>},
    {"DistributionCheckTimeout", kDBKindBoolean, DBMember<&H::m_bDistributionCheckTimeout>},
    {"Formula", kDBKindText, DBMember<&H::m_strFormula>},
    {"LookupValueFlag", kDBKindBoolean, DBMember<&H::m_bLookupValueFlag>},
    {"LookupFormula", kDBKindText, DBMember<&H::m_strLookupFormula>},
    RefColumn<"tmAttribute">("LookupAttributeSrcID", DBMember<&H::m_pLookupAttributeSrc>),
    RefColumn<"tmAttribute">("LookupAttributeDestID", DBMember<&H::m_pLookupAttributeDest>),
    {"RandomizationIndividualsPerc", kDBKindInteger, DBMember<&H::m_nRandomizationIndividualsPerc>},
    {"RandomizationRowsPerc", kDBKindInteger, DBMember<&H::m_nRandomizationRowsPerc>},
    {"IncludeInExportFlag", kDBKindBoolean, DBMember<&H::m_bIncludeInExportFlag>},
    {"Ord", kDBKindInteger, DBMember<&H::m_nOrd>},
    {"Description", kDBKindMemo, DBMember<&H::m_strDescription>},
    {"Notice", kDBKindMemo, DBMember<&H::m_strNotice>},
};

constexpr DBColumnDef kEnumValueColumns[] = {
    RefColumn<"ctCTCharib">("CTCharibID", DBMember<&CDBCTCharibEnumValue::m_pCharib>),
    RefColumn<"tmValue">("ValueID", DBMember<&CDBCTCharibEnumValue::m_pValue>),
    {"Frequency", kDBKindInteger, DBMember<&CDBCTCharibEnumValue::m_nFrequency>},
    {"RandomValue", kDBKindBoolean, DBMember<&CDBCTCharibEnumValue::m_bRandomValue>},
    {"Notice", kDBKindMemo, DBMember<&CDBCTCharibEnumValue::m_strNotice>},
};

using T = CDBCTTaskInCase;

constexpr DBColumnDef kTaskInCaseColumns[] = {
    RefColumn<"ctCTCase">("CTCaseID", DBMember<&T::m_pCase>),
    RefColumn<"taTask">("TaskID", DBMember<&T::m_pTask>),
    {"TargetHypothesisCountMin", kDBKindInteger, DBMember<&T::m_nTargetHypothesisCountMin>},
    {"TargetHypothesisCountMax", kDBKindInteger, DBMember<&T::m_nTargetHypothesisCountMax>},
    {"Weight", kDBKindDouble, DBMember<&T::m_dWeight>},
    {"Tolerance", kDBKindDouble, DBMember<&T::m_dTolerance>},
    {"RealHypothesisCount", kDBKindInteger, DBMember<&T::m_nRealHypothesisCount>},
    {"RealHypothesisCountWeight", kDBKindDouble, DBMember<&T::m_dRealHypothesisCountWeight>},
    {"Description", kDBKindMemo, DBMember<&T::m_strDescription>},
};

using P = CDBCTDataPreset;

constexpr DBColumnDef kDataPresetColumns[] = {
    RefColumn<"ctCTCase">("CTCaseID", DBMember<&P::m_pCase>),
    RefColumn<"ctCTCase">("CTCaseBestID", DBMember<&P::m_pCaseBest>),
    {"EAElitePresetFlag", kDBKindBoolean, DBMember<&P::m_bEAElitePresetFlag>},
    {"EAPopulateMasterFlag", kDBKindBoolean, DBMember<&P::m_bEAPopulateMasterFlag>},
    {"EAPopulateMasterFallbackFlag", kDBKindBoolean, DBMember<&P::m_bEAPopulateMasterFallbackFlag>},
    {"Notice", kDBKindMemo, DBMember<&P::m_strNotice>},
};

// Searches the metabase that is current at the time of the call, so the constructors below take
// their default code rows from there and not from a database passed to them.
template <class Row> Row* CodeRow(const char* pszTable, long nID) {
    return FindCodeRowAs<Row>(pszTable, nID, g_pCurrentMetabase);
}

// The text of the number, as the sibling programs format it.
template <class... Args> std::string Format(const char* pszFormat, Args... args) {
    // A longer text would be cut to 63 characters. The longest one made here is the folder of a
    // new case, 17 characters: "Contravo", a backslash and eight hex digits.
    char text[64];
    std::snprintf(text, sizeof(text), pszFormat, args...);
    return text;
}

bool BelongsThroughCase(const CDBCTCase* pCase, const CDBObject* pOwner) {
    // A null owner stands for no restriction and matches any record, even one without a case; with
    // an owner given, a record without a case belongs to nobody.
    return pOwner == nullptr || (pCase != nullptr && pCase->BelongsToOwner(pOwner));
}

bool IsSetAndValid(const CDBObject* pRecord) {
    return pRecord != nullptr && pRecord->IsValid();
}

// The characteristic's copy with copies of its enumerated values, each with a copy of its value record.
bool CopyCharib(CRecordTransaction& copy, CDBCTCase& newCase, const CDBCTCharib& source) {
    CDBCTCharib* pCharib = copy.Insert(source.CreateCopy(&newCase, source.m_nOrd));
    if (pCharib == nullptr) {
        return false;
    }
    for (int i = 0; i < source.m_enumValues.GetSize(); ++i) {
        const CDBCTCharibEnumValue& value = *source.m_enumValues.GetAt(i);
        // The value record is inserted before the row that refers to it. Null is a failure only if
        // the source had a value, which the next test checks.
        CDBValue* pValue = value.m_pValue != nullptr ? copy.Insert(value.m_pValue->CreateCopy()) : nullptr;
        if (value.m_pValue != nullptr && pValue == nullptr) {
            return false;
        }
        auto* pCopy = new CDBCTCharibEnumValue(CDBCTCharibEnumValue::NewID(), pCharib, pValue);
        // These members are copied by hand and not through the column table, so a new column of
        // the enumerated values needs its own line here.
        pCopy->m_nFrequency = value.m_nFrequency;
        pCopy->m_bRandomValue = value.m_bRandomValue;
        pCopy->m_strNotice = value.m_strNotice;
        if (copy.Insert(pCopy) == nullptr) {
            return false;
        }
    }
    return true;
}

} // namespace

std::span<const DBColumnDef> CDBCTCase::Columns() {
    return kCaseColumns;
}

CDBCTCase::CDBCTCase(long nID, const std::string& strName, CDBDataTable* pDataTable)
    : CDBRecordOf(nID, strName), m_pUser(g_pCurrentUser), m_pDataTable(pDataTable),
      m_pCTCaseType(CodeRow<CDBCTCaseType>("tsCTCaseType", kFirstRow)), m_strDescription("-") {
    // Seeding with the record's ID makes the result repeatable: the same ID leads to the same
    // initial seed and so to the same folder name.
    CRandMother random(static_cast<std::uint32_t>(nID));
    // The bound is the largest signed 32-bit number, so the seed fits its integer column. The
    // folder shows it in eight hex digits: a seed of 255 gives Contravo\000000ff.
    m_nRandSeedInit = random.RandomIndex(2147483647);
    // Stored as the sibling module writes its folders.
    m_strWorkingDir = Format("Contravo\\%08x", static_cast<unsigned>(m_nRandSeedInit));
}

// Returns a new record that is neither stored nor filled with parts; the caller inserts it and
// then calls CopyChildren on it.
CDBCTCase* CDBCTCase::CreateCopy() const {
    auto* pCopy = new CDBCTCase(NewID(), m_strName, m_pDataTable);
    // The constructor's values survive only in the excluded columns, such as the current user.
    // RandSeedInit is not excluded, so the copy takes the source's seed in place of the one drawn
    // from its own ID.
    CopyRecordColumns(*this, *pCopy, kCaseColumnsOfANewCase);
    std::string strFolder = ExtractParentFolder(m_strWorkingDir);
    // The fallback also guarantees a last character for the test below, since back() must not be
    // called on an empty string.
    if (strFolder.empty()) {
        strFolder = "Contravo";
    }
    if (strFolder.back() != '\\' && strFolder.back() != '/') {
        strFolder += '\\';
    }
    // The copy's folder lies beside the source's and is named after the clock tick in hex: with
    // the source in Contravo\000000ff and a tick of 1000 it is Contravo\3e8.
    pCopy->m_strWorkingDir = strFolder + Format("%x", static_cast<unsigned>(GetClockTickMs()));
    return pCopy;
}

// The parts are created with this case as their owner, so it has to be called on the copy with the
// original as argument. Presets of further cases that point to the source are left alone and go on
// pointing to it.
bool CDBCTCase::CopyChildren(const CDBCTCase& source) {
    CRecordTransaction copy(GetDatabase());
    for (int i = 0; i < source.m_charibs.GetSize(); ++i) {
        if (!CopyCharib(copy, *this, *source.m_charibs.GetAt(i))) {
            return false;
        }
    }
    for (int i = 0; i < source.m_tasksInCase.GetSize(); ++i) {
        if (copy.Insert(source.m_tasksInCase.GetAt(i)->CreateCopy(this)) == nullptr) {
            return false;
        }
    }
    for (int i = 0; i < source.m_dataPresets.GetSize(); ++i) {
        if (copy.Insert(source.m_dataPresets.GetAt(i)->CreateCopy(this)) == nullptr) {
            return false;
        }
    }
    // Any earlier return skips this line, so parts already inserted are kept only if the whole set
    // succeeded.
    return copy.Commit("Error copying the parts of the CTCase!");
}

bool CDBCTCase::CanDelete(bool bShowMessage) {
    if (!CDBObjectName::CanDelete(bShowMessage)) {
        return false;
    }
    // The first reason that applies is the one reported. It decides the answer even when no
    // message is wanted; bShowMessage controls only the display.
    const char* pszRefusal = nullptr;
    if (m_pUser != g_pCurrentUser) {
        pszRefusal = "You don't have sufficient rights to delete this CTCase!";
    } else if (IsGenerationWaiting() || IsGenerationRunning()) {
        pszRefusal = "Cannot delete CTCase while it is processed!";
    } else if (!m_referencingPresets.IsEmpty()) {
        // CDBCTDataPreset keeps this list when it attaches and detaches. Deleting the case
        // regardless would leave those presets with a pointer to a record that is gone.
        pszRefusal = "Cannot delete CTCase because it is used as a data preset in another CTCase(s)!";
    }
    if (pszRefusal != nullptr && bShowMessage) {
        ShowRecordMessage(RecordMessageRule::BoxedEvenWhenQuiet, pszRefusal);
    }
    return pszRefusal == nullptr;
}

// The code row of the case type is not among the counted records, only the data table and the
// user.
std::vector<CDBObject*> CDBCTCase::CountedReferences() const {
    return {m_pDataTable, m_pUser};
}

std::span<const DBColumnDef> CDBCTCharib::Columns() {
    return kCharibColumns;
}

// The data column must not be null, because its limits are read at once. The Gauss defaults put
// the mean in the middle and three standard deviations on either side: limits 0 and 60 give mean
// 30 and deviation 10. They are computed from m_dValueMin and m_dValueMax of this object, so the
// class must declare those two before the Gauss members, as members are initialised in order of
// declaration.
CDBCTCharib::CDBCTCharib(long nID, CDBCTCase* pCase, CDBDataColumn* pDataColumn, long nOrd)
    : CDBRecordOf(nID), m_pCase(pCase), m_pDataColumn(pDataColumn),
      m_pCTAssignType(CodeRow<CDBCTAssignType>("tsCTAssignType", kFirstRow)),
      m_dValueMin(pDataColumn->m_dValueMin), m_dValueMax(pDataColumn->m_dValueMax),
      m_pCTDistributionType(CodeRow<CDBCTDistributionType>("tsCTDistributionType", kFirstRow)),
      m_pCTDiversityType(CodeRow<CDBCTDiversityType>("tsCTDiversityType", kFirstRow)),
      m_dDistributionGaussMean((m_dValueMin + m_dValueMax) * 0.5), m_dDistributionGaussStDev((m_dValueMax - m_dValueMin) / 6),
      m_nOrd(static_cast<std::int32_t>(nOrd)), m_strDescription("-"), m_strNotice("-") {
    const CDBValueSubType* pSubType = pDataColumn->m_pValueSubType;
    const bool bCardinal = pSubType != nullptr && pSubType->m_bCardinal;
    // A column without a value subtype counts as not cardinal and gets an enumeration, not a
    // range.
    m_pCTCharibType = CodeRow<CDBCTCharibType>("tsCTCharibType", bCardinal ? kRange : kEnumeration);
    // Three decimal places for the float subtype, none for any other or for a missing one.
    m_nFloatPrec = pSubType != nullptr && pSubType->GetID() == kFloat ? 3 : 0;
}

// The copy describes the same data column as the source. The constructor's defaults are then
// overwritten by the source's settings, so limits changed by the user are kept; only the case and
// the order number come from the arguments.
CDBCTCharib* CDBCTCharib::CreateCopy(CDBCTCase* pCase, long nOrd) const {
    auto* pCopy = new CDBCTCharib(NewID(), pCase, m_pDataColumn, nOrd);
    CopyRecordColumns(*this, *pCopy, {"CTCaseID", "Ord"});
    return pCopy;
}

// The lookup columns are not asked, so a characteristic whose lookup is not set can still be
// valid.
bool CDBCTCharib::IsValid() const {
    return IsSetAndValid(m_pCase) && IsSetAndValid(m_pDataColumn);
}

void CDBCTCharib::AttachToOwner() {
    if (m_pCase != nullptr) {
        m_pCase->m_charibs.AddChild(this);
    }
}

// Removes from the list of the case that m_pCase names now, so the pointer must be the same as
// when the record was attached.
void CDBCTCharib::DetachFromOwner() {
    if (m_pCase != nullptr) {
        m_pCase->m_charibs.RemoveChild(this);
    }
}

bool CDBCTCharib::BelongsToOwner(const CDBObject* pOwner) const {
    return BelongsThroughCase(m_pCase, pOwner);
}

std::vector<CDBObject*> CDBCTCharib::CountedReferences() const {
    return {m_pDataColumn, m_pLookupAttributeSrc, m_pLookupAttributeDest};
}

std::span<const DBColumnDef> CDBCTCharibEnumValue::Columns() {
    return kEnumValueColumns;
}

CDBCTCharibEnumValue::CDBCTCharibEnumValue(long nID, CDBCTCharib* pCharib, CDBValue* pValue)
    : CDBRecordOf(nID), m_pCharib(pCharib), m_pValue(pValue), m_strNotice("-") {}

void CDBCTCharibEnumValue::AttachToOwner() {
    if (m_pCharib != nullptr) {
        m_pCharib->m_enumValues.AddChild(this);
    }
}

void CDBCTCharibEnumValue::DetachFromOwner() {
    if (m_pCharib != nullptr) {
        m_pCharib->m_enumValues.RemoveChild(this);
    }
}

// Climbs two steps, from the value to its characteristic and on to the case. The null owner is
// tested first so that it matches even without a characteristic.
bool CDBCTCharibEnumValue::BelongsToOwner(const CDBObject* pOwner) const {
    return pOwner == nullptr || (m_pCharib != nullptr && m_pCharib->BelongsToOwner(pOwner));
}

std::span<const DBColumnDef> CDBCTTaskInCase::Columns() {
    return kTaskInCaseColumns;
}

CDBCTTaskInCase::CDBCTTaskInCase(long nID, CDBCTCase* pCase, CDBTask* pTask)
    : CDBRecordOf(nID), m_pCase(pCase), m_pTask(pTask), m_strDescription("-") {}

// The target counts, weight and tolerance are copied, but the two real counts are results of the
// source case, so the copy keeps what a new record starts with.
CDBCTTaskInCase* CDBCTTaskInCase::CreateCopy(CDBCTCase* pCase) const {
    auto* pCopy = new CDBCTTaskInCase(NewID(), pCase, m_pTask);
    CopyRecordColumns(*this, *pCopy, {"CTCaseID", "RealHypothesisCount", "RealHypothesisCountWeight"});
    return pCopy;
}

// No real count is negative, so -1 cannot be confused with a result of 0 hypotheses. Only the
// members change here; storing the row is left to the caller.
void CDBCTTaskInCase::ResetRealHypothesisCount() {
    m_nRealHypothesisCount = -1;
    m_dRealHypothesisCountWeight = -1.0;
}

bool CDBCTTaskInCase::IsValid() const {
    return IsSetAndValid(m_pCase) && IsSetAndValid(m_pTask);
}

void CDBCTTaskInCase::AttachToOwner() {
    if (m_pCase != nullptr) {
        m_pCase->m_tasksInCase.AddChild(this);
    }
}

void CDBCTTaskInCase::DetachFromOwner() {
    if (m_pCase != nullptr) {
        m_pCase->m_tasksInCase.RemoveChild(this);
    }
}

bool CDBCTTaskInCase::BelongsToOwner(const CDBObject* pOwner) const {
    return BelongsThroughCase(m_pCase, pOwner);
}

// The case is left out because it owns the record and is no outside reference.
std::vector<CDBObject*> CDBCTTaskInCase::CountedReferences() const {
    return {m_pTask};
}

std::span<const DBColumnDef> CDBCTDataPreset::Columns() {
    return kDataPresetColumns;
}

CDBCTDataPreset* CDBCTDataPreset::CreateCopy(CDBCTCase* pCase) const {
    auto* pCopy = new CDBCTDataPreset;
    pCopy->SetID(NewID());
    CopyRecordColumns(*this, *pCopy, {});
    // Has to follow the column copy, which excludes nothing and has just put the source's case
    // here. m_pCaseBest stays as copied, so the new preset points to the same case as the old one.
    pCopy->m_pCase = pCase;
    return pCopy;
}

bool CDBCTDataPreset::IsValid() const {
    return IsSetAndValid(m_pCase) && IsSetAndValid(m_pCaseBest);
}

// A preset stands in two lists: among the parts of its own case and among the references of the
// case it points to, where CDBCTCase::CanDelete looks.
void CDBCTDataPreset::AttachToOwner() {
    if (m_pCase != nullptr) {
        m_pCase->m_dataPresets.AddChild(this);
    }
    if (m_pCaseBest != nullptr) {
        m_pCaseBest->m_referencingPresets.AddChild(this);
    }
}

void CDBCTDataPreset::DetachFromOwner() {
    if (m_pCase != nullptr) {
        m_pCase->m_dataPresets.RemoveChild(this);
    }
    // Without this step the case pointed to would keep a reference to a removed preset and could
    // not be deleted.
    if (m_pCaseBest != nullptr) {
        m_pCaseBest->m_referencingPresets.RemoveChild(this);
    }
}

// Only the owning case decides; the owner of the case that the preset points to plays no part.
bool CDBCTDataPreset::BelongsToOwner(const CDBObject* pOwner) const {
    return BelongsThroughCase(m_pCase, pOwner);
}
