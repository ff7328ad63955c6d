/*
 * Finds the known Czech letters in UTF-8 text and replaces them with plain ones. A table built at
 * compile time maps a code point to its row in kDiacriticLetters; DiacriticLetterAt decodes two
 * bytes and looks them up there, and the removal functions walk the text with it.
 */
#include "base/Diacritics.h"

#include <array>
#include <cstdint>

namespace {

// All 30 letters lie in U+00C0..U+017F, whose UTF-8 forms are two bytes led by 0xC3..0xC5;
// a table over that range finds a letter with one index, which keeps case-insensitive
// comparison of sorted names cheap.
constexpr char32_t kFirstCodePoint = 0xC0;
constexpr char32_t kLastCodePoint = 0x17F;

constexpr auto kLetterIndex = [] {
    std::array<std::int8_t, kLastCodePoint - kFirstCodePoint + 1> index{};
    index.fill(-1);
    // Rows 0 to 29 fit in int8_t, and -1 marks code points that are not in the list. A new letter
    // outside the range would index past the array and stop the build.
    for (std::size_t i = 0; i < std::size(kDiacriticLetters); ++i)
        index[kDiacriticLetters[i].codePoint - kFirstCodePoint] = static_cast<std::int8_t>(i);
    return index;
}();

} // namespace

const SDiacriticLetter* FindDiacriticLetter(char32_t codePoint) {
    if (codePoint < kFirstCodePoint || codePoint > kLastCodePoint)
        return nullptr;
    const int i = kLetterIndex[codePoint - kFirstCodePoint];
    return i < 0 ? nullptr : &kDiacriticLetters[i];
}

const SDiacriticLetter* DiacriticLetterAt(std::string_view text, std::size_t pos) {
    // A text cut off in the middle of a letter gives nullptr instead of a read past its end.
    if (pos + 1 >= text.size())
        return nullptr;
    const auto lead = static_cast<unsigned char>(text[pos]);
    const auto trail = static_cast<unsigned char>(text[pos + 1]);
    if (lead < 0xC3 || lead > 0xC5 || (trail & 0xC0) != 0x80)
        return nullptr;
    // The lead byte gives the upper bits and the trail byte the lower six: C4 8C becomes 0x100 |
    // 0x0C = U+010C.
    return FindDiacriticLetter(static_cast<char32_t>(((lead & 0x1F) << 6) | (trail & 0x3F)));
}

std::string DiacriticLetterText(const SDiacriticLetter& letter) {
    return {static_cast<char>(0xC0 | (letter.codePoint >> 6)), static_cast<char>(0x80 | (letter.codePoint & 0x3F))};
}

void RemoveDiacritics(std::string& text) {
    text = RemoveDiacriticsCopy(text);
}

std::string RemoveDiacriticsCopy(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (const SDiacriticLetter* letter = DiacriticLetterAt(text, pos)) {
            result += letter->plain;
            pos += kDiacriticLetterBytes;
        } else {
            // Other characters are copied byte by byte. Their continuation bytes lie below 0xC3,
            // so none is mistaken for a lead byte.
            result += text[pos++];
        }
    }
    return result;
}
