#pragma once

// The place of each row in the shuffle that deals a table's rows for testing a forest, written out here on its own
// so tests can split the rows the way the run should: a Fisher-Yates walk from the last place down, each swap with
// the place std::mt19937 seeded with 20261216 gives next, modulo the places left.

#include <numeric>
#include <random>
#include <utility>
#include <vector>

inline std::vector<int> TestingShufflePlaces(int nRows) {
    std::vector<int> order(static_cast<std::size_t>(nRows));
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(20261216u);
    for (int i = nRows - 1; i > 0; --i) {
        std::swap(order[i], order[random() % static_cast<unsigned>(i + 1)]);
    }
    std::vector<int> places(static_cast<std::size_t>(nRows));
    for (int nPlace = 0; nPlace < nRows; ++nPlace) {
        places[order[nPlace]] = nPlace;
    }
    return places;
}
