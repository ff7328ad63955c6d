#include "host/InterruptAsCancel.h"

#include "binding/RaiseScriptError.h"
#include "host/GenerovaniInfoDlg.h"

#include <lua.h>

#include <atomic>
#include <csignal>

namespace {

// How often, in interpreter instructions, the hook checks for a break once an interrupt came.
constexpr int kBreakCheckInstructions = 1000;

std::atomic<bool> g_interrupted{false};
std::atomic<int> g_interruptCount{0};
// The state of the running script, and how many handlers are using it: the state may be closed
// only once none is (a handler can run in another thread of the process).
std::atomic<lua_State*> g_script{nullptr};
std::atomic<int> g_handlersUsingScript{0};
struct sigaction g_previousInt = {};
struct sigaction g_previousTerm = {};

// Runs in the script's thread. Break checks are spaced in time and a window may ask the user first,
// so the hook stays and checks again every so many instructions until a check reports the break.
void CheckBreakHook(lua_State* L, lua_Debug*) {
    lua_sethook(L, &CheckBreakHook, LUA_MASKCOUNT, kBreakCheckInstructions);
    if (!IsUserBreak())
        return;
    lua_sethook(L, nullptr, 0, 0);
    RaiseScriptError(L, "User-break");
}

// Setting a hook is the one change of a state that the interpreter allows from a signal handler.
// The call and return events catch a script that is inside a function when the interrupt comes.
void SetBreakHook(lua_State* L) {
    lua_sethook(L, &CheckBreakHook, LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT, 1);
}

void OnInterrupt(int signo) {
    if (g_interruptCount.fetch_add(1) > 0) {
        // Blocked until the handler returns, then the default action ends the process.
        std::signal(signo, SIG_DFL);
        std::raise(signo);
        return;
    }
    g_interrupted = true;
    ++g_handlersUsingScript;
    if (lua_State* L = g_script.load())
        SetBreakHook(L);
    --g_handlersUsingScript;
}

} // namespace

CInterruptAsCancel::CInterruptAsCancel() {
    g_interruptCount = 0;
    struct sigaction action = {};
    action.sa_handler = &OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &g_previousInt);
    sigaction(SIGTERM, &action, &g_previousTerm);
}

CInterruptAsCancel::~CInterruptAsCancel() {
    sigaction(SIGINT, &g_previousInt, nullptr);
    sigaction(SIGTERM, &g_previousTerm, nullptr);
}

bool TakeInterruptRequest() {
    return g_interrupted.exchange(false);
}

CInterruptibleScript::CInterruptibleScript(lua_State* L) {
    g_script = L;
    // An interrupt that came while the script was being prepared.
    if (g_interrupted)
        SetBreakHook(L);
}

CInterruptibleScript::~CInterruptibleScript() {
    g_script = nullptr;
    while (g_handlersUsingScript > 0) {
    }
}
