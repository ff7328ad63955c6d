#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Cutting, testing and comparing texts (UTF-8). Positions and lengths count bytes; the
// case-insensitive functions fold ASCII letters and the Czech letters with diacritics.

// Case-insensitive order of texts: ASCII letters and the Czech letters fold to lower case, and a
// letter with a diacritic sorts beside its plain letter. Texts are equal only when their folded
// forms are; otherwise the plain letters decide first and the diacritics break the tie.
// Returns -1, 0 or 1.
int CompareNoCase(std::string_view a, std::string_view b);

// True when every character is a digit 0 to 9 (so also for an empty text).
bool IsDigitsOnly(std::string_view text);

// Whether the text begins (ends) with the given head (tail), without regard to case.
bool TextStartsWithNoCase(std::string_view text, std::string_view head);
bool TextEndsWithNoCase(std::string_view text, std::string_view tail);

// The text with its ASCII letters in lower (upper) case; every other byte stays, so UTF-8 characters are kept.
// For names of SQL and of connection attributes, which are ASCII.
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

// Replaces every occurrence of what by with, scanning on after each replacement (so with may contain what).
void ReplaceAll(std::string& text, std::string_view what, std::string_view with);

// The part of the text from start, of at most count bytes, or to the end when count is -1;
// empty when start lies beyond the text.
std::string SafeMid(std::string_view text, int start, int count = -1);

// The text up to and including the first occurrence of ch; empty when ch does not occur.
std::string LeftThroughFirst(std::string_view text, char ch);
// The text up to and including the last occurrence of ch; the whole text when ch does not occur.
std::string LeftThroughLast(std::string_view text, char ch);
// The text up to the last occurrence of ch, without it; empty when ch does not occur.
std::string LeftBeforeLast(std::string_view text, char ch);

// Removes the run of ch at the end of the text.
void TrimTrailingChar(std::string& text, char ch);
// The text without the runs of any of the chars at its start and its end.
std::string_view TrimChars(std::string_view text, std::string_view chars);

inline constexpr std::string_view kLineSeparator = "\r\n";

// The elements first..last, each followed by the separator (the last one too).
// Throws std::out_of_range when an index lies outside the array.
std::string JoinStrings(const std::vector<std::string>& strings, int first, int last,
                        std::string_view separator = kLineSeparator);

// The index-th field (from 0) of a text whose fields are separated by the delimiter; empty for a
// field beyond the last. At most maxLength bytes are returned, never a part of a character.
// Reading the fields of one text in order continues where the previous call stopped (per thread).
std::string GetDelimitedField(std::string_view text, char delimiter, int index,
                              std::size_t maxLength = std::string::npos);
