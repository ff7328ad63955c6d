/*
 * Finds the categories that may hold a value or overlap another category by treating both
 * questions as a search for ranges that meet. The constructor first settles the one value kind
 * that has an order, because BoundOf and Compare depend on it, then collects the ranges, sorts
 * them by lower bound and builds a tree of highest upper bounds over them. Both queries go through
 * Collect, which cuts the sorted ranges at the query's upper bound and descends the tree for those
 * that reach its lower bound. Text bounds only view the characters of the values, so those must
 * stay in place as long as the bounds are used.
 */
#include "model/CategoryRangeIndex.h"

#include "base/Texts.h"
#include "model/OVCategoryKinds.h"
#include "model/OVValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using SBound = CategoryRangeIndex::SBound;

// Compare looks at these numbers before anything else, so their order is the order of values.
enum EClass { ClassNull = 0, ClassMinusInfinity = 1, ClassFinite = 2, ClassPlusInfinity = 3 };

// The floating-point kinds compare two numbers within this distance as equal (base/Numbers CompareDouble).
constexpr double kEqualWithin = 0.001;
// Marks a tree node that has no range below it, such as the leaves that pad the tree to a power of
// two.
constexpr std::size_t kNoRange = std::numeric_limits<std::size_t>::max();

// Just above minus infinity and just below plus infinity: all finite values lie between.
constexpr SBound kBelowFinite{ClassMinusInfinity, 0.0, {}, +1};
constexpr SBound kAboveFinite{ClassPlusInfinity, 0.0, {}, -1};
// Below and above everything, NULL included.
constexpr SBound kBelowAll{ClassNull, 0.0, {}, -1};
constexpr SBound kAboveAll{ClassPlusInfinity, 0.0, {}, +1};

bool IsFloatKind(int nSubType) {
    return nSubType == COVValue::SubTypeFloat || nSubType == COVValue::SubTypeDateTime;
}

bool IsOrderedKind(int nSubType) {
    return nSubType == COVValue::SubTypeInteger || nSubType == COVValue::SubTypeBoolean ||
           nSubType == COVValue::SubTypeString || IsFloatKind(nSubType);
}

// The first finite value in category order decides for the whole index; finite values of any other
// kind then get the widest finite range in BoundOf. With 0 no finite value has an order, and each
// one queried meets every finite range.
int SubTypeOfFirstFinite(const std::vector<COVCategory*>& categories) {
    const auto finiteKind = [](const COVValue& value) {
        return value.IsNull() || value.IsInfinite() ? 0 : value.GetSubTypeCode();
    };
    for (const COVCategory* pCategory : categories) {
        if (const auto* pEnum = dynamic_cast<const COVCategoryEnum*>(pCategory)) {
            for (int i = 0; i < pEnum->GetValues().GetSize(); ++i) {
                if (const int nSubType = finiteKind(*pEnum->GetValues().GetAt(i))) {
                    return nSubType;
                }
            }
        } else if (const auto* pIntervals = dynamic_cast<const COVCategoryInterval*>(pCategory)) {
            for (int i = 0; i < pIntervals->GetIntervals().GetSize(); ++i) {
                const COVInterval& interval = *pIntervals->GetIntervals().GetAt(i);
                // A border that is NULL or infinite counts as 0, so the maximum picks the kind of
                // the finite one.
                if (const int nSubType = std::max(finiteKind(*interval.GetFrom()), finiteKind(*interval.GetTo()))) {
                    return nSubType;
                }
            }
        }
    }
    return 0;
}

// The side of a border at its value: a sharp bracket holds the value, any other does not.
int BracketSide(long nBracket, bool bLower) {
    if (nBracket == COVInterval::BracketSharp) {
        return 0;
    }
    // An open lower border at 5 lies just above 5 and an open upper one just below it, so neither
    // range meets the whole number 5, whose own bounds have side 0.
    return bLower ? +1 : -1;
}

} // namespace

