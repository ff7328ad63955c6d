#pragma once

// An interrupt of the process (Ctrl+C, SIGTERM) stands for the Cancel button while a script runs,
// so the run ends through the user-break check and cleans up, instead of dying half-way.

// Routes the interrupts to the request below for the length of the scope.
class CInterruptAsCancel {
public:
    CInterruptAsCancel();
    ~CInterruptAsCancel();
    CInterruptAsCancel(const CInterruptAsCancel&) = delete;
    CInterruptAsCancel& operator=(const CInterruptAsCancel&) = delete;
};

// Whether an interrupt came since the last call.
bool TakeInterruptRequest();
