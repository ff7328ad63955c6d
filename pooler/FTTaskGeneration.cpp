/*
 * Builds the description of a 4ft generation from the task's record, runs it, and turns the rules
 * found back into records. PrepareProcedure must succeed first: it reads the cedents and flags,
 * wraps the quantifiers and installs the two callbacks through which the generation consults them.
 * RunProcedure leaves the rules in m_result, where FillHeader and InsertFound look them up by
 * position. The quantifiers and their value ranges share one index, from the preparation through
 * the run to StoreRanges.
 */
#include "pooler/FTTaskGeneration.h"

#include "pooler/FTQuantifierCut.h"
#include "pooler/FTRuleFilters.h"

#include "model/OVTask.h"
#include "model/tasks/OVFTQuantifierSettings.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskFT.h"

#include <algorithm>

namespace {

// Each cedent is read and its literals are inserted under the same code, so both uses must change
// together.
constexpr long kAntecedent = 2;
constexpr long kSuccedent = 3;
constexpr long kCondition = 4;

} // namespace

FTTaskGeneration::FTTaskGeneration(COVTask& task) : ProcedureGenerationOf(task) {}

// Defined here because the header only forward-declares the quantifier types, and unique_ptr needs
// them complete to delete them.
FTTaskGeneration::~FTTaskGeneration() = default;

bool FTTaskGeneration::PrepareProcedure(std::string& strError) {
    CDBTask& record = *GetTask().GetRecord();
    if (record.m_pTaskFT == nullptr) {
        strError = FormatRecordMessage("The task '%s' has no 4ft parameters", record.m_strName.c_str());
        return false;
    }
    if (!AddFTCedent(kAntecedent, m_generation.antecedent, strError) ||
        !AddFTCedent(kSuccedent, m_generation.succedent, strError) ||
        !AddFTCedent(kCondition, m_generation.condition, strError)) {
        return false;
    }
    m_generation.missings = MissingTreatmentOf(record.m_pTaskFT->m_pMissingsType);
    m_generation.bProlongFullImplicationAntecedents = record.m_pTaskFT->m_bProlong100A;
    m_generation.bIncludeSymmetric = record.m_pTaskFT->m_bIncludeSymetric;
    // The task's own flags: the 4ft parameters' ProlongSameFreq columns are their older copies, which the upgrade
    // of the metabase carried over into these, and are kept only as stored.
    m_generation.bIncludeSameTableLiteralExtensions = record.m_bIncludeSameFreqExtensionLiteral;
    m_generation.bIncludeSameTableCoefficientExtensions = record.m_bIncludeSameFreqExtensionCoefficient;
    // Made before the quantifiers, which get a raw pointer to it; declared before them in the
    // class, it is also destroyed after them.
    m_pQuantifierList = std::make_unique<CSortOVFTQuantifierSettingsOrderArray>();
    const CSortDBChildArray<CDBFTQuantifierSettings>& records = record.m_pTaskFT->GetQuantifiers();
    for (int i = 0; i < records.GetSize(); ++i) {
        m_quantifiers.push_back(std::make_unique<COVFTQuantifierSettings>(m_pQuantifierList.get(), records.GetAt(i)));
    }
    // All quantifiers must hold, so the strictest bound counts: least values of 20 and 35 require
    // 35. Without quantifiers the bound is 0.
    m_generation.requiredA = [this](int nConditionRows) {
        long nRequired = 0;
        for (const auto& pQuantifier : m_quantifiers) {
            nRequired = std::max(nRequired, FTQuantifierLeastA(*pQuantifier, nConditionRows));
        }
        return nRequired;
    };
    GetRanges().Reset(m_quantifiers.size());
    // Both callbacks capture this and read m_quantifiers when called, so this object must outlive
    // their use.
    m_generation.quantifiersHold = [this](const CFTCetnost& table, const FTRuleFrame& frame) {
        // A negative attribute number means the frame has none, and the quantifier gets a null
        // pointer.
        const COVAttribute* pAttribute = frame.nAttribute >= 0 ? GetAttribute(frame.nAttribute) : nullptr;
        return GetRanges().AllHold(
            [this](std::size_t i) { return m_quantifiers[i]->GetRecord()->m_bGenerationInfoFlag; },
            [this, &table, &frame, pAttribute](std::size_t i) {
                return m_quantifiers[i]->GetValue(table, frame.nCategory, pAttribute, frame.pCondition, 0);
            },
            [this, &table](std::size_t i, double dValue) {
                return FTQuantifierHolds(*m_quantifiers[i], table, dValue);
            });
    };
    return true;
}

GenerationProgress FTTaskGeneration::RunProcedure(const GenerationLimits& limits) {
    DescribeRun(limits);
    // Starts from an empty result, so that rules of an earlier run do not mix with the new ones.
    m_result = FTGenerationResult();
    RunFTGeneration(m_generation, m_result);
    // The caller gets only the progress; the hypotheses stay in m_result.
    return m_result;
}

void FTTaskGeneration::FillHeader(long nFound, CDBHypothesis& header) const {
    const CFTCetnost table = m_result.hypotheses.at(nFound).table;
    header.m_nFreqA = static_cast<std::int32_t>(table.GetCell(0, 0));
    header.m_nFreqB = static_cast<std::int32_t>(table.GetCell(0, 1));
    header.m_nFreqC = static_cast<std::int32_t>(table.GetCell(1, 0));
    header.m_nFreqD = static_cast<std::int32_t>(table.GetCell(1, 1));
}

// Stops at the first cedent whose literals cannot be inserted and answers false.
bool FTTaskGeneration::InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) {
    const FTHypothesis found = m_result.hypotheses.at(nFound);
    return InsertFTLiterals(header, kAntecedent, found.antecedent, insert) &&
           InsertFTLiterals(header, kSuccedent, found.succedent, insert) &&
           InsertFTLiterals(header, kCondition, found.condition, insert);
}

bool FTTaskGeneration::IsFinalWhenFound() const {
    // With symmetric rules left out, for example, a rule that is not the preferred one of its pair
    // stays only until its mirror is found and stays too.
    return !FTRuleFilters::IsFiltering(m_generation);
}

bool FTTaskGeneration::StoreRanges() {
    for (std::size_t i = 0; i < m_quantifiers.size(); ++i) {
        if (!GetRanges().Store(i, *m_quantifiers[i]->GetRecord())) {
            return false;
        }
    }
    return true;
}
