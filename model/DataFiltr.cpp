/*
 * Looks up the default testing type when the filter is built, and on destruction gives back the
 * two cards that SetCards stored.
 */
#include "model/DataFiltr.h"

#include "persist/codes/CodeTableLookups.h"

namespace {

constexpr long kTrainingSet = 1;

} // namespace

CDataFiltr::CDataFiltr() : m_pTestingType(FindDBTestingType(kTrainingSet)) {}

CDataFiltr::~CDataFiltr() {
    m_nCurrentIndex = -1;
    CKartaVlastnosti::Release(m_pFirstCard);
    m_pFirstCard = nullptr;
    CKartaVlastnosti::Release(m_pSecondCard);
    m_pSecondCard = nullptr;
}

void CDataFiltr::SetCards(CKartaVlastnosti* pFirst, CKartaVlastnosti* pSecond) {
    m_pFirstCard = pFirst;
    m_pSecondCard = pSecond;
}
