/*
 * Binds an in-memory model to Lua, so that scripts can exercise wrappers, properties, methods and
 * the readers of named arguments. The tables pair script names with member functions, and
 * RegisterTestBindings hands them to the binding. Wrappers point at objects that CTestModel owns,
 * which is why closing lets go of the wrappers before it empties the model. The single namespace
 * object keeps an open flag: open sets it and rebuilds the fixture, reconnect acts only while it
 * is set, and close clears it. Further namespace functions look past the wrappers at the model and
 * at counters, so that a script can check what a wrapper did.
 */
#include "tests/binding/TestBindings.h"

#include "base/ExtObArray.h"
#include "binding/LuaCallLogScope.h"
#include "binding/NamedArgumentMarks.h"
#include "binding/OVLuaClass.h"
#include "binding/OVLuaMembers.h"
#include "binding/OVLuaOVValue.h"
#include "binding/OVLuaTable.h"
#include "binding/SortOVLuaOVWrapArray.h"
#include "model/OVMetabase.h"
#include "model/OVValue.h"
#include "persist/DBMetabase.h"

#include <lauxlib.h>
#include <lua.h>

#include <algorithm>

namespace {

// Counts destructor runs of TestThing wrappers, TestChild included because it derives from them;
// TestResult wrappers are not counted. Nothing sets it back, not even close, so a script has to
// compare two readings.
int g_nDeletedWraps = 0;

// Passes the length along, so a text with embedded zero bytes reaches Lua whole.
void PushText(lua_State* L, const std::string& text) {
    lua_pushlstring(L, text.data(), text.size());
}

// These names are template arguments of the setter glue below. A string literal cannot be one, so
// each needs an array with static storage.
constexpr char kValue[] = "Value";
constexpr char kFlag[] = "Flag";
constexpr char kLabel[] = "Label";
constexpr char kKind[] = "Kind";
constexpr char kPartner[] = "m_pPartner";

// Every kind of setter, each made from the model's setter by the one glue of its kind.
const COVLuaBind::SPropertyRefType kThingProperties[] = {
    {"Value", LuaMember(&COVLuaTestThing::GetValue),
     LuaMember(&COVLuaOVWrap::SetInteger<&CTestThing::SetValue, kValue>), "TestThing", "integer", "A number"},
    {"Twice", LuaMember(&COVLuaTestThing::GetTwice), nullptr, "TestThing", "integer", "Twice the number"},
    {"Flag", LuaMember(&COVLuaTestThing::GetFlag), LuaMember(&COVLuaOVWrap::SetBool<&CTestThing::SetFlag, kFlag>),
     "TestThing", "boolean", "A flag"},
    {"Label", LuaMember(&COVLuaTestThing::GetLabel), LuaMember(&COVLuaOVWrap::SetText<&CTestThing::SetLabel, kLabel>),
     "TestThing", "string", "A text"},
    {"KindCode", LuaMember(&COVLuaTestThing::GetKindCode),
     LuaMember(&COVLuaOVWrap::SetCode<&CTestThing::SetKind, &FindTestKind, kKind>), "TestThing", "integer", "A code"},
    {"Partner", LuaMember(&COVLuaTestThing::GetPartner),
     LuaMember(&COVLuaOVWrap::SetObject<&CTestThing::SetPartner, COVLuaTestThing, kPartner>), "TestThing", "TestThing",
     "Another thing"},
};

// getValue uses the same member function as the property Value, so that function has to serve both
// ways of being called.
const COVLuaBind::SMethodRefType kThingMethods[] = {
    {"getValue", LuaMember(&COVLuaTestThing::GetValue), "TestThing", nullptr, nullptr, "integer", nullptr, "Value"},
    {"add", LuaMember(&COVLuaTestThing::Add), "TestThing", "integer", nullptr, "integer", nullptr, "Value plus n"},
    {"isSame", LuaMember(&COVLuaTestThing::IsSame), "TestThing", nullptr, nullptr, "boolean", nullptr, "pOther"},
};

// getValue is defined again here under the name that TestThing uses: for a value of 7 the parent's
// function gives 7 and this one 70.
const COVLuaBind::SMethodRefType kChildMethods[] = {
    {"getValue", LuaMember(&COVLuaTestChild::GetValueTimesTen), "TestChild", nullptr, nullptr, "integer", nullptr,
     "Ten times the value"},
    {"childOnly", LuaMember(&COVLuaTestChild::ChildOnly), "TestChild", nullptr, nullptr, "string", nullptr, "Child"},
};

const COVLuaBind::SMethodRefType kNamespaceMethods[] = {
    {"open", LuaMember(&COVLuaTestNamespace::Open), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"close", LuaMember(&COVLuaTestNamespace::Close), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"reconnect", LuaMember(&COVLuaTestNamespace::Reconnect), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"setAutoSave", LuaMember(&COVLuaTestNamespace::SetAutoSave), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"thing", LuaMember(&COVLuaTestNamespace::Thing), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"result", LuaMember(&COVLuaTestNamespace::Result), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"useCount", LuaMember(&COVLuaTestNamespace::UseCount), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"liveCount", LuaMember(&COVLuaTestNamespace::LiveCount), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"wrapsDeleted", LuaMember(&COVLuaTestNamespace::WrapsDeleted), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"destroy", LuaMember(&COVLuaTestNamespace::Destroy), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"reloadResults", LuaMember(&COVLuaTestNamespace::ReloadResults), "ov.test", nullptr, nullptr, nullptr, nullptr,
     ""},
    {"inserted", LuaMember(&COVLuaTestNamespace::Inserted), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"updates", LuaMember(&COVLuaTestNamespace::Updates), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"forceCollect", LuaMember(&COVLuaTestNamespace::ForceCollect), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"read", LuaMember(&COVLuaTestNamespace::Read), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"things", LuaMember(&COVLuaTestNamespace::Things), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
    {"firstUser", LuaMember(&COVLuaTestNamespace::FirstUser), "ov.test", nullptr, nullptr, nullptr, nullptr, ""},
};

// The second entry of each row names the parent class. TestThing stands before TestChild, which
// names it as parent, and registration follows this order. TestResult gets OVLuaNewRefused in the
// place where the others have their creating function.
SOVWrapClass g_testClasses[] = {
    {COVLuaTestThing::kClassName, COVLuaOVWrapName::kClassName, "ov.test", "A thing of the test model",
     &OVLuaClass<COVLuaTestThing>::New, kThingProperties, kThingMethods},
    {COVLuaTestChild::kClassName,
     COVLuaTestThing::kClassName,
     "ov.test",
     "A derived thing",
     &OVLuaClass<COVLuaTestChild>::New,
     {},
     kChildMethods},
    {COVLuaTestResult::kClassName,
     COVLuaOVWrap::kClassName,
     "ov.test",
     "A result of the test model",
     &OVLuaNewRefused,
     {},
     {},
     COVLuaOVWrap::StoringMethods()},
};

// The first argument as an object of the test model, whichever test class holds it.
CTestThing* ThingArgument(lua_State* L) {
    // Asking for the base wrapper class admits things and results alike. The cast below does not
    // check the object, so the argument has to wrap one from the test model. Callers have to
    // handle null.
    COVLuaOVWrap* pWrap = TestObjectOfClass(L, 1, COVLuaOVWrap::kClassName);
    return pWrap ? static_cast<CTestThing*>(pWrap->GetObject()) : nullptr;
}

} // namespace

COVLuaTestThing::COVLuaTestThing(lua_State* L) : COVLuaOVWrapName(L) {
    // The test classes have no documented source: their functions name their arguments here.
    static constexpr SNamedArgumentMark kMarks[] = {{kClassName, "new", "name", false},
                                                    {kClassName, "new", "nValue", true}};
    // Has to exist before the first reader runs and stays in force until the constructor ends.
    const CNamedArgumentScope arguments(kClassName, "new", kMarks);
    std::string name;
    int value = 0;
    if (!OVLuaTable::findKeyString(L, "name", name))
        RaiseError(L, "COVLuaTestThing::new - no name specified");
    // The answer is ignored because nValue is optional: without it the value stays 0.
    OVLuaTable::findKeyLong(L, "nValue", value);
    // A name already taken gets a counter: with "alpha" in the model, a second "alpha" becomes
    // "alpha (01)", and the script is warned of the change.
    const std::string unique = CTestModel::Get().UniqueName(name);
    if (unique != name)
        WarnNameChanged(L, kClassName, unique);
    // The model owns the new object and the wrapper only attaches to it. It starts with ID 0,
    // which Insert later replaces.
    CTestThing* pThing = CTestModel::Get().Add(unique);
    pThing->m_nValue = value;
    Attach(pThing);
}

COVLuaTestThing::COVLuaTestThing(lua_State* L, CDBWrapName* pObject) : COVLuaOVWrapName(L) {
    Attach(pObject);
}

COVLuaTestThing::~COVLuaTestThing() {
    ++g_nDeletedWraps;
}

int COVLuaTestThing::GetValue(lua_State* L) {
    // Comes before GetThing here and in the other getters, because destroy or close can take the
    // model object away while a script still holds the wrapper.
    CheckValid(L);
    lua_pushinteger(L, GetThing()->m_nValue);
    return 1;
}

int COVLuaTestThing::GetFlag(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, GetThing()->m_bFlag);
    return 1;
}

