#pragma once

#include "binding/OVLuaOVNamespace.h"
#include "binding/OVLuaOVWrapName.h"
#include "tests/binding/TestModel.h"

// Script classes and a namespace over the test model, bound through the same tables and glue as
// the program's own classes, so that scripts in tests/scripts exercise the binding:
//   ov.test.TestThing{name=, nValue=}   a creatable named class with Value, Flag, Label, KindCode and
//                                       Partner (read-write, one of each kind of setter), Twice
//                                       (read-only), getValue, add(n) and isSame{pOther=}
//   ov.test.TestChild{...}              derived from TestThing; its own getValue gives ten times
//                                       the value, and childOnly
//   TestResult                          a result class that scripts cannot create
//   ov.test.*                           open/close the test metabase, push fixture objects, look at
//                                       use counts and the model, call the argument readers

class COVLuaTestThing : public COVLuaOVWrapName {
public:
    static constexpr const char* kClassName = "TestThing";

    explicit COVLuaTestThing(lua_State* L);
    // Pushes a thing, or a named object of the metabase model, of which only the inherited members apply.
    COVLuaTestThing(lua_State* L, CDBWrapName* pObject);
    ~COVLuaTestThing() override;

    const char* GetClassName() const override { return kClassName; }
    CTestThing* GetThing() const { return static_cast<CTestThing*>(m_pObject); }

    int GetValue(lua_State* L);
    int GetTwice(lua_State* L);
    int GetFlag(lua_State* L);
    int GetLabel(lua_State* L);
    int GetKindCode(lua_State* L);
    int GetPartner(lua_State* L);
    int Add(lua_State* L);
    int IsSame(lua_State* L);
};

class COVLuaTestChild : public COVLuaTestThing {
public:
    static constexpr const char* kClassName = "TestChild";

    explicit COVLuaTestChild(lua_State* L) : COVLuaTestThing(L) {}

    const char* GetClassName() const override { return kClassName; }

    int GetValueTimesTen(lua_State* L);
    int ChildOnly(lua_State* L);
};

class COVLuaTestResult : public COVLuaOVWrap {
public:
    static constexpr const char* kClassName = "TestResult";

    COVLuaTestResult(lua_State* L, CTestThing* pThing) : COVLuaOVWrap(L) { Attach(pThing); }

    const char* GetClassName() const override { return kClassName; }
    bool IsResult() const override { return true; }
};

class COVLuaTestNamespace : public COVLuaOVNamespace {
public:
    static COVLuaTestNamespace& Get();

    int Open(lua_State* L);
    int Close(lua_State* L);
    int Reconnect(lua_State* L);
    int SetAutoSave(lua_State* L);
    int Thing(lua_State* L);
    int Result(lua_State* L);
    int UseCount(lua_State* L);
    int LiveCount(lua_State* L);
    int WrapsDeleted(lua_State* L);
    int Destroy(lua_State* L);
    int ReloadResults(lua_State* L);
    int Inserted(lua_State* L);
    int Updates(lua_State* L);
    int ForceCollect(lua_State* L);
    int Read(lua_State* L);
    int Things(lua_State* L);
    int FirstUser(lua_State* L);

private:
    COVLuaTestNamespace();

    bool m_bOpen = false;
};

// The registration hook of the test program: ov.test (also as ov.tst) and the three test classes.
void RegisterTestBindings(lua_State* L);
