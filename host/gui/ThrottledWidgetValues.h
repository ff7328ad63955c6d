#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

class QLabel;
class QProgressBar;

// What a window's bars and labels are to show, kept until they are shown together. A window fed from tight loops
// marks each change here instead of setting its widget, and every widget change makes the toolkit repaint: the
// changes are shown at most once every interval (the first change after a quiet interval at once, the later ones
// when the interval is over, by a timer) and whenever the window asks, so the screen lags behind the work by at
// most the interval and repaints at a bounded rate however fast the changes come.
class CThrottledWidgetValues {
public:
    // `showOthers` shows what the window keeps itself (its step list) together with the bars and labels, and
    // answers false when some of it is to be shown later.
    CThrottledWidgetValues(std::uint32_t intervalMs, std::function<bool()> showOthers);

    void SetBar(QProgressBar* bar, int maximum, int value);
    void SetText(QLabel* label, const std::string& text);
    // Something that `showOthers` shows has changed.
    void MarkOthers();

    // Shows the marked changes when the interval since the last showing is over; otherwise the timer does.
    void ShowWhenDue();
    // Shows the marked changes now.
    void ShowNow();
    // Forgets the marked changes (the window is reset and sets its widgets itself).
    void Clear();
    // How many values it has handed to the bars and labels so far (a range, a position, a text each): what the
    // interval bounds, as the toolkit ignores a value a widget already has and so cannot tell.
    std::uint64_t HandedToWidgets() const { return m_nHanded; }

private:
    bool HasChanges() const { return !m_bars.empty() || !m_texts.empty() || m_bOthers; }

    std::uint32_t m_intervalMs;
    std::function<bool()> m_showOthers;
    std::map<QProgressBar*, std::pair<int, int>> m_bars;
    std::map<QLabel*, std::string> m_texts;
    bool m_bOthers = false;
    bool m_bShown = false;
    std::uint32_t m_lastShown = 0;
    std::uint64_t m_nHanded = 0;
    QTimer m_timer;
};
