/*
 * Stores a document's nodes and attributes in arrays sorted by name, with a serial number as the
 * second key, so that items of one name lie side by side in document order and can be found from
 * the first one on. Nodes create their own children and attributes and pass their parser down to
 * the children. The getters ask that parser at each read whether to decode, so it must live as
 * long as the nodes are read.
 */
#include "base/XMLUzel.h"

#include "base/Html.h"
#include "base/Texts.h"
#include "base/XMLSimpleParser.h"

#include <utility>

namespace {

// Serial numbers keep nodes and attributes of one name in document order; they are never reset,
// so they stay unique across every document the program reads.
std::uint32_t g_nNextUzelSerial = 1;
std::uint32_t g_nNextAtributSerial = 1;

// Compared, not subtracted: an unsigned difference is never negative, and turned into an int it
// has the wrong sign for numbers more than half the range apart.
int CompareSerials(std::uint32_t a, std::uint32_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Attributes and nodes sort alike: by name, case ignored, and then in document order.
template <class Item> int CompareByNameThenSerial(const CObject* pElement, const CObject* pSought) {
    const auto* a = static_cast<const Item*>(pElement);
    const auto* b = static_cast<const Item*>(pSought);
    const int nByName = CompareNoCase(a->GetName(), b->GetName());
    return nByName != 0 ? nByName : CompareSerials(a->GetSerial(), b->GetSerial());
}

// Compares names alone, without the serial. The callers rely on getting the first element whose
// name is not below the one sought: among a, b, b, c that is 1 for "b" and 4, the array's size,
// for "d".
template <class Item> int LowerBoundByName(const CSortObArray& array, std::string_view name) {
    int nIndex = 0;
    FindSortedPosition(
        array.GetSize(), true,
        [&](int i) { return CompareNoCase(static_cast<const Item*>(array.GetAt(i))->GetName(), name); }, nIndex);
    return nIndex;
}

template <class Item> Item* FindFirstByName(const CSortObArray& array, std::string_view name) {
    const int nIndex = LowerBoundByName<Item>(array, name);
    // The position is only where the name would belong, so it may lie past the end or hold a
    // greater name; both mean that there is none.
    if (nIndex >= array.GetSize())
        return nullptr;
    auto* pItem = static_cast<Item*>(array.GetAt(nIndex));
    return CompareNoCase(pItem->GetName(), name) == 0 ? pItem : nullptr;
}

} // namespace

CXMLAtribut::CXMLAtribut(std::string name, std::string value, CXMLUzel* pOwner)
    : m_nSerial(g_nNextAtributSerial++), m_strName(std::move(name)), m_strValue(std::move(value)), m_pOwner(pOwner) {}

CSortXMLAtributNameArray::CSortXMLAtributNameArray() {
    SetAllowDuplicates(true);
}

int CSortXMLAtributNameArray::Compare(const CObject* pElement, const CObject* pSought) const {
    return CompareByNameThenSerial<CXMLAtribut>(pElement, pSought);
}

int CSortXMLAtributNameArray::LowerBound(std::string_view name) const {
    return LowerBoundByName<CXMLAtribut>(*this, name);
}

CXMLAtribut* CSortXMLAtributNameArray::FindByName(std::string_view name) const {
    return FindFirstByName<CXMLAtribut>(*this, name);
}

CSortXMLUzelNameArray::CSortXMLUzelNameArray() {
    // Siblings often share a name; the serial still gives each its own place in the order.
    SetAllowDuplicates(true);
}

CXMLUzel* CSortXMLUzelNameArray::GetUzel(int nIndex) const {
    return static_cast<CXMLUzel*>(GetAt(nIndex));
}

int CSortXMLUzelNameArray::Compare(const CObject* pElement, const CObject* pSought) const {
    return CompareByNameThenSerial<CXMLUzel>(pElement, pSought);
}

int CSortXMLUzelNameArray::LowerBound(std::string_view name) const {
    return LowerBoundByName<CXMLUzel>(*this, name);
}

CXMLUzel* CSortXMLUzelNameArray::FindByName(std::string_view name) const {
    return FindFirstByName<CXMLUzel>(*this, name);
}

// Goes down one level per name and takes the first node of that name without trying later ones: if
// the first "a" has no "b", "a/b" gives null even when a second "a" has one. One slash at the end
// is accepted, so "a/b/" finds b, while an empty path, a leading slash or a double one gives null.
CXMLUzel* CSortXMLUzelNameArray::FindByPath(std::string_view path) const {
    const CSortXMLUzelNameArray* pLevel = this;
    for (;;) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (name.empty())
            return nullptr;
        CXMLUzel* pUzel = pLevel->FindByName(name);
        if (pUzel == nullptr || slash == std::string_view::npos || slash + 1 == path.size())
            return pUzel;
        path.remove_prefix(slash + 1);
        pLevel = &pUzel->GetChildren();
    }
}

