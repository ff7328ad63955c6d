#pragma once

#include "base/ProgressService.h"
#include "base/UiBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A progress service that a test sets as it needs, installed for the test's lifetime: whether progress is shown
// and a progress dialog exists, the levels opened (their texts), the steps, the lines shown, and the user's break
// with how often it was asked for (work that waits and retries asks before every pause).
class TestProgressService : public ProgressService {
public:
    TestProgressService() { InstallProgressService(this); }
    ~TestProgressService() override { InstallProgressService(nullptr); }
    TestProgressService(const TestProgressService&) = delete;
    TestProgressService& operator=(const TestProgressService&) = delete;

    bool IsProgressShown() const override { return m_bShown; }
    bool HasProgressDialog() const override { return m_bDialog; }
    void PushLevel(const std::string& strText, int nSteps) override {
        m_levels.push_back(strText);
        m_totals.push_back(nSteps);
    }
    void PopLevel() override {}
    void StepProgress() override { ++m_nSteps; }
    void SetProgressPosition(int nPosition) override { m_positions.push_back(nPosition); }
    void SetInfoLines(const std::string& strLine1, const std::string& strLine2) override {
        m_infoLines.push_back(strLine1 + " | " + strLine2);
    }
    void SetStatusText(const std::string& strText) override { m_statusTexts.push_back(strText); }
    bool IsUserBreak() override {
        ++m_nBreakQuestions;
        if (m_onBreakQuestion)
            m_onBreakQuestion();
        return m_bBreak;
    }

    bool m_bShown = true;
    bool m_bDialog = false;
    bool m_bBreak = false;
    int m_nBreakQuestions = 0;
    // Called at every question, after it was counted: a test changes the world the waiting work sees at a given
    // pause.
    std::function<void()> m_onBreakQuestion;
    std::vector<std::string> m_levels;
    std::vector<int> m_totals;
    int m_nSteps = 0;
    std::vector<int> m_positions;
    std::vector<std::string> m_infoLines;
    std::vector<std::string> m_statusTexts;
};

// A user interface whose wait windows are counted and whose Cancel is pressed when the test says so, installed
// for the test's lifetime.
class TestWaitBackend : public HeadlessUiBackend {
public:
    TestWaitBackend() { InstallUiBackend(this); }
    ~TestWaitBackend() override { InstallUiBackend(nullptr); }

    std::unique_ptr<UiProgressDialog> CreateProgressDialog(int, UiWindow*, bool) override {
        ++m_nWindows;
        return std::make_unique<Window>(*this);
    }

    int m_nWindows = 0;
    bool m_bCancel = false;

private:
    class Window : public UiProgressDialog {
    public:
        explicit Window(TestWaitBackend& backend) : m_backend(backend) {}
        void SetText(const std::string&) override {}
        void SetBarPos(int) override {}
        void SetPercentText(const std::string&) override {}
        void SetCancelEnabled(bool) override {}
        bool TakeCancelPress() override { return m_backend.m_bCancel; }

    private:
        TestWaitBackend& m_backend;
    };
};
