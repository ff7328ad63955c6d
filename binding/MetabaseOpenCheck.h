#pragma once

struct lua_State;

// Every wrapper asks, before it touches the model, whether a metabase is open. The answer, and the script
// error that says none is, belong to the metabase's own script object, which the host installs with the
// script classes; until it does, nothing is checked.
class MetabaseOpenCheck {
public:
    virtual ~MetabaseOpenCheck() = default;
    // Raises the script error unless a metabase is open.
    virtual void CheckOpened(lua_State* L) const = 0;
};

// Makes the check the process's; the caller keeps it alive while it is installed. Null removes it.
void InstallMetabaseOpenCheck(const MetabaseOpenCheck* pCheck);
// Raises the installed check's script error unless a metabase is open.
void CheckMetabaseOpened(lua_State* L);
