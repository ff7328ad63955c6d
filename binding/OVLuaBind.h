#pragma once

#include "base/Object.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

// The base of everything a script can reach: the namespace objects behind the `ov` tables and the
// wrappers of model objects. It names the object and turns failures into script errors (and doubts
// into warnings) with the object's text appended, so the script author sees which object complained.
class COVLuaBind : public CObject {
public:
    // A script function of a class or namespace: takes the script state, returns how many values it
    // pushed. Rows hold members of derived classes cast to this type (LuaMember); dispatch calls
    // them only on objects of the class that defined them or of a class derived from it.
    using LuaFunction = int (COVLuaBind::*)(lua_State*);

    // One script property. A null getter marks a property that exists for the documentation only;
    // a null setter a read-only one.
    struct SPropertyRefType {
        const char* name;
        LuaFunction getter;
        LuaFunction setter;
        const char* className; // the class (or namespace) that defined the row
        const char* type;      // documentation only
        const char* description;
    };

    // One script method; the texts besides name and class name are documentation.
    struct SMethodRefType {
        const char* name;
        LuaFunction function;
        const char* className;
        const char* paramType;
        const char* paramText;
        const char* returnType;
        const char* returnText;
        const char* description;
    };

    using PropertyArray = std::vector<SPropertyRefType>;
    using MethodArray = std::vector<SMethodRefType>;

    virtual const char* GetClassName() const { return "OVBind"; }
    // The text of the object in messages and in tostring.
    virtual std::string ToString() const;

    // Whether the script state owns the object, so that collecting its last userdata deletes it.
    bool IsOwned() const { return m_bOwned; }

    // Raises "<message> - <ToString()>" as a script error. Does not return.
    [[noreturn]] void RaiseError(lua_State* L, const std::string& message) const;
    // Warns with "<message> - <ToString()>"; returns when the script may go on.
    void LogWarning(lua_State* L, const std::string& message) const;
    // The whole script constructor of a class that scripts may not create.
    [[noreturn]] void RaiseNotCreatable(lua_State* L) const;
    [[noreturn]] static void RaiseNotCreatable(lua_State* L, const char* className);

    // Raises "<callName> - parameters must be passed as a table" unless the argument is a table.
    void CheckParamsTable(lua_State* L, int index, const char* callName) const;
    // False when the call got no argument at all; true for a table; raises for anything else, nil too.
    bool CheckOptionalParamsTable(lua_State* L, int index, const char* callName) const;
    // Room for that many more values on the script stack, or a raised error with the message
    // ("Lua stack check allocation error" without one).
    void CheckStack(lua_State* L, int slots, const char* message = nullptr) const;

    // Removes every row of that name (without regard to case); the others keep their order.
    static void RemoveMethod(MethodArray& methods, const char* name);
    static void AppendRows(PropertyArray& properties, std::span<const SPropertyRefType> rows);
    static void AppendRows(MethodArray& methods, std::span<const SMethodRefType> rows);

protected:
    explicit COVLuaBind(bool bOwned) : m_bOwned(bOwned) {}

private:
    bool m_bOwned;
};

// The last argument of the call (the value on the top of the stack) as a text (a string or a number)
// or as a number. A call without arguments, or a value of another type, raises the interpreter's
// usual argument error for argument 1: the slot above an empty stack holds whatever an earlier call
// left there.
// A text that holds a NUL byte raises (RefuseNulByte).
std::string CheckLastArgumentString(lua_State* L);
double CheckLastArgumentNumber(lua_State* L);
// The last argument as a number truncated to an integer; a number that no integer holds (NaN, 1e300) raises
// the interpreter's argument error as a missing one does.
int CheckLastArgumentInteger(lua_State* L);

// A text a script gives ends at a NUL byte wherever the system keeps it: in the store, in a file name, in the C
// strings of the drivers. Such a text raises, naming what it is (what), so that "dup\0one" is never kept as "dup"
// after a uniqueness check that saw the whole text.
void RefuseNulByte(lua_State* L, std::string_view text, const std::string& what);

// A script function of class T as a row entry.
template <class T> COVLuaBind::LuaFunction LuaMember(int (T::*function)(lua_State*)) {
    return static_cast<COVLuaBind::LuaFunction>(function);
}
