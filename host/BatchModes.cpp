#include "host/BatchModes.h"

#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/StringArrays.h"
#include "base/StringResources.h"
#include "base/TextFiles.h"
#include "binding/AppDatabase.h"
#include "host/AppCommandLineInfo.h"
#include "host/CourseBatchCheck.h"
#include "host/OVLuaExec.h"
#include "host/RunFailure.h"
#include "host/WebPageExport.h"
#include "persist/MetabaseMaintenance.h"
#include "persist/MetabaseSchemaOrder.h"
#include "persist/SQLPlatform.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kCannotSaveExport = 30306;

} // namespace

int RunCheckOVEmpty(const CAppCommandLineInfo&) {
    // A template without some tables of the schema cannot be up to date, whatever its stored version says.
    if (!CheckRecordClassesOfSchema(MetabaseSchemaOrder()) || !CheckEmptyMetabaseTemplate()) {
        ReportRunFailure("Checking of the OVEmpty.mdb version failed!");
        return kExitFailure;
    }
    ReportInfoMessage("The OVEmpty.mdb version updated.");
    return kExitSuccess;
}

int RunExportMBSchema(const CAppCommandLineInfo& info) {
    // The name goes into the script's header; only a name of a platform the script can be written for (or none,
    // for the generic form) is taken.
    if (!info.m_strSQLPlatform.empty() && SQLPlatformFromName(info.m_strSQLPlatform) == kSQLPlatformOther) {
        ReportRunFailure("Unknown SQL platform '" + info.m_strSQLPlatform +
                         "'! The known platforms: " + KnownSQLPlatformNames() + ".");
        return kExitFailure;
    }
    CExtStringArray lines;
    // A script without its tables would pass for a whole one: nothing is written when the program lacks some
    // table of the schema or the template cannot be read.
    if (!CheckRecordClassesOfSchema(MetabaseSchemaOrder()) ||
        !ExportMetabaseSchemaScript(lines, info.m_strSQLPlatform)) {
        TellTerminalWithoutWindow("the OV Metabase schema script could not be made; the application log says why");
        return kExitFailure;
    }
    if (!SaveTextFile(info.m_strSchemaFile, lines)) {
        ReportRunFailure(LoadStringResource(kCannotSaveExport) + " " + info.m_strSchemaFile);
        return kExitFailure;
    }
    ReportInfoMessage("OV Metabase schema script saved into '" + info.m_strSchemaFile + "'");
    return kExitSuccess;
}

int RunExportOVLuaDoc(const CAppCommandLineInfo&) {
    COVLuaExec exec;
    exec.Prepare();
    const bool generated = exec.OVLuaDocGen();
    exec.Finish();
    if (!generated) {
        ReportRunFailure("The script interface documentation could not be generated: a page template is missing or "
                         "a page cannot be written in '" + GetAppDatabase().GetDocFolder() + "'.");
        return kExitFailure;
    }
    if (!g_bQuietMode)
        ShowInfoMessage("OVLuaExec Doc generated");
    return kExitSuccess;
}

int RunExportOVWebPage(const CAppCommandLineInfo&) {
    if (!ExportWebPages())
        return kExitFailure;
    if (!g_bQuietMode)
        ShowInfoMessage("OV WebPage generated");
    return kExitSuccess;
}

int RunVOREExportCheck(const CAppCommandLineInfo&) {
    RunCourseBatchCheck();
    return kExitSuccess;
}
