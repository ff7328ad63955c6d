/*
 * Turns the notifications of the progress state into changes of widgets. The On... methods queue
 * step list changes in the list box and hand bar and label values to m_shown, which draws them
 * together when due and calls ShowStepList for the list. Two flags steer the list:
 * m_bRepaintPending says that levels changed since the queue was last scheduled, and
 * m_bListQueueDue makes the next drawing apply the whole queue. Texts, spinner, durations and list
 * each run on their own clock, so a burst of notifications costs little. The controls must be
 * handed over before a reset or a notification is to show anything.
 */
#include "host/gui/GenerovaniInfoWindow.h"

#include "base/ClockSource.h"
#include "host/gui/GenerovaniInfoStepListBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

constexpr std::uint32_t kStepTextMs = 400;
constexpr std::uint32_t kSpinnerMs = 500;
constexpr std::uint32_t kListMs = 500;
// The window is drawn at most this often; a log line of a script changes it several times.
constexpr std::uint32_t kPaintMs = 40;
// The second and sixth are backslashes, the fifth an en dash.
constexpr std::array<const char*, 8> kSpinnerCycle = {"-", "\\", "|", "/", "\u2013", "\\", "|", "/"};

// Restarts the interval only when it answers true, so refused calls do not push the next refresh
// further away. With an interval of 400 and a last time of 1000, a call at 1399 is refused and one
// at 1400 accepted.
bool Due(std::uint32_t& last, std::uint32_t interval) {
    const std::uint32_t now = GetClockTickMs();
    if (now - last < interval)
        return false;
    last = now;
    return true;
}

// A closed level is done, whatever steps it counted: the bar then reads full, not the 0 % of a level without a
// total.
int Percent(const SGenerovaniLevel& level) {
    if (level.finished)
        return 100;
    // The product is formed in 64 bits, since a position of 30,000,000 times 100 no longer fits an
    // int. The division rounds down: 25 of 200 gives 12.
    return level.total > 0 ? static_cast<int>(static_cast<long long>(level.position) * 100 / level.total) : 0;
}

} // namespace

CGenerovaniInfoWindow::CGenerovaniInfoWindow(int templateId, QWidget* parent)
    : CBaseDialog(templateId, parent), CGenerovaniInfoDlg(false), m_shown(kPaintMs, [this] { return ShowStepList(); }) {}

CGenerovaniInfoWindow::CGenerovaniInfoWindow(bool gridOffline)
    : CBaseDialog(kProgressWindowTemplate), CGenerovaniInfoDlg(true),
      m_shown(kPaintMs, [this] { return ShowStepList(); }) {
    setWindowTitle(QStringLiteral("Info"));
    SGenerovaniInfoControls controls;
    controls.stepList = CreateStepList();
    controls.overallBar = new QProgressBar;
    controls.stepBar = new QProgressBar;
    controls.totalDuration = new QLabel(QStringLiteral("-"));
    controls.stepDuration = new QLabel(QStringLiteral("-"));
    controls.infoLine1 = new QLabel(QStringLiteral("-"));
    controls.infoLine2 = new QLabel(QStringLiteral("-"));
    controls.stepText = new QLabel(QStringLiteral("-"));
    controls.levelCounter = new QLabel(QStringLiteral("-"));
    controls.spinner = CreateSpinner();
    // The two information lines are left out and keep the plain label style.
    for (QLabel* value : {controls.totalDuration, controls.stepDuration, controls.stepText, controls.levelCounter})
        StyleValueText(value);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Total duration:")), 0, 0);
    grid->addWidget(controls.totalDuration, 0, 1);
    grid->addWidget(controls.levelCounter, 0, 2);
    grid->addWidget(controls.overallBar, 1, 0, 1, 3);
    grid->addWidget(controls.stepText, 2, 0, 1, 2);
    grid->addWidget(controls.stepDuration, 2, 2);
    grid->addWidget(controls.stepBar, 3, 0, 1, 3);
    grid->addWidget(controls.infoLine1, 4, 0, 1, 3);
    grid->addWidget(controls.infoLine2, 5, 0, 1, 3);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, [this] { RequestCancel(); });
    auto* gridButton = new QPushButton(QStringLiteral("Grid offline"));
    gridButton->setEnabled(gridOffline);
    // Only records the wish; the code that runs the work has to ask IsGridOfflineRequested.
    QObject::connect(gridButton, &QPushButton::clicked, [this] { m_bGridOfflineRequested = true; });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(controls.spinner);
    buttons->addStretch(1);
    buttons->addWidget(gridButton);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(controls.stepList, 1);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(DialogUnitsToPixelsX(300), DialogUnitsToPixelsY(200));
    // OnReset writes through m_controls, so the controls are set before the progress is reset.
    SetControls(controls);
    ResetProgress();
    // With progress switched off the window object still exists and takes notifications, but it is
    // not created on the display here.
    if (!g_bNoProgress)
        Create();
}

