#pragma once

// A stop or a kill that lands in the midst of a generation, for the tests that judge what such a run leaves: no
// outside observer sees that moment in every build, as a fast build may have ended the run by then. With
// OV_POOLER_SIGNAL_IN_GENERATION set to a signal's number, the pooler sends itself that signal the first time its
// generation asks whether to go on, which it does once it has evaluated its first few dozen tables.

inline constexpr char kPoolerSignalVariable[] = "OV_POOLER_SIGNAL_IN_GENERATION";

class GenerationSignal {
public:
    // Reads the variable.
    GenerationSignal();

    // The signal, the first time; nothing afterwards, nor when the variable names no signal.
    void Raise();

private:
    int m_nSignal = 0;
};
