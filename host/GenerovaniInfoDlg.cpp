/*
 * Keeps the progress of nested tasks as a list of levels and passes changes on to the On...
 * methods that display them. PushLevel opens a level and answers the index that was current
 * before; the caller gives that index back to PopLevel. In between, steps, info lines and break
 * checks act on the window and its current level, with message pumping so that the interface stays
 * responsive. g_bNoProgress suppresses most of this display work. One window is shared through
 * g_pProgressWindow, with a use count that decides when it goes away.
 */
#include "host/GenerovaniInfoDlg.h"

#include "base/MessageBoxes.h"
#include "base/StringResources.h"
#include "base/ClockSource.h"
#include "base/UiBackend.h"

#include <cstdio>

namespace {

constexpr int kInterruptQuestion = 30227;
constexpr std::uint32_t kBreakCheckInterval = 50;
constexpr std::uint32_t kStatisticsInterval = 500;
constexpr std::uint32_t kStepTextInterval = 500;

CGenerovaniInfoDlg* g_pProgressWindow = nullptr;
std::uint32_t g_lastBreakCheck = 0;

// The time moves on only when the interval has passed, so frequent calls cannot postpone the next
// success. Unsigned subtraction stays right when the tick counter wraps: last 4294967290 and now
// 10 give 16.
bool Elapsed(std::uint32_t& last, std::uint32_t interval) {
    const std::uint32_t now = GetClockTickMs();
    if (now - last < interval)
        return false;
    last = now;
    return true;
}

} // namespace

CGenerovaniInfoDlg::CGenerovaniInfoDlg(bool standAlone) : m_bStandAlone(standAlone) {}

int CGenerovaniInfoDlg::PushLevel(const std::string& text, int total) {
    const int previous = m_nCurrent;
    const bool shown = !g_bNoProgress;
    const bool hasCurrent = shown && m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_levels.size());
    // The info lines belong to the window, so the outer level's texts are stored with it before
    // the new level overwrites them; PopLevel puts them back.
    if (hasCurrent) {
        m_levels[m_nCurrent].infoLine1 = m_strInfo1;
        m_levels[m_nCurrent].infoLine2 = m_strInfo2;
    }
    SGenerovaniLevel level;
    level.text = text;
    level.total = total;
    level.start = GetClockTickMs();
    level.ordinal = ++m_nOpened;
    level.parent = hasCurrent ? m_nCurrent : -1;
    level.nesting = g_nDisplayNestingDepth;
    // The indentation adds up: a parent prefix of ". " and a nesting depth of 2 give one step for
    // the parent, one for being its child and two for the depth, ". . . . ".
    if (level.parent >= 0)
        level.prefix = m_levels[level.parent].prefix + ". ";
    for (int step = 0; step < g_nDisplayNestingDepth; ++step)
        level.prefix += ". ";
    m_levels.push_back(std::move(level));
    m_nCurrent = static_cast<int>(m_levels.size()) - 1;
    OnLevelAdded(m_nCurrent);
    RefreshCurrentDisplays();
    GetUiBackend().PumpMessages();
    return previous;
}

// With remove, the last level is dropped from the list; otherwise the current one stays, marked as
// finished. Does nothing when no level is open.
void CGenerovaniInfoDlg::PopLevel(bool remove, int previousCurrent) {
    if (m_levels.empty())
        return;
    int parent = -1;
    if (remove) {
        parent = m_levels.back().parent;
        m_levels.pop_back();
        OnLastLevelRemoved();
    } else if (m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_levels.size())) {
        m_levels[m_nCurrent].finished = true;
        parent = m_levels[m_nCurrent].parent;
        OnLevelFinished(m_nCurrent);
    }
    m_nCurrent = parent >= 0 ? parent : 0;
    if (m_nCurrent < static_cast<int>(m_levels.size())) {
        m_strInfo1 = m_levels[m_nCurrent].infoLine1;
        m_strInfo2 = m_levels[m_nCurrent].infoLine2;
    }
    RefreshCurrentDisplays();
    // The displays were refreshed for the parent, but the caller's index is what counts from here
    // on. With progress hidden, levels are opened with parent -1, so the parent alone could not
    // lead back to the right level.
    m_nCurrent = previousCurrent;
}

// Once the user has confirmed, each later call answers true until ResetProgress, so nested loops
// can all unwind. With progress hidden it still pumps messages but never reports a break.
bool CGenerovaniInfoDlg::CheckUserBreak() {
    if (g_bNoProgress) {
        if (Elapsed(g_lastBreakCheck, kBreakCheckInterval))
            GetUiBackend().PumpMessages();
        return false;
    }
    OnPeriodicRefresh();
    if (m_bUserBreak)
        return true;
    // The interval is tested first, so messages are pumped and the cancel button looked at no more
    // than once in 50 ms, however tight the calling loop is.
    if (!Elapsed(g_lastBreakCheck, kBreakCheckInterval) || !CheckCancel())
        return false;
    if (ShowMessageBox(LoadStringResource(kInterruptQuestion), MessageIcon::Question, MessageButtons::YesNo) == IDYES)
        m_bUserBreak = true;
    return m_bUserBreak;
}

bool CGenerovaniInfoDlg::CheckCancel() {
    GetUiBackend().PumpMessages();
    if (!m_bCancelAllowed)
        return false;
    const bool pressed = m_bCancelPressed;
    // The press is used up here: after the answer No the work goes on, and the question returns
    // only after another press.
    m_bCancelPressed = false;
    return pressed;
}

int CGenerovaniInfoDlg::StepProgress() {
    // The index can be out of range, for example 0 while no level is open; -1 then tells that
    // nothing moved.
    if (g_bNoProgress || m_nCurrent < 0 || m_nCurrent >= static_cast<int>(m_levels.size()))
        return -1;
    return SetProgressPos(m_levels[m_nCurrent].position + 1);
}

