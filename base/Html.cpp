#include "base/Html.h"

#include "base/Diacritics.h"

#include <cstddef>
#include <utility>

namespace {

struct SHtmlEntity {
    std::string_view character;
    std::string_view entity;
};

// The ampersand leads: no other replacement text contains a character of the table, so one
// pass over the text gives what replacing the rows one after another would.
constexpr SHtmlEntity kEntities[] = {
    {"&", "&amp;"}, {"<", "&lt;"},   {">", "&gt;"},     {"\"", "&quot;"},
    {"'", "&#39;"}, {"¬", "&#172;"}, {"÷", "&divide;"}, {"×", "&times;"},
};

// Replaces each occurrence of a row's `from` text by its `to` text in one pass from the left.
template <typename From, typename To> std::string ReplaceAll(std::string_view text, From from, To to) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        bool replaced = false;
        for (const SHtmlEntity& row : kEntities) {
            if (text.substr(pos).starts_with(row.*from)) {
                result += row.*to;
                pos += (row.*from).size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            result += text[pos++];
    }
    return result;
}

} // namespace

void EncodeHTML(std::string& text) {
    text = EncodeHTMLCopy(text);
}

std::string EncodeHTMLCopy(std::string_view text) {
    return ReplaceAll(text, &SHtmlEntity::character, &SHtmlEntity::entity);
}

void DecodeHTML(std::string& text) {
    // Every entity starts with the ampersand and ends at the first semicolon, so entities never
    // overlap and resolving "&amp;" in the same pass still leaves what it produces alone.
    text = ReplaceAll(text, &SHtmlEntity::entity, &SHtmlEntity::character);
}

void DecodeCharReferences(std::string& text) {
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t reference = text.find("&#", pos);
        if (reference == std::string::npos)
            break;
        result.append(text, pos, reference - pos);
        // Only the plain decimal form counts: digits without a leading zero, then a semicolon.
        std::size_t end = reference + 2;
        char32_t codePoint = 0;
        while (end < text.size() && end - reference < 8 && text[end] >= '0' && text[end] <= '9')
            codePoint = codePoint * 10 + static_cast<char32_t>(text[end++] - '0');
        const SDiacriticLetter* letter = nullptr;
        if (end < text.size() && text[end] == ';' && text[reference + 2] != '0')
            letter = FindDiacriticLetter(codePoint);
        if (letter) {
            result += DiacriticLetterText(*letter);
            pos = end + 1;
        } else {
            result += "&#";
            pos = reference + 2;
        }
    }
    result.append(text, pos);
    text = std::move(result);
}
