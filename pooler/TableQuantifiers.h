#pragma once

// How the pooler tests the quantifiers of CF and KL tasks on a table (a histogram, a contingency table): each by
// its own value, as the model computes it, compared with its threshold, with the range of values noted for the
// quantifiers that ask for it; and the least number of rows a condition needs for all of them to hold.

#include "persist/DBObject.h"
#include "pooler/QuantifierCut.h"
#include "pooler/QuantifierRanges.h"

#include <algorithm>
#include <vector>

namespace TableQuantifiers {

inline long RowID(const CDBObject* pRow) {
    return pRow != nullptr ? pRow->GetID() : 0;
}

// Whether the quantifier asks for the range of its values; those of the set-difference procedures have no such
// setting.
template <class Quantifier> bool Reports(const Quantifier& quantifier) {
    if constexpr (requires { quantifier.GetRecord()->m_bGenerationInfoFlag; }) {
        return quantifier.GetRecord()->m_bGenerationInfoFlag;
    } else {
        return false;
    }
}

// The quantifiers of the task's list, in its order.
template <class Quantifiers, class Quantifier> void List(const Quantifiers& list, std::vector<Quantifier*>& quantifiers) {
    for (int q = 0; q < list.GetSize(); ++q) {
        quantifiers.push_back(list.GetQuantifierAt(q));
    }
}

// valueOf(quantifier) is the quantifier's value on the table.
template <class Quantifier, class ValueOf>
bool AllHold(QuantifierRanges& ranges, const std::vector<Quantifier*>& quantifiers, const ValueOf& valueOf) {
    return ranges.AllHold(
        [&quantifiers](std::size_t i) { return Reports(*quantifiers[i]); },
        [&quantifiers, &valueOf](std::size_t i) { return valueOf(*quantifiers[i]); },
        [&quantifiers](std::size_t i, double dValue) {
            const auto& record = *quantifiers[i]->GetRecord();
            return CompareHolds(RowID(record.m_pCompareType), dValue, record.m_dValuePar);
        });
}

// typeOf(quantifier) is the CF or KL quantifier type of the same statistic (0 for a quantifier that does not
// measure the table at hand), frequencyValueType(record) the row of the conversion of the table's frequencies
// before the statistic.
template <class Quantifier, class TypeOf, class FrequencyValueType>
long LeastRows(const std::vector<Quantifier*>& quantifiers, const TypeOf& typeOf,
               const FrequencyValueType& frequencyValueType, long nRecordCount) {
    long nLeast = 0;
    for (const Quantifier* pQuantifier : quantifiers) {
        const auto& record = *pQuantifier->GetRecord();
        nLeast = std::max(nLeast, TableQuantifierLeastRows(typeOf(*pQuantifier), frequencyValueType(record),
                                                           RowID(record.m_pValueType), RowID(record.m_pCompareType),
                                                           record.m_dValuePar, nRecordCount));
    }
    return nLeast;
}

inline long OwnType(const auto& quantifier) {
    return quantifier.GetTypeID();
}

// The least rows each set of a set-difference task needs for the quantifiers that measure its table alone (the
// source types 1 and 2), whose frequencies are never converted; typeOf(type) is the CF or KL type of the same
// statistic.
template <class Quantifier, class TypeOf>
void LeastSetRows(const std::vector<Quantifier*>& quantifiers, const TypeOf& typeOf, long nRecordCount,
                  long& nFirstSet, long& nSecondSet) {
    constexpr long kAbsoluteFrequencies = 1;
    const auto absolute = [](const auto&) { return kAbsoluteFrequencies; };
    for (long* pLeast : {&nFirstSet, &nSecondSet}) {
        const long nSource = pLeast == &nFirstSet ? 1 : 2;
        *pLeast = LeastRows(
            quantifiers,
            [&](const Quantifier& quantifier) {
                return quantifier.GetSourceTypeID() == nSource ? typeOf(quantifier.GetTypeID()) : 0;
            },
            absolute, nRecordCount);
    }
}

template <class Quantifier> bool StoreRanges(const QuantifierRanges& ranges, const std::vector<Quantifier*>& quantifiers) {
    if constexpr (requires(Quantifier& quantifier) { quantifier.GetRecord()->m_bGenerationInfoFlag; }) {
        for (std::size_t i = 0; i < quantifiers.size(); ++i) {
            if (!ranges.Store(i, *quantifiers[i]->GetRecord())) {
                return false;
            }
        }
    }
    return true;
}

} // namespace TableQuantifiers
