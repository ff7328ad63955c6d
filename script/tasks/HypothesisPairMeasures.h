#pragma once

// What the two hypothesis classes with a pair of four-fold tables share (HypothesisAF: before and after an
// action; HypothesisDF: a first and a second set of rows): the eight frequencies of the pair, and the four
// measures a script reads under a source type that says how the two tables are combined.

#include "binding/OVLuaOVWrap.h"
#include "kernel/FourFoldPairCetnost.h"
#include "model/DBWrap.h"

#include <string>

// One measure: the method's name in the trace and in the parameter check, and the kernel's computation.
struct SPairMeasure {
    const char* pszTraceName;
    const char* pszCheckName;
    double (CFourFoldPairCetnost::*measure)(long nSource) const;
};

inline constexpr SPairMeasure kPairConfidence{"getConfidence", "GetConfidence", &CFourFoldPairCetnost::GetConfidence};
inline constexpr SPairMeasure kPairDoubleFoundedImplication{
    "getDoubleFoundedImplication", "GetDoubleFoundedImplication", &CFourFoldPairCetnost::GetDoubleFoundedImplication};
inline constexpr SPairMeasure kPairFoundedEquivalence{"getFoundedEquivalence", "GetFoundedEquivalence",
                                                      &CFourFoldPairCetnost::GetFoundedEquivalence};
inline constexpr SPairMeasure kPairAverageDifference{"getAvgDiff", "GetAvgDiff", &CFourFoldPairCetnost::GetAvgDiff};

// The source types of a class: its implementation class (for the messages), the key of the code and whether the
// code table holds a code.
struct SPairSource {
    const char* pszClass;
    const char* pszKey;
    bool (*exists)(long nCode);
};

// The measure of the pair under the source type of the argument table on the top of the stack (6, the absolute
// difference of the two tables' measures, when the table names none), pushed as a number; the call traced by
// strTrace. The wrapper has been checked valid.
int PushPairMeasure(const COVLuaOVWrap& wrap, lua_State* L, const std::string& strTrace,
                    const CFourFoldPairCetnost& pair, const SPairMeasure& measure, const SPairSource& source);

// A frequency of the first or the second table: a is the cell (0, 0), b (0, 1), c (1, 0), d (1, 1).
template <class Model, bool bSecond, int nRow, int nCol> int PairFrequency(const CDBWrap& hypothesis) {
    const auto& pair = static_cast<const Model&>(hypothesis).GetPair();
    return static_cast<int>((bSecond ? pair.GetSecond() : pair.GetFirst()).GetCell(nRow, nCol));
}
