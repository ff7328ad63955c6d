/*
 * Appends segments that copy the array's display values as they are added, so later changes to
 * those values reach only the segments added afterwards.
 */
#include "base/HiliteSegments.h"

#include <utility>

namespace {

constexpr int kNameWeight = 128;
constexpr int kDefaultColour = 0xFFFF;

} // namespace

void CHiliteSegmentArray::AddSymbol(const void* pObject, std::string text) {
    push_back({pObject, std::move(text), 0, 1, m_display});
}

void CHiliteSegmentArray::AddName(const void* pObject, std::string text) {
    // The overrides go into a copy, so a symbol added next still gets the array's own values.
    std::array<int, 5> display = m_display;
    display[1] = kNameWeight;
    display[3] = kDefaultColour;
    push_back({pObject, std::move(text), m_nPosition, 1, display});
}
