/*
 * Keeps a process-wide service pointer that is never null: it starts at an object whose methods do
 * nothing, and installing null brings that object back.
 */
#include "base/ProgressService.h"

namespace {

class NoProgressService : public ProgressService {
public:
    bool IsProgressShown() const override { return false; }
    bool HasProgressDialog() const override { return false; }
    void PushLevel(const std::string&, int) override {}
    void PopLevel() override {}
    void StepProgress() override {}
    void SetProgressPosition(int) override {}
    // Loops that poll for a break therefore run to their end.
    bool IsUserBreak() override { return false; }
};

NoProgressService g_noProgress;
ProgressService* g_pProgress = &g_noProgress;

} // namespace

void InstallProgressService(ProgressService* pService) {
    g_pProgress = pService != nullptr ? pService : &g_noProgress;
}

ProgressService& GetProgressService() {
    return *g_pProgress;
}
