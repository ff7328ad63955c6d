#pragma once

// The tags of the texts of analytic questions and question patterns: "<#", the name of a tag role and "#>".
// Filling a text replaces each tag's name by the texts of the mappings of its role; the delimiters stay.

#include <cstddef>
#include <string>

// The next tag at or after the position: true, the position just past its "<#" and its name up to the "#>".
// False when no complete tag follows, also for a "<#" that no "#>" closes.
bool FindNextTag(const std::string& strText, std::size_t& nPos, std::string& strName);
// The text with the name that starts at the position (just past a "<#") replaced.
void ReplaceTag(std::string& strText, std::size_t nPos, const std::string& strName, const std::string& strReplacement);
