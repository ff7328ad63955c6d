/*
 * Holds the table of metabase groups and turns the registry of record tables into two lists of
 * steps, one for loading and one for unloading. Each step pairs a group with a function that finds
 * its tables in the metabase it is given, so the lists hold no metabase and serve any number of
 * them. They are built at the first request and kept from then on.
 */
#include "persist/MetabaseLoadOrder.h"

#include "persist/DBMetabase.h"
#include "persist/data/RecordTableRegistry.h"

#include <iterator>
#include <vector>

namespace {

using G = MetabaseGroup;
using O = SMetabaseLoadOptions;

// MetabaseGroupOf uses the enum value as the index, so the rows must stand in the order of
// MetabaseGroup.
constexpr MetabaseGroupDef kGroups[] = {
    {G::BaseData, "DBLoadBaseData", nullptr},
    {G::Source, "DBLoadSourceData", &O::LoadSource},
    {G::BackgroundKnowledge, "DBLoadBackgroundKnowledgeData", &O::LoadBackgroundKnowledge},
    {G::Main, "DBLoadMainData", &O::LoadMain},
    {G::Zeq, "DBLoadZeqData", &O::LoadZeq},
    {G::TaskDescription, "DBLoadTaskDescriptionData", &O::LoadTaskDescription},
    {G::Interpretation, "DBLoadInterpretationData", &O::LoadInterpretation},
    {G::FTResults, nullptr, &O::LoadFTResults},
    {G::KLResults, nullptr, &O::LoadKLResults},
    {G::CFResults, nullptr, &O::LoadCFResults},
    {G::DKResults, nullptr, &O::LoadDKResults},
    {G::DCResults, nullptr, &O::LoadDCResults},
    {G::DFResults, nullptr, &O::LoadDFResults},
    {G::AFResults, nullptr, &O::LoadAFResults},
    {G::ETResults, nullptr, &O::LoadETResults},
    {G::MCResults, nullptr, &O::LoadMCResults},
    {G::RireVizodi, "DBLoadRireVizodiData", &O::LoadRireVizodi},
    {G::RaveDoriva, "DBLoadRaveDorivaData", &O::LoadRaveDoriva},
    {G::Contravo, "DBLoadContravoData", &O::LoadContravo},
    {G::OVWorkspace, "DBLoadOVWorkspaceData", &O::LoadOVWorkspace},
};
// Catches a missing or surplus row, but not two rows that have changed places.
static_assert(std::size(kGroups) == static_cast<std::size_t>(G::kCount));

// Returns true so that it can end the condition of an unload step.
bool FreeAll(CSortDBObjectArray& array) {
    array.FreeRecords();
    return true;
}

// The base data begin with the code tables; the record tables follow in registry order, each with what runs
// after its load.
std::vector<MetabaseStep> MakeLoadSteps() {
    std::vector<MetabaseStep> steps = {
        {G::BaseData, [](CDBMetabase& metabase) { return LoadCodeTables(metabase.GetCodeTableSet()); }},
    };
    for (const RecordTableDef& table : RecordTableRegistry()) {
        if (!IsHeldBy(RecordTableHolder::Metabase, table.holder) || !table.loaded) {
            continue;
        }
        // The captured reference is to the registry's own entry, not to something local to the
        // loop, so the registry must live as long as the steps.
        steps.push_back({table.group, [&table](CDBMetabase& metabase) {
                             CSortDBObjectArray* pArray = metabase.FindTableArray(table.tableName);
                             // The order matters: what follows a load runs only once the rows are
                             // in, and a table without an array fails the step.
                             return pArray != nullptr && pArray->DBLoadTable() &&
                                    (table.afterLoad == nullptr || table.afterLoad(metabase));
                         }});
    }
    return steps;
}

// Each group's record tables go in the reverse of their load order, what refers to a table before it; the base
// data's code tables and parameter rows go last, since every other table refers to them.
std::vector<MetabaseStep> MakeUnloadSteps() {
    std::vector<MetabaseStep> steps;
    const std::span<const RecordTableDef> registry = RecordTableRegistry();
    for (auto it = registry.rbegin(); it != registry.rend(); ++it) {
        // Unlike the load, this does not look at the loaded flag, so tables without a load step
        // are freed too.
        if (!IsHeldBy(RecordTableHolder::Metabase, it->holder)) {
            continue;
        }
        // Takes the address of the entry, since the iterator has moved on by the time the step
        // runs.
        steps.push_back({it->group, [pTable = &*it](CDBMetabase& metabase) {
                             CSortDBObjectArray* pArray = metabase.FindTableArray(pTable->tableName);
                             // No array means nothing to free, which counts as success here.
                             return pArray == nullptr || FreeAll(*pArray);
                         }});
    }
    // Added after the loop so that the code tables, and after them the parameters, come behind
    // every record table.
    steps.push_back({G::BaseData, [](CDBMetabase& metabase) {
                         const CCodeTableSet& tables = metabase.GetCodeTableSet();
                         for (int i = 0; i < tables.GetSize(); ++i) {
                             FreeAll(tables.GetAt(i));
                         }
                         return true;
                     }});
    steps.push_back({G::BaseData, [](CDBMetabase& metabase) {
                         metabase.GetParams().FreeRows();
                         return true;
                     }});
    return steps;
}

} // namespace

std::span<const MetabaseGroupDef> MetabaseGroups() {
    return kGroups;
}

const MetabaseGroupDef& MetabaseGroupOf(MetabaseGroup group) {
    // The index is not checked: kCount is no group and would read past the end.
    return kGroups[static_cast<std::size_t>(group)];
}

std::span<const MetabaseStep> MetabaseLoadSteps() {
    // Built once, at the first call; being static, the vector keeps the returned span valid for
    // later callers.
    static const std::vector<MetabaseStep> steps = MakeLoadSteps();
    return steps;
}

std::span<const MetabaseStep> MetabaseUnloadSteps() {
    static const std::vector<MetabaseStep> steps = MakeUnloadSteps();
    return steps;
}
