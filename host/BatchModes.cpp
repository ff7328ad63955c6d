#include "host/BatchModes.h"

#include "base/AppLog.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/StringArrays.h"
#include "base/StringResources.h"
#include "base/TextFiles.h"
#include "host/AppCommandLineInfo.h"
#include "persist/MetabaseMaintenance.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kCannotSaveExport = 30306;

void Report(const std::string& text, int (*show)(const std::string&)) {
    WriteAppLog(text);
    if (!g_bQuietMode) {
        show(text);
    }
}

} // namespace

int RunCheckOVEmpty(const CAppCommandLineInfo&) {
    if (!CheckEmptyMetabaseTemplate()) {
        Report("Checking of the OVEmpty.mdb version failed!", ShowErrorMessage);
        return kExitFailure;
    }
    Report("The OVEmpty.mdb version updated.", ShowInfoMessage);
    return kExitSuccess;
}

int RunExportMBSchema(const CAppCommandLineInfo& info) {
    CExtStringArray lines;
    // A script without its tables would pass for a whole one: nothing is written when the template cannot be read.
    if (!ExportMetabaseSchemaScript(lines, info.m_strSQLPlatform)) {
        return kExitFailure;
    }
    if (!SaveTextFile(info.m_strSchemaFile, lines)) {
        Report(LoadStringResource(kCannotSaveExport) + " " + info.m_strSchemaFile, ShowErrorMessage);
        return kExitFailure;
    }
    Report("OV Metabase schema script saved into '" + info.m_strSchemaFile + "'", ShowInfoMessage);
    return kExitSuccess;
}
