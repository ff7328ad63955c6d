#pragma once

// The frame of the generation tests over missing values: every treatment in turn, each compared with the
// reference's plain count by its rule, and each giving other results than the others, so none is read as another.

#include "pooler/MissingValues.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace BruteForce {

// Sets the task's treatment to each in turn; reference(task) gives the texts a plain count finds, and
// expectFound(task, expected) checks the generation against them.
template <class Task, class Reference, class ExpectFound>
void ExpectEachTreatmentAsItsReference(Task& task, const Reference& reference, const ExpectFound& expectFound) {
    std::set<std::multiset<std::string>> distinct;
    for (MissingTreatment treatment : {MissingTreatment::Ignore, MissingTreatment::Delete,
                                       MissingTreatment::Pessimistic, MissingTreatment::Optimistic}) {
        SCOPED_TRACE(static_cast<int>(treatment));
        task.missings = treatment;
        const std::multiset<std::string> expected = reference(task);
        EXPECT_GT(expected.size(), 5u) << "the fixture should give some hypotheses";
        expectFound(task, expected);
        distinct.insert(expected);
    }
    EXPECT_EQ(distinct.size(), 4u);
}

} // namespace BruteForce
