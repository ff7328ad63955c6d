#include "base/ExtObArray.h"

CExtObArray::~CExtObArray() {
    if (m_bOwning)
        DeleteAll();
}

int CExtObArray::Find(const CObject *pObject) const {
    const auto it = std::find(m_items.begin(), m_items.end(), pObject);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void CExtObArray::DeleteAll() {
    // The slot is cleared before the delete, so an element whose destructor looks itself up in
    // this array does not find a half-destroyed object.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        CObject *pObject = m_items[i];
        m_items[i] = nullptr;
        delete pObject;
    }
    m_items.clear();
}

void CExtObArray::Reserve(int nSize, int nGrowBy) {
    if (nSize > 0)
        m_items.reserve(static_cast<std::size_t>(nSize));
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
}

void CExtObArray::ReserveMore(int nMore) {
    if (nMore > 0)
        m_items.reserve(m_items.size() + static_cast<std::size_t>(nMore));
}