bool CSortXMLUzelNameArray::SelectByName(const CSortXMLUzelNameArray& source, std::string_view name) {
    // The nodes selected here stay in the source array as well, so this one must not own them.
    SetOwning(false);
    // The count is taken first, so selecting from this very array ends.
    const int nCount = source.GetSize();
    for (int i = 0; i < nCount; ++i) {
        CXMLUzel* pUzel = source.GetUzel(i);
        if (CompareNoCase(pUzel->GetName(), name) == 0)
            Add(pUzel);
    }
    // Elements present before the call count too, so the answer speaks for this selection only if
    // the array was empty.
    return !IsEmpty();
}

CXMLUzel::CXMLUzel(const CXMLSimpleParser* pParser, CXMLUzel* pParent, std::string name)
    : m_pParser(pParser), m_nSerial(g_nNextUzelSerial++), m_pParent(pParent), m_strName(std::move(name)) {}

// Works on a copy, so the stored text stays as it was parsed and another setting can apply at the
// next read. A node without a parser gives its text unchanged.
std::string CXMLUzel::Decoded(std::string text) const {
    if (m_pParser != nullptr && m_pParser->IsDecoding()) {
        DecodeHTML(text);
        DecodeCharReferences(text);
    }
    return text;
}

// The sorted arrays compare this result, so for names with entities the decoding setting has to be
// the same when nodes are added and when they are sought.
std::string CXMLUzel::GetName() const {
    return Decoded(m_strName);
}

std::string CXMLUzel::GetText() const {
    return Decoded(m_strText);
}

CXMLUzel* CXMLUzel::AddChild(std::string name) {
    // The constructor draws the serial, so both sort keys are set before the node is filed and a
    // repeated name goes behind its earlier siblings.
    auto* pChild = new CXMLUzel(m_pParser, this, std::move(name));
    m_children.AddOrReplace(pChild, false);
    return pChild;
}

CXMLAtribut* CXMLUzel::AddAtribut(std::string name, std::string value) {
    auto* pAtribut = new CXMLAtribut(std::move(name), std::move(value), this);
    // A repeated name does not replace the earlier attribute, because the serials differ;
    // GetAtributValue then answers the first.
    m_atributes.AddOrReplace(pAtribut, false);
    return pAtribut;
}

CXMLUzel* CXMLUzel::GetChild(std::string_view name) const {
    return m_children.FindByName(name);
}

// An absent attribute and an empty value both give an empty string; FindByName on the attribute
// array tells them apart.
std::string CXMLUzel::GetAtributValue(std::string_view name) const {
    const CXMLAtribut* pAtribut = m_atributes.FindByName(name);
    return pAtribut != nullptr ? Decoded(pAtribut->GetValue()) : std::string();
}

std::string CXMLUzel::GetChildText(std::string_view name) const {
    const CXMLUzel* pChild = GetChild(name);
    return pChild != nullptr ? Decoded(pChild->GetText()) : std::string();
}

CXMLUzel* CXMLUzel::FindChildByAtribut(std::string_view name, std::string_view atributName,
                                       std::string_view value) const {
    for (int i = 0; i < m_children.GetSize(); ++i) {
        CXMLUzel* pChild = m_children.GetUzel(i);
        if (CompareNoCase(pChild->GetName(), name) != 0)
            continue;
        const CSortXMLAtributNameArray& atributes = pChild->GetAtributes();
        // Attributes of one name are adjacent, so the loop starts at the first and stops at
        // another name, trying every repeated one.
        for (int j = atributes.LowerBound(atributName);
             j < atributes.GetSize() && CompareNoCase(atributes.GetAtribut(j)->GetName(), atributName) == 0; ++j) {
            // The value is compared as GetValue gives it, case ignored and without the Decoded
            // step of GetAtributValue.
            if (CompareNoCase(atributes.GetAtribut(j)->GetValue(), value) == 0)
                return pChild;
        }
    }
    return nullptr;
}

std::string CXMLUzel::GetChildTextByAtribut(std::string_view name, std::string_view atributName,
                                            std::string_view value) const {
    const CXMLUzel* pChild = FindChildByAtribut(name, atributName, value);
    return pChild != nullptr ? Decoded(pChild->GetText()) : std::string();
}
