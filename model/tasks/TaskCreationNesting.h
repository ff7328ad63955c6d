#pragma once

// How deep the program is in making new tasks: the default settings of a new task, the copy of a task and the
// import of tasks each raise it for their duration, and only the outermost of them marks the new task's record
// valid when it ends, so that a half-made task is never taken for a whole one.

inline int g_nTaskCreationNesting = 0;

class CTaskCreationScope {
public:
    CTaskCreationScope() { ++g_nTaskCreationNesting; }
    ~CTaskCreationScope() { --g_nTaskCreationNesting; }
    CTaskCreationScope(const CTaskCreationScope&) = delete;
    CTaskCreationScope& operator=(const CTaskCreationScope&) = delete;

    // No other task creation is under way around this one.
    static bool IsOutermost() { return g_nTaskCreationNesting == 1; }
};
