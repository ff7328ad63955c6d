/*
 * Gives scripts read and write access to the name and note of a wrapped model object. The two
 * tables bind the same four member functions twice, as properties and as methods, so both
 * spellings run the same code. The getters check the wrapper and push one text. The setters open a
 * call scope, take the last argument, hand it to the model object and then mark the change.
 */
#include "binding/OVLuaOVWrapName.h"

#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaMembers.h"
#include "model/DBWrap.h"

#include <lua.h>

namespace {

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"Name", LuaMember(&COVLuaOVWrapName::GetName), LuaMember(&COVLuaOVWrapName::SetName), COVLuaOVWrapName::kClassName,
     "string", "Unique name of this object. Cannot be empty."},
    {"Note", LuaMember(&COVLuaOVWrapName::GetNote), LuaMember(&COVLuaOVWrapName::SetNote), COVLuaOVWrapName::kClassName,
     "string", "Text comment to this object (up to 255 characters)"},
};

const COVLuaBind::SMethodRefType kMethods[] = {
    {"getName", LuaMember(&COVLuaOVWrapName::GetName), COVLuaOVWrapName::kClassName, nullptr, nullptr, "string",
     nullptr, "Returns the value of <a href=\"#Name\">Name</a> property, name of this object"},
    {"setName", LuaMember(&COVLuaOVWrapName::SetName), COVLuaOVWrapName::kClassName, "string", "cannot be empty",
     nullptr, nullptr, "Sets the value of <a href=\"#Name\">Name</a> property, name of this object (must be unique)"},
    {"getNote", LuaMember(&COVLuaOVWrapName::GetNote), COVLuaOVWrapName::kClassName, nullptr, nullptr, "string",
     nullptr, "Returns the value of <a href=\"#Note\">Note</a> property"},
    {"setNote", LuaMember(&COVLuaOVWrapName::SetNote), COVLuaOVWrapName::kClassName, "string", nullptr, nullptr,
     nullptr, "Sets the value of <a href=\"#Note\">Note</a> property"},
};

// The length is passed explicitly, so a text with a zero byte inside is pushed whole.
void PushText(lua_State* L, const std::string& text) {
    lua_pushlstring(L, text.data(), text.size());
}

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaOVWrapName::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaOVWrapName::OwnMethods() {
    return kMethods;
}

CDBWrapName* COVLuaOVWrapName::GetNamedObject() const {
    return static_cast<CDBWrapName*>(m_pObject);
}

// Works without a model object too: the text then shows '?' as the name and -1 as the ID.
std::string COVLuaOVWrapName::ToString() const {
    const CDBWrapName* pObject = GetNamedObject();
    return "'" + (pObject ? pObject->GetName() : std::string("?")) + "' (" + GetClassName() +
           ", ID= " + std::to_string(pObject ? pObject->GetID() : -1) + ")";
}

int COVLuaOVWrapName::GetName(lua_State* L) {
    // Unlike ToString, the getter has no fallback for a missing object, so the check comes before
    // the dereference.
    CheckValid(L);
    PushText(L, GetNamedObject()->GetName());
    return 1;
}

int COVLuaOVWrapName::GetNote(lua_State* L) {
    CheckValid(L);
    PushText(L, GetNamedObject()->GetNote());
    return 1;
}

int COVLuaOVWrapName::SetName(lua_State* L) {
    CWrapMethodCall call(L, *this, "setName", kLevelCallLookup);
    if (m_bNameReadOnly)
        RaiseError(L, "COVLuaOVWrapName::SetName - name is a read-only property");
    // A property assignment leaves the value alone on the stack, while a method call puts it after
    // the object; taking the last argument serves both.
    const std::string name = CheckLastArgumentString(L);
    // An empty name only logs a warning: the script goes on, the old name stays and SetChanged is
    // not reached.
    if (name.empty()) {
        LogWarning(L, "COVLuaOVWrapName::SetName - no name specified");
        return 0;
    }
    GetNamedObject()->Rename(name);
    SetChanged();
    return 0;
}

int COVLuaOVWrapName::SetNote(lua_State* L) {
    CWrapMethodCall call(L, *this, "setNote", kLevelCallLookup);
    // An empty text is passed on here, unlike in SetName.
    GetNamedObject()->SetNote(CheckLastArgumentString(L));
    SetChanged();
    return 0;
}
