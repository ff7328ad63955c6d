#include "persist/MetabaseLoadOrder.h"

#include "persist/DBMetabase.h"

#include <iterator>

namespace {

using G = MetabaseGroup;
using O = SMetabaseLoadOptions;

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
static_assert(std::size(kGroups) == static_cast<std::size_t>(G::kCount));

// The code tables come first in the base data; the user tables follow them once their records exist.
const MetabaseStep kLoadSteps[] = {
    {G::BaseData, [](CDBMetabase& metabase) { return LoadCodeTables(metabase.GetCodeTableSet()); }},
};

bool FreeAll(CSortDBObjectArray& array) {
    array.DeleteAll();
    return true;
}

// The base data go last: every other table refers to them. The parameter rows are the very last.
const MetabaseStep kUnloadSteps[] = {
    {G::BaseData,
     [](CDBMetabase& metabase) {
         const CCodeTableSet& tables = metabase.GetCodeTableSet();
         for (int i = 0; i < tables.GetSize(); ++i) {
             FreeAll(tables.GetAt(i));
         }
         return true;
     }},
    {G::BaseData,
     [](CDBMetabase& metabase) {
         metabase.GetParams().FreeRows();
         return true;
     }},
};

} // namespace

std::span<const MetabaseGroupDef> MetabaseGroups() {
    return kGroups;
}

const MetabaseGroupDef& MetabaseGroupOf(MetabaseGroup group) {
    return kGroups[static_cast<std::size_t>(group)];
}

std::span<const MetabaseStep> MetabaseLoadSteps() {
    return kLoadSteps;
}

std::span<const MetabaseStep> MetabaseUnloadSteps() {
    return kUnloadSteps;
}
