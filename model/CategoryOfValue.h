#pragma once

// Which category of an attribute takes a row of a given value while its cards are built: the X-category when it
// holds the value, else the first category in order that holds it, else none. A column repeats few values over
// many rows, so the categories are asked once per distinct value and the answer is then found by the value's
// content; the values of a pass are those of one column, so of one kind.

#include "model/CategoryRangeIndex.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class COVAttribute;
class COVCategory;
class COVValue;

class CCategoryOfValue {
public:
    explicit CCategoryOfValue(const COVAttribute& attribute);

    // Null when no category holds the value.
    COVCategory* Find(const COVValue& value);

private:
    struct STextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    COVCategory* Ask(const COVValue& value);

    // The X-category first, then the categories in order.
    std::vector<COVCategory*> m_categories;
    // Made when first asked: an attribute whose categories all list whole numbers answers those without it.
    std::optional<CategoryRangeIndex> m_index;
    // When every category is an enumeration of whole numbers, the first category in order that lists each: the
    // categories compare whole numbers exactly, so this is their answer for every whole number, none when it is
    // not listed.
    std::unordered_map<std::int32_t, COVCategory*> m_listed;
    bool m_bListsWholeNumbersOnly = false;
    // The answers by the exact content, so that values the categories compare as equal but that differ in their
    // bits are asked on their own; those of no category or of an interval bounded, since a column of measurements
    // may hold a new value in every row.
    std::unordered_map<std::uint64_t, COVCategory*> m_numbers;
    std::unordered_map<std::string, COVCategory*, STextHash, std::equal_to<>> m_texts;
    // Answers for NULL and the two infinities.
    COVCategory* m_special[3] = {};
    bool m_bSpecialKnown[3] = {};
    int m_nSubType = 0;
};
