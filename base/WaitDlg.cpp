/*
 * Turns a running count into a bar position and a percentage text. SetPos and StepIt both let the
 * interface handle its events first and then update the bar and, through UpdatePercentText, the
 * text. The numbers are kept even when there is no window to show them.
 */
#include "base/WaitDlg.h"

#include "base/UiBackend.h"

#include <cstdlib>

CWaitDlg::CWaitDlg(int templateId, int textId) : CInfoDlg(templateId, textId) {}

void CWaitDlg::SetRange(int minimum, int maximum) {
    m_nMinimum = minimum;
    m_nMaximum = maximum;
}

void CWaitDlg::SetStep(int step, int minimumChange) {
    m_nStep = step;
    m_nMinimumChange = minimumChange;
}

int CWaitDlg::SetPos(int count, int minimumChange) {
    GetUiBackend().PumpMessages();
    const int percent = Percentage(count);
    if (minimumChange != -1 && m_nLastPercent != -1 && std::abs(percent - m_nLastPercent) < minimumChange)
        return 0;
    m_nCount = count;
    // Forgetting the shown percentage makes the update below rewrite the text even when the number
    // is unchanged.
    m_nLastPercent = -1;
    const int previous = m_nBarPos;
    SetBar(percent);
    UpdatePercentText(count, false);
    return previous;
}

void CWaitDlg::StepIt() {
    GetUiBackend().PumpMessages();
    m_nCount += m_nStep;
    SetBar(Percentage(m_nCount));
    UpdatePercentText(m_nCount, true);
}

int CWaitDlg::Percentage(int count) const {
    // An empty range has nothing to count: it is done once the count reaches it.
    if (m_nMaximum == m_nMinimum)
        return count >= m_nMaximum ? 100 : 0;
    // Multiplied in 64 bits: 30,000,000 of 50,000,000 gives 3,000,000,000, too much for an int,
    // before the division makes it 60.
    return static_cast<int>(static_cast<long long>(count - m_nMinimum) * 100 / (m_nMaximum - m_nMinimum));
}

void CWaitDlg::SetBar(int percent) {
    m_nBarPos = percent;
    if (UiProgressDialog* window = GetWindow())
        window->SetBarPos(percent);
}

void CWaitDlg::UpdatePercentText(int count, bool throttled) {
    int percent = Percentage(count);
    // A count beyond the range wraps, so the text stays a percentage.
    if (percent != 100)
        percent %= 100;
    // With a minimum change of 3 and 10 % shown, StepIt leaves the text alone at 12 and rewrites
    // it at 13.
    if (percent == m_nLastPercent || (throttled && std::abs(percent - m_nLastPercent) < m_nMinimumChange))
        return;
    m_nLastPercent = percent;
    if (UiProgressDialog* window = GetWindow())
        window->SetPercentText(std::to_string(percent) + " %");
}
