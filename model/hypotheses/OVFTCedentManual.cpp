/*
 * Rebuilds the partial cedents of a hypothesis as a tree of bag, parts and literals, and answers
 * whether a data row satisfies the whole. SetParts fills the tree; Contains then asks the bag for
 * its card, which is ANDed from the parts' cards, themselves combined from the literals' cards.
 * The bag and the parts keep the card they built, while a literal makes a new one at each call.
 * Changes run the other way: adding or removing something drops the held cards from that level up,
 * and the next request rebuilds them. Literals point to the hypothesis's own attributes and
 * categories, which must therefore still exist when a card is built.
 */
#include "model/hypotheses/OVFTCedentManual.h"

#include "base/Texts.h"
#include "kernel/KartaVlastnosti.h"
#include "model/OVAttribute.h"
#include "model/OVDataTable.h"
#include "model/hypotheses/OVFTCedent.h"

namespace {

// A card of every row of the table; null without a table.
CKartaVlastnosti* FullCard(const COVDataTable* pDataTable) {
    return pDataTable != nullptr
               ? CKartaVlastnosti::Create(CKartaVlastnosti::kindFull, pDataTable->GetRecordCount(), true)
               : nullptr;
}

} // namespace

// ---- literals

bool COVFTLiteralManual::Insert() {
    Attach();
    if (m_pOwner != nullptr) {
        m_pOwner->ReleaseCards();
    }
    return true;
}

// Only unlinks the literal from its partial cedent; the object itself stays for the caller to
// free.
bool COVFTLiteralManual::Delete() {
    if (m_pOwner != nullptr) {
        m_pOwner->ReleaseCards();
    }
    Detach();
    return true;
}

void COVFTLiteralManual::Attach() {
    if (m_pOwner != nullptr) {
        m_pOwner->AddLiteral(this);
    }
}

void COVFTLiteralManual::Detach() {
    if (m_pOwner != nullptr) {
        m_pOwner->RemoveLiteral(this);
    }
}

void COVFTLiteralManual::AddCategory(COVCategory* pCategory) {
    m_categories.AddIfAbsent(pCategory);
    if (m_pOwner != nullptr) {
        m_pOwner->ReleaseCards();
    }
}

// With category cards holding rows {1,3} and {4} of a table of rows 0 to 5, the union is {1,3,4},
// and a negated literal gives {0,2,5}. Negation comes last, over the whole union. The two ways out
// through FullCard skip it, so a negated literal without categories also stands for every row.
CKartaVlastnosti* COVFTLiteralManual::GetCard() const {
    const COVDataTable* pDataTable = m_pOwner != nullptr && m_pOwner->GetOwner() != nullptr
                                         ? m_pOwner->GetOwner()->GetDataTable()
                                         : nullptr;
    CKartaVlastnosti* pCard = nullptr;
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        const CKartaVlastnosti* pCategoryCard = m_categories.GetAt(i)->GetKarta();
        // A category without a card (its attribute could not be read) cannot narrow the rows: the literal then
        // stands for every row, as a literal without categories does.
        if (pCategoryCard == nullptr) {
            CKartaVlastnosti::Release(pCard);
            return FullCard(pDataTable);
        }
        if (pCard == nullptr) {
            // The union starts from a card of its own, because Or and Not below change it in place
            // and the category keeps using its card.
            pCard = CKartaVlastnosti::Create(pCategoryCard);
        } else {
            pCard->Or(*pCategoryCard);
        }
    }
    if (pCard == nullptr) {
        return FullCard(pDataTable);
    }
    if (m_bNegated) {
        pCard->Not();
    }
    return pCard;
}

// Attributes named "Age" and "AGE" compare as equal, so they share one place in a partial cedent.
int CSortOVFTLiteralManualOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    return CompareNoCase(static_cast<const COVFTLiteralManual*>(pElement)->GetAttribute()->GetName(),
                         static_cast<const COVFTLiteralManual*>(pSought)->GetAttribute()->GetName());
}

// ---- partial cedents

COVFTCedentPartManual::COVFTCedentPartManual(COVFTCedentBagManual* pOwner) : m_pOwner(pOwner) {
    // The literals are freed by hand, in DeleteLiterals and for a duplicate in SetFromCedentPart,
    // so the list must not own them as well.
    m_literals.SetOwning(false);
}

