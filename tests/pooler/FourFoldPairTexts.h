#pragma once

// How the tests of the paired four-fold table procedures write a pair of tables, and the pairs a task's loaded
// hypotheses hold, so that they compare with what a plain loop over the rows counts.

#include "kernel/FourFoldPairCetnost.h"
#include "model/OVMetabase.h"
#include "model/tasks/OVTaskTop.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace FourFoldPairTexts {

inline std::string TableText(const CFTCetnost& table) {
    std::string text;
    for (int nCell = 0; nCell < 4; ++nCell) {
        text += " " + std::to_string(table.GetCell(nCell / 2, nCell % 2));
    }
    return text;
}

inline std::string PairText(const CFourFoldPairCetnost& pair) {
    return TableText(pair.GetFirst()) + " |" + TableText(pair.GetSecond());
}

// The pairs of the stored rule texts, each ending ":<first table> | <second table>", as PairText writes them.
inline std::multiset<std::string> PairsOfRules(const std::multiset<std::string>& rules) {
    std::multiset<std::string> pairs;
    for (const std::string& rule : rules) {
        const std::string cells = rule.substr(rule.rfind(" :") + 2);
        pairs.insert(cells.substr(0, cells.find(" | ")) + " |" + cells.substr(cells.find(" | ") + 2));
    }
    return pairs;
}

// The pairs of the loaded task's hypotheses, each of the procedure's class with at least that many literals.
template <class Hypothesis> std::multiset<std::string> LoadedPairs(long nTaskID, int nLeastLiterals) {
    std::multiset<std::string> loaded;
    const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
    for (int i = 0; i < tasks.GetSize(); ++i) {
        const auto* pTask = dynamic_cast<const COVTaskTop*>(tasks.GetAt(i));
        for (int h = 0; pTask != nullptr && pTask->GetID() == nTaskID && h < pTask->GetHypotheses().GetSize(); ++h) {
            const auto* pHypothesis = dynamic_cast<const Hypothesis*>(pTask->GetHypotheses().GetAt(h));
            EXPECT_NE(pHypothesis, nullptr);
            if (pHypothesis != nullptr) {
                EXPECT_GE(pHypothesis->GetLiteralCount(), nLeastLiterals);
                loaded.insert(PairText(pHypothesis->GetPair()));
            }
        }
    }
    return loaded;
}

} // namespace FourFoldPairTexts
