#pragma once

// The memory a run's cards will take, reckoned before they are made: the cards of an attribute's categories, and
// those of every form its literals take, which the generation holds to its end, one bit per row each. A run whose
// cards would pass the memory it may hold is refused, naming the attribute that needs the most, instead of running
// out of memory while it makes them.

#include "pooler/CedentPlan.h"

#include <cstdint>
#include <string>

// The cards of an attribute's categories (its X-category among them) as they are made: in bit form each; or, in
// list form, the rows listed, and a card in bit form for each category that could hold more rows than a list keeps.
std::uint64_t CategoryCardsBytes(int nCards, int nRecords, bool bListForm);
// The cards of a literal's forms, each coefficient positive, negated or both as its gace says, and those of the
// unions they are built from.
std::uint64_t LiteralCardsBytes(const LiteralPlan& literal, int nRecords);

// The refusal: the cards would need nAllBytes, of which the attribute's nBytes, beyond the budget described.
std::string CardsPastMemoryText(const std::string& strBudget, std::uint64_t nAllBytes, const std::string& strAttribute,
                                int nCategories, int nRecords, std::uint64_t nBytes);
