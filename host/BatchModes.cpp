#include "host/BatchModes.h"

#include "base/MessageBoxes.h"
#include "base/StringArrays.h"
#include "base/StringResources.h"
#include "base/TextFiles.h"
#include "host/AppCommandLineInfo.h"
#include "persist/MetabaseMaintenance.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kCannotSaveExport = 30306;

} // namespace

int RunCheckOVEmpty(const CAppCommandLineInfo&) {
    if (!CheckEmptyMetabaseTemplate()) {
        ReportErrorMessage("Checking of the OVEmpty.mdb version failed!");
        return kExitFailure;
    }
    ReportInfoMessage("The OVEmpty.mdb version updated.");
    return kExitSuccess;
}

int RunExportMBSchema(const CAppCommandLineInfo& info) {
    CExtStringArray lines;
    // A script without its tables would pass for a whole one: nothing is written when the template cannot be read.
    if (!ExportMetabaseSchemaScript(lines, info.m_strSQLPlatform)) {
        return kExitFailure;
    }
    if (!SaveTextFile(info.m_strSchemaFile, lines)) {
        ReportErrorMessage(LoadStringResource(kCannotSaveExport) + " " + info.m_strSchemaFile);
        return kExitFailure;
    }
    ReportInfoMessage("OV Metabase schema script saved into '" + info.m_strSchemaFile + "'");
    return kExitSuccess;
}
