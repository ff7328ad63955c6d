#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// A sequence of steps played against the windows while the test's own call is blocked in an event
// loop (a modal dialog, a running script). Each step waits for its condition and then runs its
// action from the event loop, so an action may itself open a further loop.
class UiScript {
public:
    UiScript() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(10);
    }

    UiScript& When(std::function<bool()> condition, std::function<void()> action) {
        m_steps.push_back({std::move(condition), std::move(action)});
        return *this;
    }

    // The next modal dialog of the type (a box, a file dialog, a dialog of the program).
    template <class Dialog> UiScript& OnModal(std::function<void(Dialog&)> answer) {
        auto found = std::make_shared<QPointer<QWidget>>();
        return When(
            [this, found] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal == nullptr || modal == m_lastAnswered || dynamic_cast<Dialog*>(modal) == nullptr ||
                    !modal->isVisible())
                    return false;
                *found = modal;
                m_lastAnswered = modal;
                return true;
            },
            [found, answer] {
                if (*found)
                    answer(dynamic_cast<Dialog&>(*found->data()));
            });
    }

    bool Finished() const { return m_steps.empty() && m_nRunning == 0; }

private:
    struct Step {
        std::function<bool()> condition;
        std::function<void()> action;
    };

    void Poll() {
        if (m_steps.empty() || !m_steps.front().condition())
            return;
        std::function<void()> action = std::move(m_steps.front().action);
        m_steps.pop_front();
        ++m_nRunning;
        QTimer::singleShot(0, &m_timer, [this, action] {
            action();
            --m_nRunning;
        });
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    QPointer<QWidget> m_lastAnswered;
    int m_nRunning = 0;
};

// Handles events until the condition holds; false when the time ran out first.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
