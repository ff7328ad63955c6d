/*
 * Takes the signal's number from the environment once, at construction; text that atoi reads as 0
 * raises nothing.
 */
#include "pooler/GenerationSignal.h"

#include <csignal>
#include <cstdlib>

GenerationSignal::GenerationSignal() {
    const char* pszSignal = std::getenv(kPoolerSignalVariable);
    m_nSignal = pszSignal != nullptr ? std::atoi(pszSignal) : 0;
}

void GenerationSignal::Raise() {
    if (m_nSignal > 0) {
        std::raise(m_nSignal);
        m_nSignal = 0;
    }
}
