// The orders of the lists that hold the objects of an ETree forest. Each ends with the record identifier, so no
// two distinct objects compare equal.

#include "model/hypotheses/OVETForest.h"

#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/OVDataColumn.h"

#include <tuple>

namespace {

// Tuples compare key by key, and a later key matters only when all earlier ones are equal: (2, 5,
// 9) against (2, 7, 1) gives -1, decided by the 5 and the 7.
template <class... Keys> int CompareKeys(const std::tuple<Keys...>& first, const std::tuple<Keys...>& second) {
    return first < second ? -1 : second < first ? 1 : 0;
}

// The cast is unchecked, so each list must hold only objects of the type its Compare names.
template <class Object> const Object& As(const CObject* pObject) {
    return *static_cast<const Object*>(pObject);
}

// Objects without a branch share the key -1, which keeps them together in the lists ordered by
// branch.
long BranchID(const COVETBranch* pBranch) {
    return pBranch != nullptr ? pBranch->GetID() : -1;
}

} // namespace

int CSortOVETSplitOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto key = [](const COVETSplit& split) {
        // The stored level comes first, so a walk through the list finishes one level before it
        // starts the next.
        return std::tuple(split.GetRecord()->m_nSplitLevel, split.GetRecord()->m_nSplitIndex, split.GetID());
    };
    return CompareKeys(key(As<COVETSplit>(pElement)), key(As<COVETSplit>(pSought)));
}

bool CSortOVETSplitOrderArray::AddDataColumns(CSortObArray& columns) const {
    for (int i = 0; i < GetSize(); ++i) {
        const COVAttribute* pAttribute = GetAt(i)->GetAttribute();
        // A split without an attribute, or whose attribute has no column, adds nothing; a column
        // used by several splits is added once.
        if (COVDataColumn* pColumn = pAttribute != nullptr ? pAttribute->GetDataColumn() : nullptr) {
            columns.AddIfAbsent(pColumn);
        }
    }
    return true;
}

int CSortOVETBranchOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const COVETBranch& first = As<COVETBranch>(pElement);
    const COVETBranch& second = As<COVETBranch>(pSought);
    if (first.GetCategory() == nullptr || second.GetCategory() == nullptr) {
        return CompareKeys(std::tuple(first.GetID()), std::tuple(second.GetID()));
    }
    return CompareKeys(std::tuple(first.GetCategory()->GetOrder(), first.GetID()),
                       std::tuple(second.GetCategory()->GetOrder(), second.GetID()));
}

int CSortOVETBranchLevelArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto key = [](const COVETBranch& branch) { return std::tuple(branch.GetLevel(), branch.GetID()); };
    return CompareKeys(key(As<COVETBranch>(pElement)), key(As<COVETBranch>(pSought)));
}

int CSortOVETRuleLevelArray::Compare(const CObject* pElement, const CObject* pSought) const {
    // A rule without branches has the key -1, below every branch identifier.
    const auto key = [](const COVETRule& rule) { return std::tuple(BranchID(rule.GetLastBranch()), rule.GetID()); };
    return CompareKeys(key(As<COVETRule>(pElement)), key(As<COVETRule>(pSought)));
}

int CSortOVETTreeOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto key = [](const COVETTree& tree) { return std::tuple(tree.GetRecord()->m_nOrd, tree.GetID()); };
    return CompareKeys(key(As<COVETTree>(pElement)), key(As<COVETTree>(pSought)));
}

int CSortOVETNodeOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto key = [](const COVETNode& node) {
        // A node without a branch takes the position -1 and so comes before nodes of its level at
        // position 0 or later.
        const int nPosition = node.GetBranch() != nullptr ? node.GetBranch()->GetCategoryPosition() : -1;
        return std::tuple(node.GetLevel(), nPosition, node.GetID());
    };
    return CompareKeys(key(As<COVETNode>(pElement)), key(As<COVETNode>(pSought)));
}

int CSortOVETTrunkBranchArray::Compare(const CObject* pElement, const CObject* pSought) const {
    // FindBranch searches by this branch key, so the two must change together.
    const auto key = [](const COVETTrunk& trunk) { return std::tuple(BranchID(trunk.GetBranch()), trunk.GetID()); };
    return CompareKeys(key(As<COVETTrunk>(pElement)), key(As<COVETTrunk>(pSought)));
}

// A binary search for the first trunk whose branch identifier is not below the sought one. For
// identifiers 3, 5, 5, 9, seeking 5 narrows the range 0..4 to 0..2, 0..1 and 1..1 and gives index
// 1, the first of the equal ones. Seeking 6 gives index 3 and false, the place where such a trunk
// would belong. A null branch is sought as -1.
bool CSortOVETTrunkBranchArray::FindBranch(const COVETBranch* pBranch, int& nIndex) const {
    const long nSought = BranchID(pBranch);
    int nLow = 0;
    int nHigh = GetSize();
    while (nLow < nHigh) {
        // Halving the difference avoids the overflow that adding the two bounds could cause.
        const int nMiddle = nLow + (nHigh - nLow) / 2;
        if (BranchID(GetAt(nMiddle)->GetBranch()) < nSought) {
            nLow = nMiddle + 1;
        } else {
            nHigh = nMiddle;
        }
    }
    nIndex = nLow;
    // The index can equal the size when every key is smaller, so the bound is tested before the
    // element is read. The match is by branch object, not by identifier alone.
    return nLow < GetSize() && GetAt(nLow)->GetBranch() == pBranch;
}

// The weights are negated to sort them downwards: 0.7 and 0.3 become -0.7 and -0.3, so 0.7 comes
// first. Equal weights fall back to the rising identifier.
int CSortOVETTrunkWeightArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const COVETTrunk& first = As<COVETTrunk>(pElement);
    const COVETTrunk& second = As<COVETTrunk>(pSought);
    // The heavier first.
    return CompareKeys(std::tuple(-first.GetWeight(), first.GetID()), std::tuple(-second.GetWeight(), second.GetID()));
}

// An empty list gives 0, which a caller has to rule out before dividing by the sum.
double CSortOVETTrunkWeightArray::GetWeightSum() const {
    double dSum = 0.0;
    for (int i = 0; i < GetSize(); ++i) {
        dSum += GetAt(i)->GetWeight();
    }
    return dSum;
}
