#pragma once

#include "base/ProgressService.h"
#include "base/UiBackend.h"

#include <memory>
#include <string>
#include <vector>

// A progress service that a test sets as it needs, installed for the test's lifetime: whether progress is shown
// and a progress dialog exists, the levels opened (their texts), the steps and the user's break.
class TestProgressService : public ProgressService {
public:
    TestProgressService() { InstallProgressService(this); }
    ~TestProgressService() override { InstallProgressService(nullptr); }
    TestProgressService(const TestProgressService&) = delete;
    TestProgressService& operator=(const TestProgressService&) = delete;

    bool IsProgressShown() const override { return m_bShown; }
    bool HasProgressDialog() const override { return m_bDialog; }
    void PushLevel(const std::string& strText, int) override { m_levels.push_back(strText); }
    void PopLevel() override {}
    void StepProgress() override { ++m_nSteps; }
    void SetProgressPosition(int) override {}
    bool IsUserBreak() override { return m_bBreak; }

    bool m_bShown = true;
    bool m_bDialog = false;
    bool m_bBreak = false;
    std::vector<std::string> m_levels;
    int m_nSteps = 0;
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
