// What a script pays to reach a bound object: a property read and a method call through the
// binding, next to a plain table field read, each timed per access.
#include "base/AppLog.h"
#include "binding/OVLuaOVNamespace.h"
#include "binding/OVLuaOVWrap.h"
#include "host/RegisterClasses.h"
#include "tests/binding/TestBindings.h"

#include <benchmark/benchmark.h>

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <cstdio>
#include <stdexcept>

namespace {

// The loop runs inside Lua, so the cost of entering it from C++ once per iteration is spread over
// this many accesses.
constexpr int kAccessesPerCall = 1000;

// Both objects are locals of the chunk, which the functions capture as upvalues, so no access also
// pays for a global lookup.
constexpr const char* kLoops = R"(
local thing = ov.test.thing(1)
local plain = {Value = 1}
function readProperty(n) local x for i = 1, n do x = thing.Value end return x end
function callMethod(n) local x for i = 1, n do x = thing:getValue() end return x end
function readPlain(n) local x for i = 1, n do x = plain.Value end return x end
)";

// An interpreter state with the whole binding and the test classes registered and one object.
class BoundState {
public:
    BoundState() {
        SetAppLogName("/dev/null");
        SetExtraRegistration(&RegisterTestBindings);
        L = luaL_newstate();
        luaL_openlibs(L);
        // Run through lua_pcall, so a Lua error during registration comes back as a status with
        // its message on the stack instead of reaching the panic handler.
        lua_pushcfunction(L, [](lua_State* state) {
            RegisterClasses(state, {}, {});
            return COVLuaTestNamespace::Get().Open(state);
        });
        if (lua_pcall(L, 0, 0, 0) != LUA_OK || luaL_dostring(L, kLoops) != LUA_OK)
            throw std::runtime_error(lua_tostring(L, -1));
    }
    // Close still needs the interpreter, so lua_close comes after it.
    ~BoundState() {
        COVLuaTestNamespace::Get().Close(L);
        COVLuaOVWrap::ResetRegistration();
        COVLuaOVNamespace::ResetRegistration();
        lua_close(L);
        SetExtraRegistration(nullptr);
    }
    BoundState(const BoundState&) = delete;
    BoundState& operator=(const BoundState&) = delete;

    // Asks for no results, so the stack is as high after the call as before, however many
    // iterations run.
    void Loop(const char* function) {
        lua_getglobal(L, function);
        lua_pushinteger(L, kAccessesPerCall);
        lua_call(L, 1, 0);
    }

private:
    lua_State* L = nullptr;
};

// The state is built before the timed loop, so registration and script loading are not measured.
void TimeLoop(benchmark::State& state, const char* function) {
    BoundState bound;
    for (auto _ : state)
        bound.Loop(function);
    // The inverted rate is seconds per access: 2,000 iterations make 2,000,000 accesses, and 0.1 s
    // for them gives 50 ns.
    state.counters["per_access"] = benchmark::Counter(static_cast<double>(state.iterations()) * kAccessesPerCall,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PropertyRead(benchmark::State& state) {
    TimeLoop(state, "readProperty");
}
void BM_MethodCall(benchmark::State& state) {
    TimeLoop(state, "callMethod");
}
void BM_PlainFieldRead(benchmark::State& state) {
    TimeLoop(state, "readPlain");
}

BENCHMARK(BM_PropertyRead);
BENCHMARK(BM_MethodCall);
BENCHMARK(BM_PlainFieldRead);

} // namespace

BENCHMARK_MAIN();
