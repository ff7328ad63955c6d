#pragma once

// Which rows of the data table a run trains on and which it tests on, in terms of the testing types (training
// set, cross-validation, random split). The ETree and Tavix tasks hold one each; this program only builds it
// with its defaults and frees it with its task, since the rows are chosen in the pooler programs.

#include "base/Object.h"
#include "kernel/KartaVlastnosti.h"
#include "persist/codes/CodeTableClasses.h"

#include <cstdint>

class CDataFiltr : public CObject {
public:
    // The testing type row 1 ("TrainingSet") of the current metabase, or none; 10 folds, 34 percent, no cards.
    CDataFiltr();
    // Gives the first and the second card back to the card pool and frees the cards of the list.
    ~CDataFiltr() override;
    CDataFiltr(const CDataFiltr&) = delete;
    CDataFiltr& operator=(const CDataFiltr&) = delete;

    CDBTestingType* GetTestingType() const { return m_pTestingType; }
    std::int32_t GetFoldCount() const { return m_nFoldCount; }
    std::int32_t GetSplitPercentage() const { return m_nSplitPercentage; }
    std::int32_t GetCurrentIndex() const { return m_nCurrentIndex; }
    CKartaVlastnostiArray& GetCards() { return m_cards; }
    CKartaVlastnosti* GetFirstCard() const { return m_pFirstCard; }
    CKartaVlastnosti* GetSecondCard() const { return m_pSecondCard; }
    // The filter holds the cards until it is destroyed.
    void SetCards(CKartaVlastnosti* pFirst, CKartaVlastnosti* pSecond);

private:
    CDBTestingType* m_pTestingType;
    std::int32_t m_nFoldCount = 10;
    std::int32_t m_nSplitPercentage = 34;
    CKartaVlastnostiArray m_cards;
    std::int32_t m_nCurrentIndex = -1;
    CKartaVlastnosti* m_pFirstCard = nullptr;
    CKartaVlastnosti* m_pSecondCard = nullptr;
};