COVFTCedentPartManual::~COVFTCedentPartManual() {
    ReleaseCards();
    DeleteLiterals();
}

bool COVFTCedentPartManual::Insert() {
    Attach();
    if (m_pOwner != nullptr) {
        m_pOwner->ReleaseCards();
    }
    return true;
}

bool COVFTCedentPartManual::Delete() {
    if (m_pOwner != nullptr) {
        m_pOwner->ReleaseCards();
    }
    Detach();
    return true;
}

void COVFTCedentPartManual::Attach() {
    if (m_pOwner != nullptr) {
        m_pOwner->AddPart(this);
    }
}

void COVFTCedentPartManual::Detach() {
    if (m_pOwner != nullptr) {
        m_pOwner->RemovePart(this);
    }
}

void COVFTCedentPartManual::AddLiteral(COVFTLiteralManual* pLiteral) {
    m_literals.AddIfAbsent(pLiteral);
    ReleaseCards();
}

void COVFTCedentPartManual::RemoveLiteral(COVFTLiteralManual* pLiteral) {
    const int nIndex = m_literals.Find(pLiteral);
    // Find goes by attribute name and may return another literal of the same name; only this very
    // object may be taken out.
    if (nIndex >= 0 && m_literals.GetAt(nIndex) == pLiteral) {
        m_literals.RemoveAt(nIndex);
    }
    ReleaseCards();
}

void COVFTCedentPartManual::DropCard() {
    CKartaVlastnosti::Release(m_pCard);
    m_pCard = nullptr;
}

// Goes upward only: the cards of sibling parts stay, so after a change in one part the bag
// rebuilds from the others' held cards.
void COVFTCedentPartManual::ReleaseCards() {
    DropCard();
    if (m_pOwner != nullptr) {
        m_pOwner->ReleaseCards();
    }
}

void COVFTCedentPartManual::DeleteLiterals() {
    // Taken out by position, not looked up by their attributes' names: a column's manual cedents may go after the
    // attributes they name have gone.
    ReleaseCards();
    while (m_literals.GetSize() > 0) {
        const int nLast = m_literals.GetSize() - 1;
        COVFTLiteralManual* pLiteral = m_literals.GetAt(nLast);
        m_literals.RemoveAt(nLast);
        delete pLiteral;
    }
}

void COVFTCedentPartManual::SetFromCedentPart(const COVFTCedentPart& part) {
    ReleaseCards();
    DeleteLiterals();
    m_bDisjunction = part.IsDisjunction();
    const CSortOVFTLiteralOrderArray& literals = part.GetLiterals();
    for (int i = 0; i < literals.GetSize(); ++i) {
        const COVFTLiteral& literal = *literals.GetAt(i);
        auto* pLiteral = new COVFTLiteralManual(this, literal.GetAttribute());
        // SetNegated drops no cards itself; the Insert that follows does.
        pLiteral->SetNegated(literal.IsNegated());
        pLiteral->Insert();
        // Insert does not tell whether the literal was taken, so the pointer at the found place
        // decides. If "Age" is listed and "AGE" arrives, Find gives the place of "Age", the
        // pointers differ and the newcomer is freed; nothing refers to it yet.
        const int nIndex = m_literals.Find(pLiteral);
        if (nIndex < 0 || m_literals.GetAt(nIndex) != pLiteral) {
            // A literal of an attribute of the same name is there already.
            delete pLiteral;
            continue;
        }
        const CSortOVCategoryOrderArray& categories = literal.GetCategories();
        for (int c = 0; c < categories.GetSize(); ++c) {
            pLiteral->AddCategory(categories.GetAt(c));
        }
    }
}

