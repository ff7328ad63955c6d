#pragma once

// The pieces in which a hypothesis is written with highlights: each piece carries the object it stands for, its
// text, a style (0 plain, 1 bold for names, 2 italic for categories) and its colour. The HTML text of a
// hypothesis is made from them.

#include <cstdint>
#include <string>
#include <vector>

class COVCategoryArray;

struct SHypothesisHighlight {
    const void* pObject = nullptr;
    std::string text;
    int nStyle = 0;
    std::uint32_t colour = 0;
};

class CHypothesisHighlightArray : public std::vector<SHypothesisHighlight> {
public:
    static constexpr int kPlain = 0;
    static constexpr int kBold = 1;
    static constexpr int kItalic = 2;

    // A piece in the plain style and the current colour.
    void AddPlain(const void* pObject, std::string text);
    // A piece in the style for names and the current colour.
    void AddName(const void* pObject, std::string text);
    // The pieces of the set of categories, in the style for categories and dark red.
    void AddCategories(const void* pObject, const COVCategoryArray& categories);

    // Each piece as <font color="#RRGGBB">, its HTML-encoded text in <b> or <i> by its style, </font>.
    std::string GetHTML() const;

    int m_nNameStyle = kBold;
    int m_nCategoryStyle = kItalic;
    // Red in the low byte, as the colour formatter takes it.
    std::uint32_t m_colour = 0;
};
