#pragma once

// Rows that many script classes share, named after their property: a plain property with its get (or is) and set
// methods, and the four methods of a code property. The names and the documentation are joined from the
// property's name at compile time and live as long as the program, so the rows can point to them. A class's table
// joins its own rows with these:
//
//   const auto kMethods = JoinRows<COVLuaBind::SMethodRefType>(
//       COVLuaBind::SMethodRefType{"getTaskCF", ...},
//       CodeMethodRows<W, kCompareType, kCompareNoun, &CodeRowOf<&R::m_pCompareType>, &M::SetCompareType,
//                      &FindDBCompareType>());

#include "binding/OVLuaMembers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

template <const char*... Parts> struct JoinedText {
    static constexpr std::size_t kLength = (std::char_traits<char>::length(Parts) + ... + 0);
    static constexpr std::array<char, kLength + 1> kText = [] {
        std::array<char, kLength + 1> text{};
        std::size_t at = 0;
        ((std::copy_n(Parts, std::char_traits<char>::length(Parts), text.begin() + at),
          at += std::char_traits<char>::length(Parts)),
         ...);
        return text;
    }();
};

// The parts joined into one text.
template <const char*... Parts> inline constexpr const char* kJoinedText = JoinedText<Parts...>::kText.data();

// The rows of a class's table in order: each part is one row or a range of rows.
template <class Row, class... Parts> std::vector<Row> JoinRows(const Parts&... parts) {
    std::vector<Row> rows;
    auto append = [&rows](const auto& part) {
        if constexpr (std::is_convertible_v<decltype(part), const Row&>)
            rows.push_back(part);
        else
            rows.insert(rows.end(), std::begin(part), std::end(part));
    };
    (append(parts), ...);
    return rows;
}

namespace MemberRowTexts {
inline constexpr char kGet[] = "get";
inline constexpr char kIs[] = "is";
inline constexpr char kSet[] = "set";
inline constexpr char kCode[] = "Code";
inline constexpr char kName[] = "Name";
inline constexpr char kKey[] = "Key";
inline constexpr char kReturnsValue[] = "Returns the value of <a href=\"#";
inline constexpr char kSetsValue[] = "Sets the value of <a href=\"#";
inline constexpr char kAnchorEnd[] = "\">";
inline constexpr char kPropertyEnd[] = "</a> property";
inline constexpr char kReturnsCode[] = "Returns the code of the <a href=\"codes.html#";
inline constexpr char kReturnsName[] = "Returns the name of the <a href=\"codes.html#";
inline constexpr char kReturnsKey[] = "Returns the unique key of the <a href=\"codes.html#";
inline constexpr char kSetsCode[] = "Sets the <a href=\"codes.html#";
inline constexpr char kLinkEnd[] = "</a>";
} // namespace MemberRowTexts

// A property Name of class W, read by Get and written by Set (nullptr for a read-only property).
template <class W, const char* Name, auto Get, auto Set = nullptr> struct CPropertyRows {
    static COVLuaBind::SPropertyRefType Property(const char* type, const char* description) {
        return {Name, LuaMember(Get), Setter(), W::kClassName, type, description};
    }

    // get<Name> (is<Name> for a boolean) and, unless the property is read-only, set<Name>; each shares its
    // function with the property.
    static std::vector<COVLuaBind::SMethodRefType> Methods(const char* type) {
        using namespace MemberRowTexts;
        const char* getter = std::string_view(type) == "boolean" ? kJoinedText<kIs, Name> : kJoinedText<kGet, Name>;
        std::vector<COVLuaBind::SMethodRefType> rows = {
            {getter, LuaMember(Get), W::kClassName, nullptr, nullptr, type, nullptr,
             kJoinedText<kReturnsValue, Name, kAnchorEnd, Name, kPropertyEnd>}};
        if constexpr (!std::is_null_pointer_v<decltype(Set)>)
            rows.push_back({kJoinedText<kSet, Name>, LuaMember(Set), W::kClassName, type, nullptr, nullptr, nullptr,
                            kJoinedText<kSetsValue, Name, kAnchorEnd, Name, kPropertyEnd>});
        return rows;
    }

private:
    static COVLuaBind::LuaFunction Setter() {
        if constexpr (std::is_null_pointer_v<decltype(Set)>)
            return nullptr;
        else
            return LuaMember(Set);
    }
};

// The methods of a code property Name of class W: get<Name>Code, get<Name>Name and get<Name>Key of the row that Row
// reads, and set<Name>Code, the code setter that looks the code up with Find and hands the row to the model's
// Setter. Their documentation links the section Name of the codes page under the words Noun.
template <class W, const char* Name, const char* Noun, const CDBObjectList* (*Row)(const CDBWrap&), auto Setter,
          auto Find>
std::array<COVLuaBind::SMethodRefType, 4> CodeMethodRows() {
    using namespace MemberRowTexts;
    using Wrap = COVLuaOVWrap;
    return {{
        {kJoinedText<kGet, Name, kCode>, LuaMember(&Wrap::GetCode<Row, Wrap::CodeID>), W::kClassName, nullptr, nullptr,
         "integer", nullptr, kJoinedText<kReturnsCode, Name, kAnchorEnd, Noun, kLinkEnd>},
        {kJoinedText<kGet, Name, kName>, LuaMember(&Wrap::GetCode<Row, Wrap::CodeName>), W::kClassName, nullptr,
         nullptr, "string", nullptr, kJoinedText<kReturnsName, Name, kAnchorEnd, Noun, kLinkEnd>},
        {kJoinedText<kGet, Name, kKey>, LuaMember(&Wrap::GetCode<Row, Wrap::CodeKey>), W::kClassName, nullptr, nullptr,
         "string", nullptr, kJoinedText<kReturnsKey, Name, kAnchorEnd, Noun, kLinkEnd>},
        {kJoinedText<kSet, Name, kCode>, LuaMember(&Wrap::SetCode<Setter, Find, Name>), W::kClassName, "integer",
         nullptr, nullptr, nullptr, kJoinedText<kSetsCode, Name, kAnchorEnd, Noun, kLinkEnd>},
    }};
}
