/*
 * Turns a number or text into five state words, then steps them with Draw, from which RandomRange
 * scales its results.
 */
#include "base/RandMother.h"

#include "base/Numbers.h"

#include <cmath>

namespace {

// Draws thrown away after seeding, so that nearby seeds give unrelated sequences.
constexpr int kWarmUpDraws = 19;

} // namespace

CRandMother::CRandMother(std::uint32_t seed) {
    RandomInit(seed);
}

CRandMother::CRandMother(std::string_view text) {
    SeedFromText(text);
}

void CRandMother::RandomInit(std::uint32_t seed) {
    std::uint32_t s = seed;
    for (std::uint32_t* word : {&m_x0, &m_x1, &m_x2, &m_x3, &m_c}) {
        // Unsigned arithmetic wraps modulo 2^32, and each word is made from the one before: seed 0
        // gives 4294967295, then 4265023466.
        s = s * 29943829u - 1u;
        *word = s;
    }
    for (int i = 0; i < kWarmUpDraws; ++i)
        Draw();
    // Draw leaves the count alone; only RandomRange raises it.
    m_count = 0;
}

void CRandMother::SeedFromDouble(double x) {
    // An infinity stays infinite however often it is divided.
    while (std::isfinite(x) && x > 2e9)
        x /= 10;
    while (std::isfinite(x) && x < -2e9)
        x /= 10;
    // A negative value wraps to a large unsigned seed.
    RandomInit(static_cast<std::uint32_t>(RoundToLong(x)));
}

void CRandMother::SeedFromText(std::string_view text) {
    double x = 1;
    // "AB" gives 65 * 66 = 4290; an empty text gives 1.
    for (std::size_t i = 0; i < text.size() && x <= 2e8; ++i)
        x *= static_cast<signed char>(text[i]);
    SeedFromDouble(x);
}

int CRandMother::RandomRange(int min, int max) {
    ++m_count;
    if (min == max)
        return min;
    const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min + 1);
    // The draw is scaled, not reduced by a remainder: for 1 to 6, a draw of 2^31 gives (6 * 2^31)
    // >> 32 = 3, so 4.
    return static_cast<int>(min + static_cast<std::int64_t>((range * Draw()) >> 32));
}

int CRandMother::RandomIndex(int n) {
    return n <= 0 ? 0 : RandomRange(0, n - 1);
}

// An all-zero state yields 0 forever, so an unseeded generator makes RandomRange return min.
std::uint32_t CRandMother::Draw() {
    const std::uint64_t sum = 2111111111ull * m_x3 + 1492ull * m_x2 + 1776ull * m_x1 + 5115ull * m_x0 + m_c;
    // The oldest word is overwritten first; another order would lose history.
    m_x3 = m_x2;
    m_x2 = m_x1;
    m_x1 = m_x0;
    m_c = static_cast<std::uint32_t>(sum >> 32);
    m_x0 = static_cast<std::uint32_t>(sum);
    return m_x0;
}
