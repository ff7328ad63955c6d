/*
 * Lets a test wait for a condition while events are still handled, checking it about every five
 * milliseconds until a time limit.
 */
#include "tests/base/gui/UiScript.h"

#include <QElapsedTimer>
#include <QThread>

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    // The condition is tested before the time, so one that already holds succeeds even with a
    // limit of 0.
    while (!condition()) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return true;
}
