#pragma once

#include <cstddef>
#include <cstdint>

// The bulk loops under every bit card: AND, OR, NOT, AND-NOT and counting over whole 64-bit words,
// plus the fused counts that the generation's inner loop asks for. A bit card's words are 64-byte
// aligned and padded with zero words to a whole number of 64-byte blocks, so every loop runs over
// whole blocks and never needs a tail. The order of bits inside a word does not matter to any of them.
//
// Each loop exists once per code path; the widest path that the processor runs is chosen at the
// first use, so the program still runs on any x86-64.

enum class CardCodePath { Baseline, Avx2, Avx512 };

// The words of a block: every word count handed to the loops is a multiple of it.
constexpr std::size_t kCardBlockWords = 8;

struct SCardWordLoops {
    // target := target op source, over nWords words.
    void (*pAnd)(std::uint64_t *pTarget, const std::uint64_t *pSource, std::size_t nWords);
    void (*pOr)(std::uint64_t *pTarget, const std::uint64_t *pSource, std::size_t nWords);
    void (*pAndNot)(std::uint64_t *pTarget, const std::uint64_t *pSource, std::size_t nWords);
    void (*pOrNot)(std::uint64_t *pTarget, const std::uint64_t *pSource, std::size_t nWords);
    void (*pNot)(std::uint64_t *pTarget, std::size_t nWords);
    std::uint64_t (*pCount)(const std::uint64_t *pWords, std::size_t nWords);
    // The count of a AND b, without storing it.
    std::uint64_t (*pCountAnd)(const std::uint64_t *pA, const std::uint64_t *pB, std::size_t nWords);
    // In one pass: the count of a AND b AND c, and the count of a AND (NOT b) AND c.
    void (*pCountAndAndNot)(const std::uint64_t *pA, const std::uint64_t *pB, const std::uint64_t *pC,
                            std::size_t nWords, std::uint64_t &nWithB, std::uint64_t &nWithoutB);
};

// The loops of the chosen path.
const SCardWordLoops &GetCardWordLoops();
CardCodePath GetCardCodePath();
// Whether this processor (and its operating system) runs the path.
bool CanRunCardCodePath(CardCodePath path);
// Switches every card to the path; false, with nothing changed, when the processor cannot run it.
bool SelectCardCodePath(CardCodePath path);
const char *GetCardCodePathName(CardCodePath path);

// The loops of each path, for the choice above.
extern const SCardWordLoops kBaselineCardWordLoops;
extern const SCardWordLoops kAvx2CardWordLoops;
extern const SCardWordLoops kAvx512CardWordLoops;
