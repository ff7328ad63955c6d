#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The progress window of long operations: a stack of nested progress levels, the history of every
// level since the last reset, and the user's request to break the running work. This class holds
// the state and the rules; a window shows it by overriding the display hooks. Without a window
// (quiet runs, no display) it still keeps its levels and answers the user-break check.

// One progress level.
struct SGenerovaniLevel {
    std::string text;
    std::uint32_t start = 0; // tick count when the level was opened
    int total = 0;           // number of steps; 0 or less: no total
    bool finished = false;
    int ordinal = 0;  // levels opened since the last reset, this one included
    int parent = -1;  // index of the enclosing level
    int nesting = 0;  // display nesting depth when the level was opened
    std::string prefix;
    int position = 0;
    std::string infoLine1, infoLine2; // saved when a deeper level opens
};

// Nesting of the script log, shown as extra indentation of the progress lines.
inline int g_nDisplayNestingDepth = 0;
// The command line's no-progress switch: nothing is shown, and no break is ever reported.
inline bool g_bNoProgress = false;

class CGenerovaniInfoDlg {
public:
    explicit CGenerovaniInfoDlg(bool standAlone);
    virtual ~CGenerovaniInfoDlg() = default;
    CGenerovaniInfoDlg(const CGenerovaniInfoDlg&) = delete;
    CGenerovaniInfoDlg& operator=(const CGenerovaniInfoDlg&) = delete;

    // Opens a level and makes it current; answers the index of the level that was current before.
    int PushLevel(const std::string& text, int total);
    // Closes the current level (removes it, or marks it finished) and makes `previousCurrent` current.
    void PopLevel(bool remove, int previousCurrent);

    bool CheckUserBreak();
    int StepProgress();
    int SetProgressPos(int position);
    void StepOverall();
    void SetInfoLines(const std::string& line1, const std::string& line2);
    void SetStatistics(std::uint64_t verifications, long hypotheses, long rules);
    void SetStepText(const std::string& text);
    void ResetProgress();

    // The window's Cancel button (or an interrupt of a run without a window).
    void RequestCancel() { m_bCancelPressed = true; }
    void AllowCancel(bool allow) { m_bCancelAllowed = allow; }

    const std::vector<SGenerovaniLevel>& GetLevels() const { return m_levels; }
    int GetCurrentLevel() const { return m_nCurrent; }
    const std::string& GetInfoLine1() const { return m_strInfo1; }
    const std::string& GetInfoLine2() const { return m_strInfo2; }

    // The step list's text of a level: elapsed time, percentage, prefix and text in three
    // tab-separated columns.
    static std::string FormatLevelLine(const SGenerovaniLevel& level, std::uint32_t now);
    // "%dh %dm %ds"
    static std::string FormatElapsed(std::uint32_t milliseconds);

    // Applies the queued changes of the step list at once (the script log's finished lines).
    virtual void RefreshStepList() {}

protected:
    // Display hooks of a window; the window-less progress shows nothing.
    virtual void OnLevelAdded(int /*index*/) {}
    virtual void OnLastLevelRemoved() {}
    virtual void OnLevelFinished(int /*index*/) {}
    virtual void OnLevelPosition(int /*index*/) {}
    virtual void OnCurrentLevelChanged() {}
    virtual void OnInfoLines() {}
    virtual void OnStepText(const std::string& /*text*/) {}
    virtual void OnReset() {}
    virtual void OnPeriodicRefresh() {}

    // Pumps the user interface's events, then reads and clears the cancel request; reports it only
    // when Cancel is allowed, so that each press is seen once.
    virtual bool CheckCancel();

private:
    void RefreshCurrentDisplays();

    std::vector<SGenerovaniLevel> m_levels;
    int m_nCurrent = 0;
    int m_nOpened = 0;
    std::string m_strInfo1, m_strInfo2;
    bool m_bStandAlone;
    bool m_bCancelAllowed = true;
    bool m_bCancelPressed = false;
    bool m_bUserBreak = false;
    std::uint32_t m_lastStatistics = 0;
    std::uint32_t m_lastStepText = 0;
};

// The window that progress scopes and the user-break check use: the main window while it exists,
// else a stand-alone one made by the first scope.
CGenerovaniInfoDlg* GetProgressWindow();
// Installs a window that holds one use for itself (the main window), or removes it (null).
void SetMainProgressWindow(CGenerovaniInfoDlg* window);
// How a scope makes a stand-alone window; the window-less one unless a user interface sets another.
void SetProgressWindowFactory(std::function<CGenerovaniInfoDlg*(bool gridOffline)> factory);

// Used by the progress scopes: takes one use of the current window, making a stand-alone one when
// none exists (`created` tells), and gives it back; the last use of a stand-alone window ends it.
CGenerovaniInfoDlg* AcquireProgressWindow(bool gridOffline, bool& created);
void ReleaseProgressWindow();

// The one check whether the user has broken the running work; it also keeps the interface alive.
bool IsUserBreak();
