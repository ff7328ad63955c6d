/*
 * Collects values in maps keyed by widget, so a newer value replaces one not yet shown, and hands
 * them over in one batch. The setters only record; ShowWhenDue, ShowNow or the timer does the
 * showing. The maps hold plain pointers, so a widget must outlive its entry.
 */
#include "host/gui/ThrottledWidgetValues.h"

#include "base/ClockSource.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

CThrottledWidgetValues::CThrottledWidgetValues(std::uint32_t intervalMs, std::function<bool()> showOthers)
    : m_intervalMs(intervalMs), m_showOthers(std::move(showOthers)) {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { ShowNow(); });
}

void CThrottledWidgetValues::SetBar(QProgressBar* bar, int maximum, int value) {
    if (bar != nullptr)
        m_bars[bar] = {maximum, std::clamp(value, 0, maximum)};
}

void CThrottledWidgetValues::SetText(QLabel* label, const std::string& text) {
    if (label != nullptr)
        m_texts[label] = text;
}

void CThrottledWidgetValues::MarkOthers() {
    m_bOthers = true;
}

void CThrottledWidgetValues::ShowWhenDue() {
    if (!HasChanges())
        return;
    // Unsigned subtraction stays right when the tick count wraps. With an interval of 100 and 30
    // ms elapsed, the timer gets the remaining 70.
    const std::uint32_t since = GetClockTickMs() - m_lastShown;
    if (!m_bShown || since >= m_intervalMs) {
        ShowNow();
        return;
    }
    if (!m_timer.isActive())
        m_timer.start(static_cast<int>(m_intervalMs - since));
}

void CThrottledWidgetValues::ShowNow() {
    m_timer.stop();
    m_bShown = true;
    m_lastShown = GetClockTickMs();
    for (const auto& [bar, range] : m_bars) {
        bar->setRange(0, range.first);
        bar->setValue(range.second);
    }
    for (const auto& [label, text] : m_texts)
        label->setText(QString::fromStdString(text));
    m_nHanded += 2 * m_bars.size() + m_texts.size();
    m_bars.clear();
    m_texts.clear();
    if (m_bOthers && m_showOthers)
        m_bOthers = !m_showOthers();
    // What is left waits for the next interval.
    if (m_bOthers)
        m_timer.start(static_cast<int>(m_intervalMs));
}

// The time of the last showing is kept, so the interval still holds after a reset.
void CThrottledWidgetValues::Clear() {
    m_timer.stop();
    m_bars.clear();
    m_texts.clear();
    m_bOthers = false;
}
