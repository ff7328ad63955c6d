#pragma once

#include "base/ProgressService.h"

#include <memory>
#include <vector>

class CGenerovaniInfoDlgObal;

// The lower layers' progress over the host's progress window: each level is a progress scope of the window,
// and the user break is the window's.
class HostProgressService : public ProgressService {
public:
    HostProgressService();
    ~HostProgressService() override;

    bool IsProgressShown() const override;
    bool HasProgressDialog() const override;
    void PushLevel(const std::string& strText, int nSteps) override;
    void PopLevel() override;
    void StepProgress() override;
    void SetProgressPosition(int nPosition) override;
    void SetInfoLines(const std::string& strLine1, const std::string& strLine2) override;
    void SetStatusText(const std::string& strText) override;
    bool IsUserBreak() override;

private:
    std::vector<std::unique_ptr<CGenerovaniInfoDlgObal>> m_levels;
};

HostProgressService& GetHostProgressService();