CategoryRangeIndex::CategoryRangeIndex(const std::vector<COVCategory*>& categories)
    : m_nSubType(SubTypeOfFirstFinite(categories)), m_rangesOfCategory(categories.size()) {
    for (std::size_t i = 0; i < categories.size(); ++i) {
        AddCategory(*categories[i], static_cast<int>(i));
    }
    std::sort(m_ranges.begin(), m_ranges.end(),
              [this](const SRange& a, const SRange& b) { return Compare(a.lower, b.lower) < 0; });
    // Five ranges give 8 leaves and 16 slots: the root is slot 1, the children of n are 2n and 2n
    // + 1, and range i has leaf 8 + i. Without ranges the root is itself the one leaf and stays
    // empty, so queries find nothing.
    m_nLeaves = 1;
    while (m_nLeaves < m_ranges.size()) {
        m_nLeaves *= 2;
    }
    m_highestUpper.assign(2 * m_nLeaves, kNoRange);
    for (std::size_t i = 0; i < m_ranges.size(); ++i) {
        // Positions can be recorded only now, since the sort has moved the ranges.
        m_rangesOfCategory[static_cast<std::size_t>(m_ranges[i].nCategory)].push_back(i);
        m_highestUpper[m_nLeaves + i] = i;
    }
    // Runs from the last inner node to the root, so both children are ready before their parent.
    // Ranges fill the leaves from the left, so an empty right child leaves the left one, which may
    // be empty too.
    for (std::size_t nNode = m_nLeaves - 1; nNode >= 1; --nNode) {
        const std::size_t nLeft = m_highestUpper[2 * nNode];
        const std::size_t nRight = m_highestUpper[2 * nNode + 1];
        m_highestUpper[nNode] =
            nRight == kNoRange || (nLeft != kNoRange && Compare(m_ranges[nLeft].upper, m_ranges[nRight].upper) >= 0)
                ? nLeft
                : nRight;
    }
}