int CGenerovaniInfoDlg::SetProgressPos(int position) {
    if (g_bNoProgress || m_nCurrent < 0 || m_nCurrent >= static_cast<int>(m_levels.size()))
        return -1;
    m_levels[m_nCurrent].position = position;
    OnLevelPosition(m_nCurrent);
    GetUiBackend().PumpMessages();
    return position;
}

void CGenerovaniInfoDlg::StepOverall() {
    if (g_bNoProgress || m_levels.empty())
        return;
    // Advances the outermost level, whichever level is current.
    ++m_levels.front().position;
    GetUiBackend().PumpMessages();
    OnLevelPosition(0);
    if (m_nCurrent == 0)
        RefreshCurrentDisplays();
}

void CGenerovaniInfoDlg::SetInfoLines(const std::string& line1, const std::string& line2) {
    if (g_bNoProgress)
        return;
    m_strInfo1 = line1;
    m_strInfo2 = line2;
    OnInfoLines();
}

void CGenerovaniInfoDlg::SetStatistics(std::uint64_t verifications, long hypotheses, long rules) {
    // Figures that arrive within 500 ms of the last shown ones are dropped, not kept for later.
    // The hidden case is tested first and leaves the timer untouched.
    if (g_bNoProgress || !Elapsed(m_lastStatistics, kStatisticsInterval))
        return;
    char line1[64];
    char line2[96];
    std::snprintf(line1, sizeof line1, "Total verifications:  %llu", static_cast<unsigned long long>(verifications));
    std::snprintf(line2, sizeof line2, "Hypotheses / Decision-rules:  %ld / %ld", hypotheses, rules);
    m_strInfo1 = line1;
    m_strInfo2 = line2;
    OnInfoLines();
}

void CGenerovaniInfoDlg::SetStepText(const std::string& text) {
    if (g_bNoProgress || !m_bStandAlone || !Elapsed(m_lastStepText, kStepTextInterval))
        return;
    OnStepText(text);
}

void CGenerovaniInfoDlg::ResetProgress() {
    m_bCancelPressed = false;
    m_bUserBreak = false;
    m_levels.clear();
    m_nCurrent = 0;
    m_nOpened = 0;
    m_strInfo1 = m_strInfo2 = "-";
    // The nesting depth is a global that PushLevel turns into indentation, so a depth left over
    // from an interrupted run would shift the next run's levels.
    g_nDisplayNestingDepth = 0;
    OnReset();
    GetUiBackend().PumpMessages();
}

void CGenerovaniInfoDlg::RefreshCurrentDisplays() {
    if (!g_bNoProgress)
        OnCurrentLevelChanged();
}

// Whole seconds, rounded down: 3725000 ms gives "1h 2m 5s".
std::string CGenerovaniInfoDlg::FormatElapsed(std::uint32_t milliseconds) {
    const std::uint32_t seconds = milliseconds / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%uh %um %us", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string CGenerovaniInfoDlg::FormatLevelLine(const SGenerovaniLevel& level, std::uint32_t now) {
    if (level.finished)
        return "\t  Ok\t" + level.prefix + level.text;
    // A level without a known total shows no percentage, which also keeps the division below from
    // dividing by zero.
    if (level.total <= 0)
        return "\t     \t" + level.prefix + level.text;
    // Widened before multiplying, so a large position cannot overflow; 30 of 120 gives 25.
    const long long percent = static_cast<long long>(level.position) * 100 / level.total;
    return FormatElapsed(now - level.start) + "\t" + std::to_string(percent) + " %\t" + level.prefix + level.text;
}

// The window registry: the main window holds one use for itself; a stand-alone window lives from
// the first scope that needs it to the last one.

namespace {
int g_nProgressUses = 0;
bool g_bMainWindow = false;
std::function<CGenerovaniInfoDlg*(bool)> g_progressFactory;
} // namespace

CGenerovaniInfoDlg* GetProgressWindow() { return g_pProgressWindow; }

// Passing null gives up the main window's use. The window is not deleted here; its owner does
// that.
void SetMainProgressWindow(CGenerovaniInfoDlg* window) {
    if (window) {
        g_pProgressWindow = window;
        g_bMainWindow = true;
        ++g_nProgressUses;
    } else if (g_bMainWindow) {
        g_bMainWindow = false;
        if (--g_nProgressUses <= 0) {
            g_nProgressUses = 0;
            g_pProgressWindow = nullptr;
        }
    }
}

void SetProgressWindowFactory(std::function<CGenerovaniInfoDlg*(bool gridOffline)> factory) {
    g_progressFactory = std::move(factory);
}

// Each call needs a matching ReleaseProgressWindow. created tells the caller whether this call
// made the window. A factory must return an object made with new, because the last release deletes
// it.
CGenerovaniInfoDlg* AcquireProgressWindow(bool gridOffline, bool& created) {
    created = g_pProgressWindow == nullptr;
    if (created)
        g_pProgressWindow = g_progressFactory ? g_progressFactory(gridOffline) : new CGenerovaniInfoDlg(true);
    ++g_nProgressUses;
    return g_pProgressWindow;
}

void ReleaseProgressWindow() {
    if (--g_nProgressUses > 0)
        return;
    g_nProgressUses = 0;
    // The main window belongs to someone else, so only a stand-alone window is deleted.
    if (!g_bMainWindow)
        delete g_pProgressWindow;
    g_pProgressWindow = nullptr;
}

// Without a progress window there is nobody to ask, so the work is never interrupted.
bool IsUserBreak() { return g_pProgressWindow && g_pProgressWindow->CheckUserBreak(); }
