// A metabase read from a dump file instead of a database: the parameters and the code tables are built in
// memory, then the dump's sections fill the source, main and task-description tables, each section in its
// fixed place.

#include "base/ExtStdioFile.h"
#include "base/TimeLog.h"
#include "persist/DBMetabase.h"
#include "persist/SortDBObjectArray.h"

#include <exception>
#include <string_view>

namespace {

struct DumpSection {
    MetabaseGroup group;
    std::string_view table;
};

// The sections a dump holds, in their order.
constexpr DumpSection kDumpSections[] = {
    {MetabaseGroup::Source, "tmMatrix"},
    {MetabaseGroup::Source, "tmAttribute"},
    {MetabaseGroup::Source, "tmValue"},
    {MetabaseGroup::Source, "tmQuantity"},
    {MetabaseGroup::Source, "tmCategory"},
    {MetabaseGroup::Source, "tmCategoryEnumValue"},
    {MetabaseGroup::Source, "tmInterval"},
    {MetabaseGroup::Main, "taTaskGroup"},
    {MetabaseGroup::Main, "taTask"},
    {MetabaseGroup::Main, "taTaskFT"},
    {MetabaseGroup::Main, "taTaskKL"},
    {MetabaseGroup::Main, "taTaskCF"},
    {MetabaseGroup::Main, "taTaskDK"},
    {MetabaseGroup::Main, "taTaskDC"},
    {MetabaseGroup::Main, "taTaskDF"},
    {MetabaseGroup::Main, "taTaskAF"},
    {MetabaseGroup::Main, "taTaskET"},
    {MetabaseGroup::Main, "taTaskMC"},
    {MetabaseGroup::TaskDescription, "tdFTCedentBagD"},
    {MetabaseGroup::TaskDescription, "tdCedentD"},
    {MetabaseGroup::TaskDescription, "tdEquivalenceClass"},
    {MetabaseGroup::TaskDescription, "tdLiteralD"},
    {MetabaseGroup::TaskDescription, "tdFTQuantifier"},
    {MetabaseGroup::TaskDescription, "tdKLQuantifier"},
    {MetabaseGroup::TaskDescription, "tdKLCedentD"},
    {MetabaseGroup::TaskDescription, "tdKLLiteralD"},
    {MetabaseGroup::TaskDescription, "tdCFQuantifier"},
    {MetabaseGroup::TaskDescription, "tdCFCedentD"},
    {MetabaseGroup::TaskDescription, "tdCFLiteralD"},
    {MetabaseGroup::TaskDescription, "tdDKQuantifier"},
    {MetabaseGroup::TaskDescription, "tdDCQuantifier"},
    {MetabaseGroup::TaskDescription, "tdDFQuantifier"},
    {MetabaseGroup::TaskDescription, "tdAFQuantifier"},
    {MetabaseGroup::TaskDescription, "tdETCedentD"},
    {MetabaseGroup::TaskDescription, "tdETLiteralD"},
    {MetabaseGroup::TaskDescription, "tdMCCedentD"},
    {MetabaseGroup::TaskDescription, "tdMCLiteralD"},
};

// Groups that a dump leaves empty but counts as loaded, so that the model builds no results from the database.
constexpr MetabaseGroup kEmptyResultGroups[] = {
    MetabaseGroup::Interpretation, MetabaseGroup::FTResults, MetabaseGroup::KLResults, MetabaseGroup::CFResults,
    MetabaseGroup::DKResults,      MetabaseGroup::DCResults, MetabaseGroup::DFResults, MetabaseGroup::AFResults,
    MetabaseGroup::ETResults,      MetabaseGroup::MCResults,
};

} // namespace

bool CDBMetabase::ImportData(const std::string& strPath) {
    CTimeLogScope scope("CDBMetabase::ImportData - " + strPath, true);
    CExtStdioFile file;
    if (!file.Open(strPath, CExtStdioFile::modeRead)) {
        return false;
    }
    try {
        if (!m_params.DBLoadTable() || !DBLoadBaseData()) {
            return false;
        }
        for (std::size_t i = 0; i < std::size(kDumpSections); ++i) {
            const DumpSection& section = kDumpSections[i];
            // A table whose records this program cannot hold yet ends the import like a wrong section.
            CSortDBObjectArray* pArray = FindTableArray(section.table);
            if (pArray == nullptr || !pArray->ImportDump(file)) {
                return false;
            }
            if (i + 1 == std::size(kDumpSections) || kDumpSections[i + 1].group != section.group) {
                SetGroupLoaded(section.group, true);
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    for (MetabaseGroup group : kEmptyResultGroups) {
        SetGroupLoaded(group, true);
    }
    return true;
}
