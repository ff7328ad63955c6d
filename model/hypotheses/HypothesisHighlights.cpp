/*
 * Collects a hypothesis as styled pieces and joins them in their order into HTML. The Add methods
 * copy the style and colour in force at that moment into the piece, so a change to the members
 * affects only pieces added afterwards.
 */
#include "model/hypotheses/HypothesisHighlights.h"

#include "base/HiliteSegments.h"
#include "base/Html.h"
#include "base/Numbers.h"
#include "model/OVCategory.h"

#include <utility>

namespace {

// Red 128, green 0, blue 0.
constexpr std::uint32_t kCategoryColour = 0x000080;

} // namespace

void CHypothesisHighlightArray::AddPlain(const void* pObject, std::string text) {
    push_back({pObject, std::move(text), kPlain, m_colour});
}

void CHypothesisHighlightArray::AddName(const void* pObject, std::string text) {
    push_back({pObject, std::move(text), m_nNameStyle, m_colour});
}

void CHypothesisHighlightArray::AddCategories(const void* pObject, const COVCategoryArray& categories) {
    // The category set knows how to split itself into ranges and names; every piece of it reads as categories.
    CHiliteSegmentArray segments;
    categories.AppendHiliteText(segments, pObject);
    for (SHiliteSegment& segment : segments) {
        push_back({pObject, std::move(segment.text), m_nCategoryStyle, kCategoryColour});
    }
}

std::string CHypothesisHighlightArray::GetHTML() const {
    std::string strHTML;
    for (const SHypothesisHighlight& piece : *this) {
        // The text is encoded before the tags go round it; encoding afterwards would turn the tags
        // themselves into visible text.
        std::string text = EncodeHTMLCopy(piece.text);
        // A style that is neither bold nor italic gets no tag of its own, only the colour.
        if (piece.nStyle == kBold) {
            text = "<b>" + text + "</b>";
        } else if (piece.nStyle == kItalic) {
            text = "<i>" + text + "</i>";
        }
        strHTML += "<font color=\"" + FormatColorHTML(piece.colour) + "\">" + text + "</font>";
    }
    return strHTML;
}
