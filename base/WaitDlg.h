#pragma once

#include "base/InfoDlg.h"

// The modeless wait window of long operations: a text, a progress bar over a counting range and
// its percentage, and Cancel. The percentage text changes only by a minimum step, so tight loops do
// not repaint it for every count.

constexpr int kWaitDialogTemplate = 24576;

class CWaitDlg : public CInfoDlg {
public:
    explicit CWaitDlg(int templateId = kWaitDialogTemplate, int textId = 0);

    // The counting range; the bar itself always runs from 0 to 100.
    void SetRange(int minimum, int maximum);
    // The step of StepIt and the minimum change of the percentage text.
    void SetStep(int step, int minimumChange);
    // Moves to the count unless the percentage moved less than the minimum change since the last
    // shown one (-1: always move); answers the bar's previous position, or 0 when nothing moved.
    int SetPos(int count, int minimumChange = -1);
    void StepIt();

    int GetBarPos() const { return m_nBarPos; }
    // The last percentage shown in the text, -1 when none.
    int GetShownPercent() const { return m_nLastPercent; }

private:
    int Percentage(int count) const;
    void SetBar(int percent);
    void UpdatePercentText(int count, bool throttled);

    int m_nMinimum = 0;
    int m_nMaximum = 100;
    int m_nCount = 0;
    int m_nStep = 1;
    int m_nMinimumChange = 3;
    int m_nLastPercent = -1;
    int m_nBarPos = 0;
};
