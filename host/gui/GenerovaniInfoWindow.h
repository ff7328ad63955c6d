#pragma once

#include "base/gui/BaseDialog.h"
#include "host/GenerovaniInfoDlg.h"
#include "host/gui/ThrottledWidgetValues.h"

#include <cstdint>

class CGenerovaniInfoStepListBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of long operations as a window on the display: the step list, the overall
// and step bars, the elapsed times, two information lines, the activity spinner and Cancel. It
// shows what the progress state holds; every costly refresh is throttled, since it is fed from
// inside tight loops, and what changes is drawn together at a bounded rate. Made stand-alone by
// the first progress scope when the main dialog is absent.

// The controls that a progress window shows; a window without one leaves it null.
struct SGenerovaniInfoControls {
    CGenerovaniInfoStepListBox* stepList = nullptr;
    QProgressBar* overallBar = nullptr;
    QProgressBar* stepBar = nullptr;
    QLabel* totalDuration = nullptr;
    QLabel* stepDuration = nullptr;
    QLabel* infoLine1 = nullptr;
    QLabel* infoLine2 = nullptr;
    QLabel* stepText = nullptr;
    QLabel* levelCounter = nullptr;
    QLabel* spinner = nullptr;
};

constexpr int kProgressWindowTemplate = 25000;

class CGenerovaniInfoWindow : public CBaseDialog, public CGenerovaniInfoDlg {
public:
    // The stand-alone window, shown modeless without an owner unless progress is off.
    explicit CGenerovaniInfoWindow(bool gridOffline);

    void RefreshStepList() override;
    // Shows every change now, the step list's queue included: the work has ended and nothing pumps.
    void ShowEverythingNow();
    const SGenerovaniInfoControls& GetControls() const { return m_controls; }
    const CThrottledWidgetValues& GetShownValues() const { return m_shown; }
    bool IsGridOfflineRequested() const { return m_bGridOfflineRequested; }

protected:
    // A window that lays out its own controls (the main dialog) and hands them over.
    CGenerovaniInfoWindow(int templateId, QWidget* parent);
    void SetControls(const SGenerovaniInfoControls& controls) { m_controls = controls; }
    // A step list of this window's font for the window's layout.
    CGenerovaniInfoStepListBox* CreateStepList();
    // The spinner label: right-aligned, in the fixed font.
    QLabel* CreateSpinner();

    void OnLevelAdded(int index) override;
    void OnLastLevelRemoved() override;
    void OnLevelFinished(int index) override;
    void OnLevelPosition(int index) override;
    void OnCurrentLevelChanged() override;
    void OnInfoLines() override;
    void OnStepText(const std::string& text) override;
    void OnReset() override;
    void OnPeriodicRefresh() override;

    // Cancel (the button, Escape, closing the window) is a request for the next user-break check.
    void reject() override { RequestCancel(); }

private:
    const SGenerovaniLevel* CurrentLevel() const;
    void ShowCurrentLevelTexts();
    void ShowDurations();
    void DrawSpinner();
    // The step list's queue is to be applied whatever its own refresh rule says, when the window is drawn next.
    void ApplyStepListQueue();
    bool ShowStepList();

    SGenerovaniInfoControls m_controls;
    bool m_bGridOfflineRequested = false;
    bool m_bRepaintPending = false;
    bool m_bListQueueDue = false;
    CThrottledWidgetValues m_shown;
    int m_nSpinner = 0;
    std::uint32_t m_lastStepText = 0;
    std::uint32_t m_lastSpinner = 0;
    std::uint32_t m_lastListRefresh = 0;
    std::uint32_t m_lastPositionRefresh = 0;
};

// Makes the stand-alone windows of progress scopes windows on the display.
void InstallProgressWindowFactory();
