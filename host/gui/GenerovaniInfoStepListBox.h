#pragma once

#include "base/gui/ExtListBox.h"
#include "host/GenerovaniInfoDlg.h"

#include <cstdint>
#include <deque>
#include <vector>

// The step list of the progress window: one line per level opened since the reset, in three
// columns (elapsed time, percentage, the nested text). Changes are queued as levels open and close
// and applied in batches, since the list is fed from inside tight loops of the model.
class CGenerovaniInfoStepListBox : public CExtListBox {
public:
    explicit CGenerovaniInfoStepListBox(QWidget* parent = nullptr);

    void QueueAdd(const SGenerovaniLevel& level);
    void QueueRemoveLast();
    void QueueFinished(int ordinal);
    // The position of the level's line, changed at once.
    void UpdatePosition(int ordinal, int position);

    // Applies the queue when the first immediate refreshes are not used up or 100 ms have passed
    // since the last refresh; the list then shows its last line. False when changes are left queued.
    bool Refresh();
    // Applies the queue whatever the time.
    void ApplyQueue();
    void Reset();

    void GetItemText(int index, std::string& text) const override;
    const std::vector<SGenerovaniLevel>& GetShownLevels() const { return m_shown; }

private:
    enum class Change { Add, RemoveLast, Finish };
    struct SPendingChange {
        Change kind;
        int ordinal;
    };

    SGenerovaniLevel* FindLevel(int ordinal);

    std::deque<SPendingChange> m_changes;
    std::deque<SGenerovaniLevel> m_toAdd;
    std::vector<SGenerovaniLevel> m_shown;
    int m_nImmediateRefreshes = 0;
    std::uint32_t m_lastRefresh = 0;
};
