#pragma once

#include <string>
#include <string_view>

// Escaping texts for the HTML and XML that the system writes and reads back.

// Replaces &, <, >, the double quote, the apostrophe and the not, division and multiplication
// signs by their entities; ampersands already in the text are escaped too.
void EncodeHTML(std::string& text);
std::string EncodeHTMLCopy(std::string_view text);

// The reverse of EncodeHTML. The ampersand entity is resolved last, so an escaped entity text
// ("&amp;lt;") becomes the entity text ("&lt;"), not the character.
void DecodeHTML(std::string& text);

// Replaces the decimal character references ("&#193;") of the Czech letters with diacritics by
// the letters themselves; references of other characters stay.
void DecodeCharReferences(std::string& text);
