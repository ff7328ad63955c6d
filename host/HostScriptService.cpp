/*
 * Shows script log lines as progress levels, and answers the script's break and path queries from
 * the host's shared state.
 */
#include "host/HostScriptService.h"

#include "host/AppState.h"
#include "host/GenerovaniInfoDlg.h"
#include "host/GenerovaniInfoDlgObal.h"

void HostScriptService::ShowLogLine(const std::string& strText) {
    // A total of 0 means no step count; the level closes on return and stays listed as finished.
    CGenerovaniInfoDlgObal scope(strText.c_str(), 0);
    scope.GetWindow()->RefreshStepList();
}

void HostScriptService::ChangeLogNesting(int nSteps) {
    g_nDisplayNestingDepth += nSteps;
}

bool HostScriptService::IsUserBreak() {
    return ::IsUserBreak();
}

std::string HostScriptService::GetScriptPath() const {
    return g_AppState.scriptPath;
}

HostScriptService& GetHostScriptService() {
    static HostScriptService service;
    return service;
}