int COVLuaTestThing::GetLabel(lua_State* L) {
    CheckValid(L);
    PushText(L, GetThing()->m_strLabel);
    return 1;
}

int COVLuaTestThing::GetKindCode(lua_State* L) {
    CheckValid(L);
    // A thing without a kind reads as nil, so a script can tell it from every real code.
    if (const STestKind* pKind = GetThing()->m_pKind)
        lua_pushinteger(L, pKind->nCode);
    else
        lua_pushnil(L);
    return 1;
}

int COVLuaTestThing::GetPartner(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaTestThing>::Push(L, GetThing()->m_pPartner);
    return 1;
}

int COVLuaTestThing::GetTwice(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, 2 * GetThing()->m_nValue);
    return 1;
}

int COVLuaTestThing::Add(lua_State* L) {
    // Unlike the plain getters, a method call is announced under its script name for as long as
    // this scope object lives.
    CWrapMethodCall call(L, *this, "add", kLevelCallLookup);
    // The number is taken from the top of the stack, so anything in front of it does not matter:
    // value 7 and add(5) give 12. On an empty stack the maximum picks index 1, for which
    // luaL_checkinteger reports a missing argument; index 0 would not be a valid position.
    lua_pushinteger(L, GetThing()->m_nValue + luaL_checkinteger(L, std::max(lua_gettop(L), 1)));
    return 1;
}

