#pragma once

class CDBWrap;

// Told about every model object that wraps a record just before it is destroyed, so that whoever
// still refers to it (the script wrappers during a run) can let go. Empty unless someone installs it.
using ObjectDestroyedHookType = void (*)(CDBWrap* pObject);
inline ObjectDestroyedHookType ObjectDestroyedHook = nullptr;
