/*
 * Holds the process-wide host pointer, which starts at a do-nothing service and goes back to it on
 * null, so callers need not test for a missing host.
 */
#include "binding/ScriptHostService.h"

namespace {

class NoScriptHostService : public ScriptHostService {
public:
    void ShowLogLine(const std::string&) override {}
    void ChangeLogNesting(int) override {}
    bool IsUserBreak() override { return false; }
    std::string GetScriptPath() const override { return {}; }
};

NoScriptHostService g_noHost;
ScriptHostService* g_pHost = &g_noHost;

} // namespace

void InstallScriptHostService(ScriptHostService* pService) {
    g_pHost = pService != nullptr ? pService : &g_noHost;
}

ScriptHostService& GetScriptHostService() {
    return *g_pHost;
}