CGenerovaniInfoStepListBox* CGenerovaniInfoWindow::CreateStepList() {
    return new CGenerovaniInfoStepListBox(this);
}

QLabel* CGenerovaniInfoWindow::CreateSpinner() {
    auto* spinner = new QLabel(QString::fromUtf8(kSpinnerCycle[0]));
    spinner->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StyleValueText(spinner);
    spinner->setFont(FixedValueFont());
    // A fixed minimum width of two wide letters keeps the neighbouring controls from moving as the
    // spinner's characters change.
    spinner->setMinimumWidth(QFontMetrics(spinner->font()).horizontalAdvance(QStringLiteral("MM")));
    return spinner;
}

void CGenerovaniInfoWindow::RefreshStepList() {
    // Without the mark, m_shown would know only of its own bars and labels and not that the list
    // has something to draw.
    m_shown.MarkOthers();
    m_shown.ShowWhenDue();
}

void CGenerovaniInfoWindow::ShowEverythingNow() {
    // The flag has to be set before ShowNow; otherwise ShowStepList would go through Refresh,
    // which may leave changes queued.
    ApplyStepListQueue();
    m_shown.ShowNow();
}

void CGenerovaniInfoWindow::ApplyStepListQueue() {
    m_bListQueueDue = true;
    m_shown.MarkOthers();
}

// Called back by m_shown while it draws. False means that the list still holds queued changes, so
// the drawing is not complete.
bool CGenerovaniInfoWindow::ShowStepList() {
    if (m_controls.stepList == nullptr)
        return true;
    // Reading the flag also clears it, so one request applies the queue once and later drawings
    // fall back to the list's own refresh rule.
    if (!std::exchange(m_bListQueueDue, false))
        return m_controls.stepList->Refresh();
    m_controls.stepList->ApplyQueue();
    return true;
}

// Null when there is no current level. The pointer leads into the level vector, so it must not be
// kept beyond a change of the levels.
const SGenerovaniLevel* CGenerovaniInfoWindow::CurrentLevel() const {
    const auto& levels = GetLevels();
    const int current = GetCurrentLevel();
    return current >= 0 && current < static_cast<int>(levels.size()) ? &levels[current] : nullptr;
}

void CGenerovaniInfoWindow::OnLevelAdded(int index) {
    const SGenerovaniLevel& level = GetLevels()[index];
    if (m_controls.stepList != nullptr)
        m_controls.stepList->QueueAdd(level);
    // The first level is the one the overall bar follows, so its opening starts that bar again at
    // 0 of 100.
    if (GetLevels().size() == 1)
        m_shown.SetBar(m_controls.overallBar, 100, 0);
    // The list is not marked for drawing here; the change waits for the next step text, a timed
    // list refresh or RefreshStepList.
    m_bRepaintPending = true;
    m_shown.ShowWhenDue();
}

void CGenerovaniInfoWindow::OnLastLevelRemoved() {
    if (m_controls.stepList != nullptr)
        m_controls.stepList->QueueRemoveLast();
    m_bRepaintPending = true;
    m_shown.ShowWhenDue();
}

void CGenerovaniInfoWindow::OnLevelFinished(int index) {
    // The list is told the ordinal rather than the index, because its lines also include levels
    // that are no longer at the same index, or not shown yet.
    if (m_controls.stepList != nullptr)
        m_controls.stepList->QueueFinished(GetLevels()[index].ordinal);
    m_bRepaintPending = true;
    m_shown.ShowWhenDue();
}

void CGenerovaniInfoWindow::OnLevelPosition(int index) {
    const SGenerovaniLevel& level = GetLevels()[index];
    if (m_controls.stepList != nullptr) {
        // The level's line is updated on each call, but the list is scheduled for drawing at most
        // every 500 ms.
        m_controls.stepList->UpdatePosition(level.ordinal, level.position);
        if (Due(m_lastPositionRefresh, kListMs)) {
            ApplyStepListQueue();
            m_bRepaintPending = false;
        }
    }
    // The outermost level drives the overall bar and the current one the step bar; while only one
    // level is open and current, both bars show the same percentage.
    if (index == 0)
        m_shown.SetBar(m_controls.overallBar, 100, Percent(level));
    if (index == GetCurrentLevel())
        m_shown.SetBar(m_controls.stepBar, 100, Percent(level));
    m_shown.ShowWhenDue();
}