int COVLuaTestThing::IsSame(lua_State* L) {
    CWrapMethodCall call(L, *this, "isSame", kLevelCallChange);
    CheckParamsTable(L, -1, "COVLuaTestThing::IsSame");
    static constexpr SNamedArgumentMark kMarks[] = {{kClassName, "isSame", "pOther", false}};
    const CNamedArgumentScope arguments(kClassName, "isSame", kMarks);
    COVLuaTestThing* pOther = nullptr;
    // Compares the model objects, not the wrappers, so two wrappers of one thing count as the
    // same. When the reader answers false, the && stops before pOther is dereferenced and the
    // script gets false.
    lua_pushboolean(L, OVLuaTable::findKeyPtr(L, "pOther", pOther) && pOther->GetThing() == GetThing());
    return 1;
}

int COVLuaTestChild::GetValueTimesTen(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, 10 * GetThing()->m_nValue);
    return 1;
}

int COVLuaTestChild::ChildOnly(lua_State* L) {
    CheckValid(L);
    lua_pushstring(L, "child");
    return 1;
}

// Created on first use and shared by every registration, so the open flag is common to all names
// the namespace has.
COVLuaTestNamespace& COVLuaTestNamespace::Get() {
    static COVLuaTestNamespace instance;
    return instance;
}

COVLuaTestNamespace::COVLuaTestNamespace() : COVLuaOVNamespace("ov.test", "Test model", {}, kNamespaceMethods) {}

// A metabase is open while the metabase object holds a connection: the test model opens an empty database
// in memory for it.
int COVLuaTestNamespace::Open(lua_State* L) {
    CTestModel::Get().Open();
    // Has to be set before Reconnect, which returns at once while the flag is false.
    m_bOpen = true;
    return Reconnect(L);
}

// A script error closes the connections; the binding scripts go on with the test model after one.
int COVLuaTestNamespace::Reconnect(lua_State* L) {
    CDBMetabase& metabase = GetMainMetabase();
    // Makes the call harmless to repeat: nothing happens while the test model is closed or a
    // connection already exists.
    if (!m_bOpen || metabase.IsOpen())
        return 0;
    metabase.SetUseConnectionString(true);
    metabase.SetConnectionString("Driver=SQLite3;Database=:memory:");
    if (!metabase.DBInit())
        RaiseError(L, "the test metabase does not open");
    return 0;
}