// Literal cards {0,1} and {1,4} give {0,1,4} in a disjunction and {1} in a conjunction. If a
// literal has no card, the result is null and nothing is held, so the next call tries again.
CKartaVlastnosti* COVFTCedentPartManual::GetCard() {
    if (m_pCard != nullptr) {
        return m_pCard;
    }
    // The attributes' cards are read in one go before the first literal asks for them.
    for (int i = 0; i < m_literals.GetSize(); ++i) {
        m_literals.GetAt(i)->GetAttribute()->EnsureBitStrings();
    }
    if (m_literals.GetSize() == 0) {
        m_pCard = FullCard(m_pOwner != nullptr ? m_pOwner->GetDataTable() : nullptr);
        return m_pCard;
    }
    // A literal's card is new and belongs to the caller, so it can be combined in place and then
    // held without copying.
    CKartaVlastnosti* pCard = m_literals.GetAt(0)->GetCard();
    for (int i = 1; pCard != nullptr && i < m_literals.GetSize(); ++i) {
        CKartaVlastnosti* pLiteralCard = m_literals.GetAt(i)->GetCard();
        if (pLiteralCard == nullptr) {
            CKartaVlastnosti::Release(pCard);
            return nullptr;
        }
        if (m_bDisjunction) {
            pCard->Or(*pLiteralCard);
        } else {
            pCard->And(*pLiteralCard);
        }
        CKartaVlastnosti::Release(pLiteralCard);
    }
    m_pCard = pCard;
    return m_pCard;
}

// ---- the bag

COVFTCedentBagManual::~COVFTCedentBagManual() {
    ReleaseCards();
    // The parts unlink themselves from this bag as they go.
    while (m_parts.GetSize() > 0) {
        COVFTCedentPartManual* pPart = m_parts.GetAt(m_parts.GetSize() - 1);
        m_parts.RemoveAt(m_parts.GetSize() - 1);
        delete pPart;
    }
}

void COVFTCedentBagManual::SetParts(COVDataTable* pDataTable, const CSortOVFTCedentPartArray& parts) {
    ReleaseCards();
    while (m_parts.GetSize() > 0) {
        COVFTCedentPartManual* pPart = m_parts.GetAt(m_parts.GetSize() - 1);
        // Delete takes the part out of m_parts through Detach and RemovePart, which is what brings
        // this loop to its end; the object is freed afterwards.
        pPart->Delete();
        delete pPart;
    }
    // Set once the old cards are gone, since a full card is sized by the record count of its
    // table.
    m_pDataTable = pDataTable;
    for (int i = 0; i < parts.GetSize(); ++i) {
        auto* pPart = new COVFTCedentPartManual(this);
        pPart->Insert();
        pPart->SetFromCedentPart(*parts.GetAt(i));
    }
}

void COVFTCedentBagManual::AddPart(COVFTCedentPartManual* pPart) {
    m_parts.Add(pPart);
    ReleaseCards();
}

void COVFTCedentBagManual::RemovePart(COVFTCedentPartManual* pPart) {
    // Searched by pointer, as the parts stand in the order they were made and have no sort key.
    for (int i = 0; i < m_parts.GetSize(); ++i) {
        if (m_parts.GetAt(i) == pPart) {
            m_parts.RemoveAt(i);
            break;
        }
    }
    ReleaseCards();
}

void COVFTCedentBagManual::ReleaseCards() {
    CKartaVlastnosti::Release(m_pCard);
    m_pCard = nullptr;
}

CKartaVlastnosti* COVFTCedentBagManual::GetCard() {
    if (m_pCard != nullptr) {
        return m_pCard;
    }
    if (m_parts.GetSize() == 0) {
        m_pCard = FullCard(m_pDataTable);
        return m_pCard;
    }
    const CKartaVlastnosti* pFirst = m_parts.GetAt(0)->GetCard();
    // The first part's card is still held by that part, so the AND works on a copy; otherwise the
    // part would keep a narrowed card.
    CKartaVlastnosti* pCard = pFirst != nullptr ? CKartaVlastnosti::Create(pFirst) : nullptr;
    for (int i = 1; pCard != nullptr && i < m_parts.GetSize(); ++i) {
        const CKartaVlastnosti* pPartCard = m_parts.GetAt(i)->GetCard();
        if (pPartCard == nullptr) {
            CKartaVlastnosti::Release(pCard);
            return nullptr;
        }
        pCard->And(*pPartCard);
    }
    m_pCard = pCard;
    return m_pCard;
}

// No table or no parts means no restriction, so the row passes without a card being built. With
// both present, a card that cannot be built counts as not containing the row.
bool COVFTCedentBagManual::Contains(int nRow) {
    if (m_pDataTable == nullptr || m_parts.GetSize() == 0) {
        return true;
    }
    const CKartaVlastnosti* pCard = GetCard();
    return pCard != nullptr && pCard->Contains(nRow);
}
