#include "kernel/LnFaktTab.h"

#include <cmath>
#include <stdexcept>

bool CLnFaktTab::Prepare(long N) {
    if (N < 0)
        N = 0;
    if (!m_entries.empty() && GetSize() >= N)
        return true;
    m_entries.clear();
    m_entries.shrink_to_fit();
    try {
        m_entries.resize(static_cast<std::size_t>(N) + 1);
    } catch (const std::exception&) { // out of memory, or more than a vector can hold
        m_entries.clear();
        return false;
    }
    // Compensated summation: a plain running sum of a million logarithms drifts by more than the
    // differences of entries that a probability's exponent is made of.
    double sum = 0.0;
    double compensation = 0.0;
    m_entries[0] = 0.0;
    for (long k = 1; k <= N; ++k) {
        const double term = std::log(static_cast<double>(k)) - compensation;
        const double next = sum + term;
        compensation = (next - sum) - term;
        sum = next;
        m_entries[static_cast<std::size_t>(k)] = sum;
    }
    return true;
}

long CLnFaktTab::GetSize() const {
    return m_entries.empty() ? 0 : static_cast<long>(m_entries.size()) - 1;
}

CLnFaktTab& SharedLnFaktTab() {
    static CLnFaktTab table;
    return table;
}