// As closing the metabase does: every wrapper let go, the model emptied.
int COVLuaTestNamespace::Close(lua_State*) {
    // Goes first, so that no wrapper still points at a thing when Clear destroys the things below.
    COVLuaOVWrap::InvalidateAll();
    g_OVMetabase.Clear();
    g_OVMetabase.CloseDatabases();
    m_bOpen = false;
    CTestModel::Get().Clear();
    return 0;
}

int COVLuaTestNamespace::SetAutoSave(lua_State* L) {
    // Without an argument lua_toboolean yields 0, so the call then passes false.
    lua_pushboolean(L, COVLuaOVWrap::SetAutoSave(lua_toboolean(L, 1)));
    return 1;
}

int COVLuaTestNamespace::Thing(lua_State* L) {
    // The argument is a model ID, so thing(1) gives "alpha" from the fixture. For an unknown ID
    // Find returns null, and that is what Push receives.
    OVLuaClass<COVLuaTestThing>::Push(L, CTestModel::Get().Find(static_cast<int>(luaL_checkinteger(L, 1))));
    return 1;
}

int COVLuaTestNamespace::Result(lua_State* L) {
    // Find does not look at the object type, so the ID of an ordinary thing is wrapped as a result
    // too; the fixture's own results are 10 to 12.
    OVLuaClass<COVLuaTestResult>::Push(L, CTestModel::Get().Find(static_cast<int>(luaL_checkinteger(L, 1))));
    return 1;
}

int COVLuaTestNamespace::UseCount(lua_State* L) {
    if (const COVLuaOVWrap* pWrap = ObjectWrap(L, 1))
        lua_pushinteger(L, pWrap->GetUseCount());
    else
        lua_pushnil(L);
    return 1;
}

int COVLuaTestNamespace::LiveCount(lua_State* L) {
    lua_pushinteger(L, COVLuaOVWrap::GetLiveWraps().GetSize());
    return 1;
}

int COVLuaTestNamespace::WrapsDeleted(lua_State* L) {
    lua_pushinteger(L, g_nDeletedWraps);
    return 1;
}

// Destroys the model object as the model itself would, behind the wrapper's back.
int COVLuaTestNamespace::Destroy(lua_State* L) {
    // Release takes the object out of the model and reset destroys it at once. An object the model
    // does not hold comes back as null, and nothing is destroyed.
    if (CTestThing* pThing = ThingArgument(L))
        CTestModel::Get().Release(pThing).reset();
    return 0;
}

int COVLuaTestNamespace::ReloadResults(lua_State*) {
    // Result wrappers are let go before the results themselves are unloaded, the same order as in
    // Close.
    COVLuaOVWrap::InvalidateResults();
    g_OVMetabase.UnloadResults();
    return 0;
}

int COVLuaTestNamespace::Inserted(lua_State* L) {
    const CTestThing* pThing = ThingArgument(L);
    lua_pushboolean(L, pThing && pThing->m_bInserted);
    return 1;
}

int COVLuaTestNamespace::Updates(lua_State* L) {
    const CTestThing* pThing = ThingArgument(L);
    // -1 stands for no object, which keeps it apart from 0, an object that was never updated.
    lua_pushinteger(L, pThing ? pThing->m_nUpdates : -1);
    return 1;
}

// Runs the collection hook on the object as the collector would; a script cannot reach it.
int COVLuaTestNamespace::ForceCollect(lua_State* L) {
    // The hook gets the object as its only argument, and an error in it passes through lua_call to
    // the script.
    lua_pushcfunction(L, &OVLuaGC);
    lua_pushvalue(L, 1);
    lua_call(L, 1, 0);
    return 0;
}

