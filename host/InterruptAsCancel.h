#pragma once

struct lua_State;

// An interrupt of the process (Ctrl+C, SIGTERM) stands for the Cancel button while a script runs,
// so the run ends through the user-break check and cleans up, instead of dying half-way. A second
// interrupt ends the process at once, as the signal's default action does (status 128 + signal),
// for a program that the first one could not stop.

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

// Lets an interrupt reach the script running in the state for the length of the scope, even one
// that never calls a function that checks for a break (`while true do end`): the handler sets a
// hook, the hook runs the user-break check in the script's own thread, and a break raises
// "User-break" there. The scope must end before the state is closed.
class CInterruptibleScript {
public:
    explicit CInterruptibleScript(lua_State* L);
    ~CInterruptibleScript();
    CInterruptibleScript(const CInterruptibleScript&) = delete;
    CInterruptibleScript& operator=(const CInterruptibleScript&) = delete;
};
