/*
 * Keeps the lines of the progress list and redraws them in batches. Added, removed and finished
 * levels are recorded in one ordered queue, and the queue is replayed onto the shown levels when
 * Refresh finds the time right or ApplyQueue is called directly. Positions bypass the queue and
 * are written into the level wherever it currently is. The list box holds empty items only; the
 * text of a line is produced on demand from the shown level with the same index.
 */
#include "host/gui/GenerovaniInfoStepListBox.h"

#include "base/ClockSource.h"
#include "base/gui/BaseDialog.h"

namespace {

constexpr int kImmediateRefreshes = 30;
constexpr std::uint32_t kRefreshIntervalMs = 100;
// Elapsed time, percentage, and the prefixed text.
const std::vector<SExtListBoxColumn> kStepColumns = {{40, kColumnLeft}, {22, kColumnRight}, {1000, kColumnLeft}};
constexpr int kScrollExtentFactor = 10;

} // namespace

CGenerovaniInfoStepListBox::CGenerovaniInfoStepListBox(QWidget* parent) : CExtListBox(kStepColumns, parent) {
    SetHasStrings(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    int extent = 0;
    for (const SExtListBoxColumn& column : kStepColumns)
        extent += column.width;
    // The columns add up to 40 + 22 + 1000 = 1062 dialog units, and the scroll range is ten times
    // their pixel width, so long nested texts can be scrolled into view.
    SetHorizontalExtent(kScrollExtentFactor * DialogUnitsToPixelsX(font(), extent));
    Reset();
}

void CGenerovaniInfoStepListBox::QueueAdd(const SGenerovaniLevel& level) {
    // Each Add in m_changes has its level in m_toAdd in the same order; ApplyQueue relies on this
    // when it takes the front one without a check.
    m_toAdd.push_back(level);
    m_changes.push_back({Change::Add, level.ordinal});
}

void CGenerovaniInfoStepListBox::QueueRemoveLast() {
    m_changes.push_back({Change::RemoveLast, 0});
}

void CGenerovaniInfoStepListBox::QueueFinished(int ordinal) {
    m_changes.push_back({Change::Finish, ordinal});
}

void CGenerovaniInfoStepListBox::UpdatePosition(int ordinal, int position) {
    if (SGenerovaniLevel* level = FindLevel(ordinal))
        level->position = position;
}

SGenerovaniLevel* CGenerovaniInfoStepListBox::FindLevel(int ordinal) {
    // The level is usually among the last lines, or still waiting in the queue.
    for (auto level = m_toAdd.rbegin(); level != m_toAdd.rend(); ++level)
        if (level->ordinal == ordinal)
            return &*level;
    for (auto level = m_shown.rbegin(); level != m_shown.rend(); ++level)
        if (level->ordinal == ordinal)
            return &*level;
    return nullptr;
}

bool CGenerovaniInfoStepListBox::Refresh() {
    if (m_changes.empty())
        return true;
    const std::uint32_t now = GetClockTickMs();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x20 gives
    // 48 ms, which is still too early.
    if (m_nImmediateRefreshes <= 0 && now - m_lastRefresh < kRefreshIntervalMs)
        return false;
    if (m_nImmediateRefreshes > 0)
        --m_nImmediateRefreshes;
    ApplyQueue();
    return true;
}

void CGenerovaniInfoStepListBox::ApplyQueue() {
    m_lastRefresh = GetClockTickMs();
    for (const SPendingChange& change : m_changes) {
        switch (change.kind) {
        case Change::Add:
            m_shown.push_back(m_toAdd.front());
            m_toAdd.pop_front();
            // The item is only a place for the line; m_shown and the items must grow and shrink
            // together, since GetItemText uses the item's index for m_shown.
            addItem(QString());
            break;
        case Change::RemoveLast:
            if (!m_shown.empty()) {
                m_shown.pop_back();
                // takeItem hands the item over to the caller, so it has to be deleted here.
                delete takeItem(count() - 1);
            }
            break;
        case Change::Finish:
            for (auto level = m_shown.rbegin(); level != m_shown.rend(); ++level)
                if (level->ordinal == change.ordinal) {
                    level->finished = true;
                    // Leaves the search loop only; a level that is no longer shown is passed over.
                    break;
                }
            break;
        }
    }
    m_changes.clear();
    viewport()->update();
    scrollToBottom();
}

void CGenerovaniInfoStepListBox::Reset() {
    m_changes.clear();
    m_toAdd.clear();
    m_shown.clear();
    clear();
    m_nImmediateRefreshes = kImmediateRefreshes;
    m_lastRefresh = GetClockTickMs();
}

void CGenerovaniInfoStepListBox::GetItemText(int index, std::string& text) const {
    text.clear();
    // An index without a level gives an empty text.
    if (index >= 0 && index < static_cast<int>(m_shown.size()))
        text = CGenerovaniInfoDlg::FormatLevelLine(m_shown[index], GetClockTickMs());
}
