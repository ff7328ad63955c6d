#pragma once

// A working card of the generation, taken from the card pool and handed back to it when the holder goes; inside
// the generation's pool scope its bit array is reused by the next card of the same size.

#include "kernel/KartaVlastnostiBit.h"

#include <memory>

struct PooledCardRelease {
    void operator()(CKartaVlastnostiBit* pCard) const { CKartaVlastnosti::Release(pCard); }
};
using PooledCard = std::unique_ptr<CKartaVlastnostiBit, PooledCardRelease>;

// An empty card of n records in bit form.
inline PooledCard NewPooledCard(int nRecords) {
    PooledCard card(static_cast<CKartaVlastnostiBit*>(CKartaVlastnosti::Create(nRecords, false)));
    if (!card->HasBitArray()) {
        card->PrepareBitArray();
    }
    return card;
}
