#pragma once

// The frequency record of a decision tree of the ETree procedure: how many cases the tree classifies and how many
// of them correctly. A hypothesis keeps two (its best tree's quality and its root's purity), and the construction
// of decision rules weighs each tree by the record's accuracy. Its values by index have fixed names and
// descriptions, as the other frequency tables'.

#include "base/Object.h"

#include <cstdint>
#include <string>

class CETCetnost : public CObject {
public:
    // The number of values by index (0 to 2).
    static constexpr int kValueCount = 3;

    CETCetnost() = default;
    CETCetnost(std::int32_t nAll, std::int32_t nCorrect) : m_nAll(nAll), m_nCorrect(nCorrect) {}

    // Correct / All; the undefined value when All is 0.
    double GetAccuracy() const;
    // 0 All, 1 Correct, 2 the accuracy; any other index 0.
    double GetValue(int nIndex) const;
    // An empty text outside 0 to kValueCount - 1.
    static std::string GetValueName(int nIndex);
    static std::string GetValueDescription(int nIndex);

    std::int32_t GetAll() const { return m_nAll; }
    std::int32_t GetCorrect() const { return m_nCorrect; }

private:
    std::int32_t m_nAll = 0;
    std::int32_t m_nCorrect = 0;
};
