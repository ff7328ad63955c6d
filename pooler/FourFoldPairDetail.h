#pragma once

// The detail row of a hypothesis that compares two four-fold tables: the eight cells, the first table's and the
// second's, as the row holds them.

#include "kernel/FourFoldPairCetnost.h"
#include "persist/tasks/DBHypothesis.h"

#include <cstdint>

template <class Detail> Detail* NewFourFoldPairDetail(CDBHypothesis& header, const CFourFoldPairCetnost& pair) {
    const auto cell = [](const CFTCetnost& table, int nRow, int nCol) {
        return static_cast<std::int32_t>(table.GetCell(nRow, nCol));
    };
    auto* pDetail = new Detail;
    pDetail->SetID(Detail::NewID());
    pDetail->m_pHypothesis = &header;
    pDetail->m_nFirstA = cell(pair.GetFirst(), 0, 0);
    pDetail->m_nFirstB = cell(pair.GetFirst(), 0, 1);
    pDetail->m_nFirstC = cell(pair.GetFirst(), 1, 0);
    pDetail->m_nFirstD = cell(pair.GetFirst(), 1, 1);
    pDetail->m_nSecondA = cell(pair.GetSecond(), 0, 0);
    pDetail->m_nSecondB = cell(pair.GetSecond(), 0, 1);
    pDetail->m_nSecondC = cell(pair.GetSecond(), 1, 0);
    pDetail->m_nSecondD = cell(pair.GetSecond(), 1, 1);
    return pDetail;
}
