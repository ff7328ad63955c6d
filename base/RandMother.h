#pragma once

#include "base/Object.h"

#include <cstdint>
#include <string_view>

// The program's own random generator (multiply-with-carry): the same seed gives the same
// sequence on every machine, so seeded choices (case seeds, ties between clusters) repeat.

class CRandMother : public CObject {
public:
    // Not seeded: every state word is 0 until RandomInit or a seeding function is called.
    CRandMother() = default;
    explicit CRandMother(std::uint32_t seed);
    explicit CRandMother(std::string_view text);

    void RandomInit(std::uint32_t seed);
    // Scales x by powers of ten into +-2e9 and seeds with it rounded.
    void SeedFromDouble(double x);
    // Seeds with the product of the text's (signed) bytes, taken until it exceeds 2e8.
    void SeedFromText(std::string_view text);

    // An integer from min to max, both included; min must not exceed max. Counts the call even
    // when min equals max and nothing is drawn.
    int RandomRange(int min, int max);
    // An integer from 0 to n - 1; 0 without drawing when n is 0 or less.
    int RandomIndex(int n);

    // The calls of RandomRange since the last seeding.
    std::uint32_t GetCount() const { return m_count; }

private:
    std::uint32_t Draw();

    std::uint32_t m_x0 = 0;
    std::uint32_t m_x1 = 0;
    std::uint32_t m_x2 = 0;
    std::uint32_t m_x3 = 0;
    std::uint32_t m_c = 0;
    std::uint32_t m_count = 0;
};