std::vector<int> CategoryRangeIndex::CandidatesHolding(const COVValue& value) const {
    std::vector<int> numbers;
    Collect(ValueRange(value, -1), numbers);
    // One category may be met through several of its ranges, and the tree yields them by lower
    // bound rather than by number.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::vector<int> CategoryRangeIndex::CandidatesOverlapping(int nCategory) const {
    std::vector<int> numbers;
    for (const std::size_t nRange : m_rangesOfCategory[static_cast<std::size_t>(nCategory)]) {
        Collect(m_ranges[nRange], numbers);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // The category's ranges meet themselves, so its own number has to be taken out.
    numbers.erase(std::remove(numbers.begin(), numbers.end(), nCategory), numbers.end());
    return numbers;
}

namespace {

// The bound of a value as a border on the given side, the bracket's side given for a value that compares exactly.
SBound BoundOf(const COVValue& value, bool bLower, int nSide, int nOrderedSubType) {
    if (value.IsNull()) {
        return {ClassNull, 0.0, {}, nSide};
    }
    switch (value.GetInfinityType()) {
    case COVValue::InfinityPlus:
        return {ClassPlusInfinity, 0.0, {}, nSide};
    case COVValue::InfinityMinus:
        return {ClassMinusInfinity, 0.0, {}, nSide};
    default:
        break;
    }
    const int nSubType = value.GetSubTypeCode();
    const SBound wholeFinite = bLower ? kBelowFinite : kAboveFinite;
    // A text asked of an index of whole numbers thus spans all finite values and makes every
    // category with a finite range a candidate, but none that covers only NULL or an infinity.
    if (nSubType != nOrderedSubType || !IsOrderedKind(nSubType)) {
        return wholeFinite;
    }
    switch (nSubType) {
    case COVValue::SubTypeString:
        return {ClassFinite, 0.0, value.GetString(), nSide};
    case COVValue::SubTypeInteger:
        return {ClassFinite, static_cast<double>(value.GetLong()), {}, nSide};
    case COVValue::SubTypeBoolean:
        return {ClassFinite, value.GetBool() ? 1.0 : 0.0, {}, nSide};
    default:
        break;
    }
    // A NaN compares as equal to every number; a number within the tolerance below may compare as equal too.
    const double dNumber = value.GetFloat();
    if (std::isnan(dNumber)) {
        return wholeFinite;
    }
    // The bracket's side is dropped here, as the tolerance blurs an open border. A listed 10.0
    // spans 9.999 to 10.0; a queried 10.0005 spans 9.9995 to 10.0005 and meets it, as does 9.9995
    // from below. Reaching down is enough because stored and queried ranges both do it.
    return bLower ? SBound{ClassFinite, dNumber - kEqualWithin, {}, -1} : SBound{ClassFinite, dNumber, {}, +1};
}

} // namespace

void CategoryRangeIndex::AddCategory(const COVCategory& category, int nCategory) {
    // NULL gets a range of its own because it lies outside the finite values and the infinities.
    // If an enumeration also lists NULL, the range appears twice and the queries remove the
    // duplicate number.
    if (category.IncludesNULL()) {
        m_ranges.push_back({{ClassNull, 0.0, {}, 0}, {ClassNull, 0.0, {}, 0}, nCategory});
    }
    if (const auto* pEnum = dynamic_cast<const COVCategoryEnum*>(&category)) {
        for (int i = 0; i < pEnum->GetValues().GetSize(); ++i) {
            m_ranges.push_back(ValueRange(*pEnum->GetValues().GetAt(i), nCategory));
        }
        return;
    }
    const auto* pIntervals = dynamic_cast<const COVCategoryInterval*>(&category);
    if (pIntervals == nullptr) {
        // A category of any other kind cannot be described by bounds, so it is a candidate for
        // every query.
        m_ranges.push_back({kBelowAll, kAboveAll, nCategory});
        return;
    }
    for (int i = 0; i < pIntervals->GetIntervals().GetSize(); ++i) {
        const COVInterval& interval = *pIntervals->GetIntervals().GetAt(i);
        const COVValue& from = *interval.GetFrom();
        const COVValue& to = *interval.GetTo();
        SRange range{BoundOf(from, true, BracketSide(interval.GetLeftBracket(), true), m_nSubType),
                     BoundOf(to, false, BracketSide(interval.GetRightBracket(), false), m_nSubType), nCategory};
        // An empty or reversed interval still meets, in the overlap test of intervals, what covers its borders.
        if (Compare(range.lower, range.upper) > 0) {
            // For whole numbers an interval from 8 to 3 becomes just below 3 to just above 8, and
            // an open one from 5 to 5 becomes just below 5 to just above 5.
            const SBound lowers[] = {BoundOf(from, true, -1, m_nSubType), BoundOf(to, true, -1, m_nSubType)};
            const SBound uppers[] = {BoundOf(from, false, +1, m_nSubType), BoundOf(to, false, +1, m_nSubType)};
            range.lower = Compare(lowers[0], lowers[1]) <= 0 ? lowers[0] : lowers[1];
            range.upper = Compare(uppers[0], uppers[1]) >= 0 ? uppers[0] : uppers[1];
        }
        m_ranges.push_back(range);
    }
}

CategoryRangeIndex::SRange CategoryRangeIndex::ValueRange(const COVValue& value, int nCategory) const {
    // For kinds compared exactly both bounds coincide, so the range is a single point.
    return {BoundOf(value, true, 0, m_nSubType), BoundOf(value, false, 0, m_nSubType), nCategory};
}

int CategoryRangeIndex::Compare(const SBound& a, const SBound& b) const {
    if (a.nClass != b.nClass) {
        return a.nClass < b.nClass ? -1 : 1;
    }
    if (a.nClass == ClassFinite) {
        if (m_nSubType == COVValue::SubTypeString) {
            // Texts that differ only in case tie here and are told apart by their side alone.
            if (const int n = CompareNoCase(a.text, b.text)) {
                return n;
            }
        } else if (a.dNumber != b.dNumber) {
            // Numbers are compared exactly: equality within a tolerance is not transitive and
            // would break the sort and the bisection. The tolerance is already in the bounds, and
            // BoundOf lets no NaN through.
            return a.dNumber < b.dNumber ? -1 : 1;
        }
    }
    return a.nSide == b.nSide ? 0 : (a.nSide < b.nSide ? -1 : 1);
}

void CategoryRangeIndex::Collect(const SRange& range, std::vector<int>& numbers) const {
    // The ranges that begin at or below the range's upper bound, then of those the ones that end at or above its
    // lower bound.
    const auto itLimit =
        std::upper_bound(m_ranges.begin(), m_ranges.end(), range.upper,
                         [this](const SBound& upper, const SRange& other) { return Compare(upper, other.lower) < 0; });
    // With lower bounds at 1, 3 and 7, a query for 5 gives 2: only the first two ranges can meet
    // it.
    const auto nLimit = static_cast<std::size_t>(itLimit - m_ranges.begin());
    CollectFromNode(1, 0, m_nLeaves, nLimit, range.lower, numbers);
}

void CategoryRangeIndex::CollectFromNode(std::size_t nNode, std::size_t nFirst, std::size_t nEnd, std::size_t nLimit,
                                         const SBound& lower, std::vector<int>& numbers) const {
    const std::size_t nHighest = m_highestUpper[nNode];
    // The test for an empty node must precede the comparison, which uses the position as an index.
    // If even the highest upper bound falls short of the lower bound, the whole subtree is
    // skipped.
    if (nFirst >= nLimit || nHighest == kNoRange || Compare(m_ranges[nHighest].upper, lower) < 0) {
        return;
    }
    if (nEnd - nFirst == 1) {
        // A leaf that gets here has passed both tests, so its range meets the query.
        numbers.push_back(m_ranges[nFirst].nCategory);
        return;
    }
    const std::size_t nMiddle = nFirst + (nEnd - nFirst) / 2;
    CollectFromNode(2 * nNode, nFirst, nMiddle, nLimit, lower, numbers);
    CollectFromNode(2 * nNode + 1, nMiddle, nEnd, nLimit, lower, numbers);
}
