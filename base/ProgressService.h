#pragma once

#include <string>

// The progress levels of long operations and the user's break of the running work, as the lower layers see
// them. The host implements them over its progress window and installs them; until it does, progress is shown
// nowhere, there is no progress dialog and no break is ever reported.
class ProgressService {
public:
    virtual ~ProgressService() = default;
    // Whether progress is shown at all (the no-progress switch is off).
    virtual bool IsProgressShown() const = 0;
    // Whether the host's progress dialog exists, so that a level can be shown in it.
    virtual bool HasProgressDialog() const = 0;
    // Opens a level of the given number of steps in the progress dialog (making one when none exists); the
    // levels nest, and each PushLevel is matched by one PopLevel.
    virtual void PushLevel(const std::string& strText, int nSteps) = 0;
    virtual void PopLevel() = 0;
    // Advances the current level by one step.
    virtual void StepProgress() = 0;
    // Moves the current level to the given position.
    virtual void SetProgressPosition(int nPosition) = 0;
    // The two information lines under the current level's bar; shown nowhere unless the host shows them.
    virtual void SetInfoLines(const std::string& /*strLine1*/, const std::string& /*strLine2*/) {}
    // The status line of the progress window: what the current level is doing now (or that the user's break waits
    // for the step to end); shown nowhere unless the host shows it.
    virtual void SetStatusText(const std::string& /*strText*/) {}
    // Whether the user broke the running work; keeps the interface responsive.
    virtual bool IsUserBreak() = 0;
};

// Makes the service the process's; the caller keeps it alive while it is installed. Null puts back the service
// without any progress window.
void InstallProgressService(ProgressService* pService);
ProgressService& GetProgressService();

// Whether the user broke the running work: what the long loops of the model ask between their steps.
inline bool CheckUserBreak() {
    return GetProgressService().IsUserBreak();
}

// One level of the progress dialog for the life of the scope.
class CProgressLevel {
public:
    CProgressLevel(const std::string& strText, int nSteps) { GetProgressService().PushLevel(strText, nSteps); }
    ~CProgressLevel() { GetProgressService().PopLevel(); }
    CProgressLevel(const CProgressLevel&) = delete;
    CProgressLevel& operator=(const CProgressLevel&) = delete;

    void Step() { GetProgressService().StepProgress(); }
    void SetPosition(int nPosition) { GetProgressService().SetProgressPosition(nPosition); }
    void SetStatusText(const std::string& strText) { GetProgressService().SetStatusText(strText); }
    bool IsUserBreak() { return GetProgressService().IsUserBreak(); }
};
