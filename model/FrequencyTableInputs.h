#pragma once

// The plain inputs that the kernel's frequency tables take, read from the model's objects: the kernel counts on
// category cards and numbers, and knows nothing of attributes, categories or cluster sets.

#include "kernel/CFCetnost.h"
#include "kernel/MCCetnost.h"

#include <vector>

class CKartaVlastnosti;
class COVAttribute;
class COVHypothesisMC;

// The cards of the attribute's categories in their order; null for each while the attribute is not prepared, so a
// table built from them stays all 0.
std::vector<const CKartaVlastnosti*> GetCategoryCards(const COVAttribute& attribute);
// The row count of each category in the whole data, in their order; 0 for a category without a card.
std::vector<int> GetCategoryRowCounts(const COVAttribute& attribute);
// The numeric value of each category, in their order; none without an attribute or when its categories are not
// all numeric.
CCategoryValues GetCategoryNumericValues(const COVAttribute* pAttribute);
// The leaf clusters of a cluster set, in the order of its cluster list.
std::vector<CMCCetnost::SLeaf> GetLeafClusters(const COVHypothesisMC& hypothesis);