void CGenerovaniInfoWindow::OnCurrentLevelChanged() {
    const SGenerovaniLevel* level = CurrentLevel();
    m_shown.SetBar(m_controls.stepBar, 100, level != nullptr ? Percent(*level) : 0);
    // This shares its clock with OnPeriodicRefresh, so a text skipped here is shown by a later
    // periodic refresh.
    if (Due(m_lastStepText, kStepTextMs))
        ShowCurrentLevelTexts();
    m_bRepaintPending = true;
    m_shown.ShowWhenDue();
}

void CGenerovaniInfoWindow::ShowCurrentLevelTexts() {
    const SGenerovaniLevel* level = CurrentLevel();
    m_shown.SetText(m_controls.stepText, level != nullptr ? level->text : "-");
    // The counter shows how many levels there are, not the index of the current one.
    m_shown.SetText(m_controls.levelCounter, std::to_string(GetLevels().size()));
}

void CGenerovaniInfoWindow::OnInfoLines() {
    m_shown.SetText(m_controls.infoLine1, GetInfoLine1());
    m_shown.SetText(m_controls.infoLine2, GetInfoLine2());
    m_shown.ShowWhenDue();
}

void CGenerovaniInfoWindow::OnStepText(const std::string& text) {
    // Only the first step text after a change of levels schedules the list; the texts that follow
    // change just the label.
    if (m_bRepaintPending && m_controls.stepList != nullptr) {
        ApplyStepListQueue();
        m_bRepaintPending = false;
    }
    // A text given explicitly is passed on at once, without the 400 ms limit that applies to the
    // current level's text.
    m_shown.SetText(m_controls.stepText, text);
    m_shown.ShowWhenDue();
}

void CGenerovaniInfoWindow::OnReset() {
    // Clearing comes before the new values are set, so that it cannot discard them.
    m_shown.Clear();
    // The list is reset below and its queue emptied, so an earlier request to apply that queue has
    // no purpose any more.
    m_bListQueueDue = false;
    m_shown.SetBar(m_controls.overallBar, 1, 0);
    m_shown.SetBar(m_controls.stepBar, 1, 0);
    if (m_controls.stepList != nullptr)
        m_controls.stepList->Reset();
    // The main dialog hands over no step text and no level counter, so SetText must accept null
    // labels.
    for (QLabel* label : {m_controls.totalDuration, m_controls.stepText, m_controls.levelCounter, m_controls.infoLine1,
                          m_controls.infoLine2, m_controls.stepDuration})
        m_shown.SetText(label, "-");
    m_nSpinner = 0;
    DrawSpinner();
    m_bRepaintPending = false;
    m_shown.ShowNow();
}

void CGenerovaniInfoWindow::OnPeriodicRefresh() {
    if (Due(m_lastStepText, kStepTextMs))
        ShowCurrentLevelTexts();
    if (Due(m_lastSpinner, kSpinnerMs)) {
        ++m_nSpinner;
        DrawSpinner();
    }
    if (Due(m_lastListRefresh, kListMs)) {
        ApplyStepListQueue();
        // The queue has just been scheduled, so the next step text need not do it again.
        m_bRepaintPending = false;
        ShowDurations();
    }
    m_shown.ShowWhenDue();
}

void CGenerovaniInfoWindow::ShowDurations() {
    const auto& levels = GetLevels();
    // Without levels there is no start time to measure from, and the last durations stay visible.
    if (levels.empty())
        return;
    const std::uint32_t now = GetClockTickMs();
    // The total runs from the start of the first level, the step duration from that of the current
    // one.
    m_shown.SetText(m_controls.totalDuration, FormatElapsed(now - levels.front().start));
    if (const SGenerovaniLevel* level = CurrentLevel())
        m_shown.SetText(m_controls.stepDuration, FormatElapsed(now - level->start));
}

void CGenerovaniInfoWindow::DrawSpinner() {
    // The count keeps growing and is reduced to the table here: a count of 9 shows entry 1.
    m_shown.SetText(m_controls.spinner, kSpinnerCycle[static_cast<size_t>(m_nSpinner) % kSpinnerCycle.size()]);
}

void InstallProgressWindowFactory() {
    SetProgressWindowFactory([](bool gridOffline) { return new CGenerovaniInfoWindow(gridOffline); });
}
