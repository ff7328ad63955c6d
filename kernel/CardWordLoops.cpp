/*
 * Chooses one set of bulk word loops for the running processor and hands it to callers. The first
 * call that needs a path walks the rows from widest to narrowest and keeps a pointer to the first
 * one that can run. The getters read that pointer and SelectCardCodePath replaces it, so a table
 * reference taken before a switch still leads to the old loops.
 */
#include "kernel/CardWordLoops.h"

namespace {

struct SCodePathRow {
    CardCodePath path;
    const char *name;
    const SCardWordLoops *pLoops;
};

// Widest first: the first row that the processor runs is the one chosen.
const SCodePathRow kCodePaths[] = {
    {CardCodePath::Avx512, "AVX-512 (64-byte vectors, vector population count)", &kAvx512CardWordLoops},
    {CardCodePath::Avx2, "AVX2 (32-byte vectors, nibble-table count)", &kAvx2CardWordLoops},
    {CardCodePath::Baseline, "x86-64 baseline (64-bit words, portable count)", &kBaselineCardWordLoops},
};

const SCodePathRow &RowOf(CardCodePath path) {
    for (const SCodePathRow &row : kCodePaths)
        if (row.path == path)
            return row;
    // Index 2 must stay the baseline row, the one path that runs everywhere.
    return kCodePaths[2];
}

// Returns the pointer by reference so that SelectCardCodePath can assign through it.
const SCodePathRow *&CurrentRow() {
    static const SCodePathRow *pCurrent = [] {
        for (const SCodePathRow &row : kCodePaths)
            if (CanRunCardCodePath(row.path))
                return &row;
        return &kCodePaths[2];
    }();
    return pCurrent;
}

} // namespace

const SCardWordLoops &GetCardWordLoops() { return *CurrentRow()->pLoops; }

CardCodePath GetCardCodePath() { return CurrentRow()->path; }

bool CanRunCardCodePath(CardCodePath path) {
    // The checks also ask whether the operating system saves the wide registers.
    __builtin_cpu_init();
    switch (path) {
    case CardCodePath::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq");
    case CardCodePath::Avx2:
        return __builtin_cpu_supports("avx2");
    case CardCodePath::Baseline:
        return true;
    }
    return false;
}

bool SelectCardCodePath(CardCodePath path) {
    if (!CanRunCardCodePath(path))
        return false;
    CurrentRow() = &RowOf(path);
    return true;
}

const char *GetCardCodePathName(CardCodePath path) { return RowOf(path).name; }
