#pragma once

// Cards over a few records for the tests of the tables built from category cards; each goes back to the card pool
// with its holder.

#include "kernel/KartaVlastnosti.h"

#include <initializer_list>
#include <memory>

struct ReleaseCard {
    void operator()(CKartaVlastnosti* pCard) const { CKartaVlastnosti::Release(pCard); }
};
using RowCard = std::unique_ptr<CKartaVlastnosti, ReleaseCard>;

// A bit card over nRecords records holding the given rows.
inline RowCard CardOfRows(int nRecords, std::initializer_list<int> rows) {
    RowCard card(CKartaVlastnosti::Create(nRecords, false));
    for (int nRow : rows) {
        card->Add(nRow);
    }
    return card;
}
