#pragma once

// A hold on the connects of this test program: every connect that the core makes passes through here (the test
// program is linked with the driver manager's connect wrapped). While a hold lives, its action runs once, in the
// thread that makes the connect and before the driver is asked, for the first connect whose connection string holds
// all its words: the moment at which the user breaks off an open that is under way.

#include <functional>
#include <string>
#include <vector>

class ConnectHold {
public:
    // Armed in place of any other hold.
    ConnectHold(std::vector<std::string> words, std::function<void()> action);
    // Disarmed; a held connect is waited for, its action and the driver's answer after it: the action may use what
    // its maker is about to free, and a connect that went on after its case would meet the next case's files.
    ~ConnectHold();
    ConnectHold(const ConnectHold&) = delete;
    ConnectHold& operator=(const ConnectHold&) = delete;
};