// read(kind, key, optional, parameters[, callerReports]): one argument reader on the parameters, which are on the
// top of the stack, in a function that marks the key optional or obligatory (nil: does not name it); answers whether
// it read and what the output holds afterwards.
int COVLuaTestNamespace::Read(lua_State* L) {
    const std::string kind = luaL_checkstring(L, 1);
    const std::string key = luaL_checkstring(L, 2);
    // The mark keeps a pointer into key, and the scope below is given a span over the mark. Both
    // locals are declared before the scope and so outlive it.
    const SNamedArgumentMark mark{"ov.test", "read", key.c_str(), lua_toboolean(L, 3) != 0};
    // nil and false differ here: nil gives an empty span, so the key is not named at all, while
    // false names it as obligatory.
    const CNamedArgumentScope arguments("ov.test", "read",
                                        lua_isnil(L, 3) ? std::span<const SNamedArgumentMark>()
                                                        : std::span<const SNamedArgumentMark>(&mark, 1));
    // Has to be read before lua_settop cuts the fifth argument off.
    const OVLuaTable::EMissing missing = lua_toboolean(L, 5) ? OVLuaTable::CallerReports : OVLuaTable::ReaderReports;
    // Leaves the parameters in slot 4 on top, where the readers look, and fixes the height that
    // the balance check below counts from.
    lua_settop(L, 4);
    bool read = false;
    if (kind == "Long") {
        // A recognisable start value, here and in the other branches, shows the script whether a
        // failed read left the output alone.
        int value = -1;
        read = OVLuaTable::findKeyLong(L, key.c_str(), value, missing);
        lua_pushinteger(L, value);
    } else if (kind == "Double") {
        double value = -1.5;
        read = OVLuaTable::findKeyDouble(L, key.c_str(), value, missing);
        lua_pushnumber(L, value);
    } else if (kind == "String") {
        std::string value = "default";
        read = OVLuaTable::findKeyString(L, key.c_str(), value, missing);
        PushText(L, value);
    } else if (kind == "Bool") {
        bool value = false;
        read = OVLuaTable::findKeyBool(L, key.c_str(), value, missing);
        lua_pushboolean(L, value);
    } else if (kind == "Array") {
        CExtObArray objects;
        // The array only borrows the objects; they must survive when it goes out of scope.
        objects.SetOwning(false);
        read = OVLuaTable::findKeyArray(L, key.c_str(), objects, missing);
        lua_pushinteger(L, objects.GetSize());
    } else if (kind == "Ptr") {
        COVLuaTestThing* pWrap = nullptr;
        // This reader is not given the missing mode, so callerReports makes no difference for
        // "Ptr".
        read = OVLuaTable::findKeyPtr(L, key.c_str(), pWrap);
        PushText(L, pWrap ? pWrap->ToString() : "none");
    } else {
        static const char* const names[] = {"", "Integer", "Float", "String", "Boolean", "DateTime"};
        // The kind carries the subtype after a colon: a kind ending in ":3" gives "String".
        // Without a colon, find returns npos, adding 1 wraps to 0, and the whole text is read as
        // the number. The clamp keeps the index inside names, so 9 becomes 5, "DateTime".
        const int subType = std::clamp(std::stoi(kind.substr(kind.find(':') + 1)), 0, 5);
        std::unique_ptr<COVValue> value;
        read = OVLuaTable::findKeyOVValue(L, key.c_str(), subType, names[subType], value, missing);
        COVLuaOVValue::push(L, value.get());
    }
    // Four arguments plus the one pushed output make five; any other height means that the reader
    // left something behind or took too much.
    if (lua_gettop(L) != 5)
        RaiseError(L, "the reader left the stack unbalanced");
    lua_pushboolean(L, read);
    // Moves the answer below the output, so the script receives first whether it was read, then
    // the value.
    lua_insert(L, -2);
    return 2;
}

// things(): every thing of the test model that is no result, as an array.
int COVLuaTestNamespace::Things(lua_State* L) {
    // Gives the vector the GetSize and index operator of the program's own arrays for
    // PushObjectArray. The list of pointers is taken once, before any wrapper is pushed.
    struct {
        std::vector<CTestThing*> things = CTestModel::Get().Things();
        int GetSize() const { return static_cast<int>(things.size()); }
        CTestThing* operator[](int index) const { return things[static_cast<size_t>(index)]; }
    } items;
    return PushObjectArray<COVLuaTestThing>(*this, L, items);
}

// firstUser(): the first user of the open metabase's model, wrapped as a TestThing.
int COVLuaTestNamespace::FirstUser(lua_State* L) {
    CSortOVUserNameArray& users = g_OVMetabase.GetUsers();
    // An empty user list passes null instead of reading element 0.
    OVLuaClass<COVLuaTestThing>::Push(L, users.GetSize() > 0 ? users[0] : nullptr);
    return 1;
}

void RegisterTestBindings(lua_State* L) {
    // Every run starts with the test model closed, whatever an earlier run of the process left.
    COVLuaTestNamespace::Get().Close(L);
    COVLuaTestNamespace::Get().Register(L);
    // A second name for the same object: opening through ov.tst also opens ov.test.
    COVLuaTestNamespace::Get().Register(L, "ov.tst");
    for (SOVWrapClass& cls : g_testClasses)
        RegisterScriptClass(L, cls);
}
