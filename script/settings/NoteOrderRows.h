#pragma once

// The rows that the settings families share for a setting's note and its order among its siblings: the properties
// Note and Order and their get and set methods. The note is written straight into the record; the order goes
// through the model's setter, which re-sorts the owner's list.

#include "binding/OVLuaMembers.h"

#include <vector>

namespace NoteOrderRows {

inline constexpr char kNote[] = "Note";
inline constexpr char kOrder[] = "Order";

template <class Record, class Model> struct SRowsOf {
    static constexpr auto kGetNote = &COVLuaOVWrap::GetValue<&Record::m_strNotice>;
    static constexpr auto kSetNote = &COVLuaOVWrap::SetText<&WriteField<&Record::m_strNotice>, kNote>;
    static constexpr auto kGetOrder = &COVLuaOVWrap::GetValue<&Record::m_nOrd>;
    static constexpr auto kSetOrder = &COVLuaOVWrap::SetInteger<&Model::SetSettingsOrder, kOrder>;

    static COVLuaBind::SPropertyRefType Note(const char* className, const char* description) {
        return {"Note", LuaMember(kGetNote), LuaMember(kSetNote), className, "string", description};
    }
    static COVLuaBind::SPropertyRefType Order(const char* className, const char* description) {
        return {"Order", LuaMember(kGetOrder), LuaMember(kSetOrder), className, "integer", description};
    }
    static std::vector<COVLuaBind::SMethodRefType> NoteMethods(const char* className) {
        return {{"getNote", LuaMember(kGetNote), className, nullptr, nullptr, "string", nullptr,
                 "Returns the value of <a href=\"#Note\">Note</a> property"},
                {"setNote", LuaMember(kSetNote), className, "string", nullptr, nullptr, nullptr,
                 "Sets the value of <a href=\"#Note\">Note</a> property"}};
    }
    static std::vector<COVLuaBind::SMethodRefType> OrderMethods(const char* className) {
        return {{"getOrder", LuaMember(kGetOrder), className, nullptr, nullptr, "integer", nullptr,
                 "Returns the value of <a href=\"#Order\">Order</a> property"},
                {"setOrder", LuaMember(kSetOrder), className, "integer", nullptr, nullptr, nullptr,
                 "Sets the value of <a href=\"#Order\">Order</a> property"}};
    }
};

} // namespace NoteOrderRows
