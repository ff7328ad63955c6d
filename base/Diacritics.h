#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The Czech letters with diacritics that the system knows: stripping them to plain letters,
// folding their case and finding them in UTF-8 texts.

struct SDiacriticLetter {
    char32_t codePoint;
    char32_t lowerCodePoint; // the same letter in lower case (itself when it is lower case)
    char plain;              // the plain ASCII letter that replaces it, in the letter's case
};

// The 30 letters: the upper-case ones first, each lower-case one 15 rows after its upper case.
// clang-format off
inline constexpr SDiacriticLetter kDiacriticLetters[] = {
    {U'Á', U'á', 'A'}, {U'É', U'é', 'E'}, {U'Ě', U'ě', 'E'}, {U'Í', U'í', 'I'}, {U'Ó', U'ó', 'O'},
    {U'Ú', U'ú', 'U'}, {U'Ů', U'ů', 'U'}, {U'Ý', U'ý', 'Y'}, {U'Ž', U'ž', 'Z'}, {U'Š', U'š', 'S'},
    {U'Č', U'č', 'C'}, {U'Ř', U'ř', 'R'}, {U'Ď', U'ď', 'D'}, {U'Ť', U'ť', 'T'}, {U'Ň', U'ň', 'N'},
    {U'á', U'á', 'a'}, {U'é', U'é', 'e'}, {U'ě', U'ě', 'e'}, {U'í', U'í', 'i'}, {U'ó', U'ó', 'o'},
    {U'ú', U'ú', 'u'}, {U'ů', U'ů', 'u'}, {U'ý', U'ý', 'y'}, {U'ž', U'ž', 'z'}, {U'š', U'š', 's'},
    {U'č', U'č', 'c'}, {U'ř', U'ř', 'r'}, {U'ď', U'ď', 'd'}, {U'ť', U'ť', 't'}, {U'ň', U'ň', 'n'},
};
// clang-format on

// Every one of the letters takes two bytes in UTF-8.
inline constexpr std::size_t kDiacriticLetterBytes = 2;

// The letter whose UTF-8 form starts at text[pos], or nullptr when none of the 30 stands there.
const SDiacriticLetter* DiacriticLetterAt(std::string_view text, std::size_t pos);

// The letter with that code point, or nullptr when it is not one of the 30.
const SDiacriticLetter* FindDiacriticLetter(char32_t codePoint);

// The UTF-8 form of one of the letters.
std::string DiacriticLetterText(const SDiacriticLetter& letter);

// Replaces every one of the letters by its plain letter; other characters stay.
void RemoveDiacritics(std::string& text);
std::string RemoveDiacriticsCopy(std::string_view text);
