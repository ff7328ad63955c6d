/*
 * Keeps script wrappers in step with the model objects they stand for, through creation, storing,
 * deletion and reload. Attach enters a wrapper into two shared lists: the live array, ordered by
 * remembered identifier, and a map from object address to wrapper, which FindWrap asks before
 * another userdata shares the wrapper. A change goes through SetChanged, which stores it at once
 * or leaves a mark for WarnUnsaved. When the model drops objects, the invalidation methods or
 * OnObjectDestroyed detach the wrappers, and CheckValid then raises an error instead of letting a
 * dead pointer be followed. Release deletes a wrapper with its last userdata.
 */
#include "binding/OVLuaOVWrap.h"

#include "base/SortedMaps.h"
#include "base/Texts.h"
#include "binding/LuaCallLogScope.h"
#include "binding/MetabaseOpenCheck.h"
#include "binding/NamedArgumentMarks.h"
#include "binding/OVLuaClass.h"
#include "binding/OVLuaMembers.h"
#include "binding/OVLuaOV.h"
#include "binding/RaiseScriptError.h"
#include "binding/SortOVLuaOVWrapArray.h"
#include "model/DBWrap.h"

#include <lua.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Log records a line whose level is at most the verbosity, so these warnings appear from verbosity
// 1 upwards.
constexpr int kLevelWarning = 1;

// One switch for all wrappers: while it is on, SetChanged stores at once and onAdd refuses to run.
bool g_bAutoSave = true;
std::uint64_t g_nModelChanges = 0;

// The key is the address alone. A freed object's address can be used again, so an entry left
// behind could lead a new object to an old wrapper.
std::uintptr_t MapKey(const CDBWrap* pObject) {
    return reinterpret_cast<std::uintptr_t>(pObject);
}

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"ID", LuaMember(&COVLuaOVWrap::GetID), nullptr, COVLuaOVWrap::kClassName, "integer",
     "Unique identifier (primary key) of the object"},
};

const COVLuaBind::SMethodRefType kMethods[] = {
    {"onAdd", LuaMember(&COVLuaOVWrap::OnAdd), COVLuaOVWrap::kClassName, nullptr, nullptr, nullptr, nullptr,
     "Store the newly created object into metabase"},
    {"onDel", LuaMember(&COVLuaOVWrap::OnDel), COVLuaOVWrap::kClassName, nullptr, nullptr, nullptr, nullptr,
     "Delete the object from metabase (fails if <a href=\"#canDel\">canDel</a> returns false)"},
    {"onUpdate", LuaMember(&COVLuaOVWrap::OnUpdate), COVLuaOVWrap::kClassName, nullptr, nullptr, nullptr, nullptr,
     "Save changes made to the object into metabase"},
    {"canDel", LuaMember(&COVLuaOVWrap::CanDel), COVLuaOVWrap::kClassName, nullptr, nullptr, "boolean", nullptr,
     "Returns true if the object could be deleted (is not used)"},
    {"getID", LuaMember(&COVLuaOVWrap::GetID), COVLuaOVWrap::kClassName, nullptr, nullptr, "integer", nullptr,
     "Returns unique identifier (primary key) of the object"},
};

// The ID property and getID are not listed, so classes that drop these names can still be asked
// for their identifier.
constexpr const char* kStoringMethods[] = {"onAdd", "onDel", "onUpdate", "canDel"};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaOVWrap::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaOVWrap::OwnMethods() {
    return kMethods;
}

std::span<const char* const> COVLuaOVWrap::StoringMethods() {
    return kStoringMethods;
}

COVLuaOVWrap::COVLuaOVWrap(lua_State* L) : COVLuaBind(true) {
    CheckMetabaseOpened(L);
}

COVLuaOVWrap::~COVLuaOVWrap() {
    // In a destructor the virtual Detach resolves to this class's version. After a new object has
    // been freed here, RemoveFromLiveArray finds no object and returns; for other attached
    // wrappers it does the unlisting.
    FreeUnstoredNewObject();
    RemoveFromLiveArray();
}

void COVLuaOVWrap::FreeUnstoredNewObject() {
    CDBWrap* pObject = m_pObject;
    if (!m_bNewObject || pObject == nullptr || pObject->IsStored())
        return;
    m_bNewObject = false;
    // Detached while the object still exists, so that its destruction finds no wrapper mapped to
    // the address.
    Detach(false);
    pObject->ReleaseDBObject();
    delete pObject;
}

std::string COVLuaOVWrap::ToString() const {
    char text[160];
    std::snprintf(text, sizeof text, "%s (ID= %d)", GetClassName(), m_pObject ? m_pObject->GetID() : -1);
    return text;
}

void COVLuaOVWrap::Attach(CDBWrap* pObject) {
    m_pObject = pObject;
    // Type and identifier are remembered before AddSorted, because the live array is ordered by
    // the identifier.
    m_nTypeCode = pObject ? pObject->GetDBObjectType() : -1;
    m_nID = pObject ? pObject->GetID() : -1;
    if (!pObject)
        return;
    GetLiveWraps().AddSorted(this);
    GetObjectMap().SetAt(MapKey(pObject), this);
}

void COVLuaOVWrap::Detach(bool bKeep) {
    // This must run before the pointer is cleared: the map key is made from it, and
    // RemoveFromLiveArray does nothing without an object.
    if (!bKeep)
        RemoveFromLiveArray();
    m_pObject = nullptr;
}

void COVLuaOVWrap::RemoveFromLiveArray() {
    if (!m_pObject)
        return;
    void* pMapped = nullptr;
    // The entry goes only if it leads to this wrapper, so one that another wrapper's Attach has
    // put there for the same object survives.
    if (GetObjectMap().Lookup(MapKey(m_pObject), pMapped) && pMapped == this)
        GetObjectMap().RemoveKey(MapKey(m_pObject));
    const int nIndex = GetLiveWraps().Find(this);
    if (nIndex >= 0)
        GetLiveWraps().RemoveAt(nIndex);
}

void COVLuaOVWrap::CheckValid(lua_State* L) {
    CheckMetabaseOpened(L);
    if (!m_pObject)
        RaiseScriptError(L, ToString() + " no longer valid (probably after an ov.metabase.reload() occured)");
    // A wrapper that remembers 12 over an object now numbered 15 is refused, so the script cannot
    // change a different record by mistake.
    if (m_pObject->GetID() != m_nID)
        RaiseScriptError(L, ToString() + " reference mismatch (probably after an ov.metabase.reload() occured)");
}

void COVLuaOVWrap::SetChanged() {
    // Set before the attempt, so that with auto-saving off or after a failed Update the mark stays
    // for WarnUnsaved.
    m_bChanged = true;
    if (g_bAutoSave && m_pObject && m_pObject->Update()) {
        OnSaved();
        m_bChanged = false;
    }
}

bool COVLuaOVWrap::SaveChanges() {
    if (!m_pObject || !m_pObject->Update())
        return false;
    OnSaved();
    m_bChanged = false;
    return true;
}

bool COVLuaOVWrap::InsertNew() {
    // A refused insert leaves m_bNewObject set, so the object is still freed with its wrapper.
    if (!m_pObject || !m_pObject->Insert())
        return false;
    m_bNewObject = false;
    // Done before OnInserted, so that an override sees the new identifier and a live array in
    // order.
    TakeOverID();
    OnInserted();
    m_bChanged = false;
    return true;
}

void COVLuaOVWrap::TakeOverID() {
    if (m_pObject->GetID() == m_nID)
        return;
    // The live array is ordered by the remembered ID: move the wrapper to its new place.
    const int nIndex = GetLiveWraps().Find(this);
    if (nIndex >= 0)
        GetLiveWraps().RemoveAt(nIndex);
    // Changed only between removal and re-adding; changing it while the wrapper is listed would
    // leave the array out of order.
    m_nID = m_pObject->GetID();
    if (nIndex >= 0)
        GetLiveWraps().AddSorted(this);
}

void COVLuaOVWrap::WarnUnsaved(lua_State* L) {
    if (!m_pObject || !m_bChanged)
        return;
    const std::string text = ToString() + " changes not saved into database";
    if (L)
        COVLuaOV::Get().LogWarning(L, text);
    else
        COVLuaOV::Get().Log("* Warning: " + text, kLevelWarning);
}

// With L given, a user break raised by one warning ends the walk, and the wrappers after it are
// not reported.
void COVLuaOVWrap::WarnUnsavedAll(lua_State* L, const CSortOVLuaOVWrapArray& wraps) {
    for (int nIndex = 0; nIndex < wraps.GetSize(); ++nIndex)
        wraps[nIndex]->WarnUnsaved(L);
}

void COVLuaOVWrap::Release(COVLuaOVWrap* pWrap) {
    // The count holds the userdata beyond the first: with three it is 2, two releases lower it to
    // 0, and the third deletes the wrapper.
    if (pWrap->m_nUseCount > 0) {
        --pWrap->m_nUseCount;
        return;
    }
    // Warned here rather than in the destructor, where the object's own text is no longer known.
    pWrap->WarnUnsaved(nullptr);
    delete pWrap;
}

COVLuaOVWrap* COVLuaOVWrap::FindWrap(CDBWrap* pObject) {
    void* pMapped = nullptr;
    if (!pObject || !GetObjectMap().Lookup(MapKey(pObject), pMapped))
        return nullptr;
    auto* pWrap = static_cast<COVLuaOVWrap*>(pMapped);
    // Raised already at the look-up, so each non-null result must become one userdata, whose
    // collection lowers the count again through Release.
    ++pWrap->m_nUseCount;
    return pWrap;
}

void COVLuaOVWrap::InvalidateAll() {
    ++g_nModelChanges;
    CSortOVLuaOVWrapArray& wraps = GetLiveWraps();
    // Freeing detaches, which removes from the array being walked: collect first.
    std::vector<COVLuaOVWrap*> owning;
    for (int nIndex = 0; nIndex < wraps.GetSize(); ++nIndex)
        if (wraps[nIndex]->m_bNewObject)
            owning.push_back(wraps[nIndex]);
    for (COVLuaOVWrap* pWrap : owning)
        pWrap->FreeUnstoredNewObject();
    // With bKeep set the array keeps its length during the walk, and both lists are emptied
    // afterwards. The wrappers themselves live on without an object until their userdata are
    // collected.
    for (int nIndex = 0; nIndex < wraps.GetSize(); ++nIndex)
        wraps[nIndex]->Detach(true);
    GetObjectMap().RemoveAll();
    wraps.RemoveAll();
}

void COVLuaOVWrap::InvalidateResults() {
    ++g_nModelChanges;
    // Detaching removes from the array being walked, so collect first.
    std::vector<COVLuaOVWrap*> results;
    const CSortOVLuaOVWrapArray& wraps = GetLiveWraps();
    for (int nIndex = 0; nIndex < wraps.GetSize(); ++nIndex)
        if (wraps[nIndex]->IsResult())
            results.push_back(wraps[nIndex]);
    for (COVLuaOVWrap* pWrap : results)
        pWrap->Detach(false);
}

void COVLuaOVWrap::OnObjectDestroyed(CDBWrap* pObject) {
    // Counted before the look-up, so the destruction of an object without a wrapper counts too.
    ++g_nModelChanges;
    void* pMapped = nullptr;
    if (!GetObjectMap().Lookup(MapKey(pObject), pMapped))
        return;
    auto* pWrap = static_cast<COVLuaOVWrap*>(pMapped);
    if (pWrap->m_pObject == pObject)
        pWrap->Detach(false);
}

std::uint64_t COVLuaOVWrap::GetModelChangeCount() {
    return g_nModelChanges;
}

bool COVLuaOVWrap::IsAutoSave() {
    return g_bAutoSave;
}

bool COVLuaOVWrap::SetAutoSave(bool bAutoSave) {
    // Returning the old value lets a caller put the setting back after a temporary change.
    const bool bPrevious = g_bAutoSave;
    g_bAutoSave = bAutoSave;
    return bPrevious;
}

CSortOVLuaOVWrapArray& COVLuaOVWrap::GetLiveWraps() {
    static CSortOVLuaOVWrapArray wraps;
    return wraps;
}

CPtrPtrMap& COVLuaOVWrap::GetObjectMap() {
    static CPtrPtrMap map("OVObjectOVLuaMap");
    return map;
}

std::vector<COVLuaOVWrap::SOVWrapRegType>& COVLuaOVWrap::GetRegistrations() {
    static std::vector<SOVWrapRegType> records;
    return records;
}

const COVLuaOVWrap::SOVWrapRegType* COVLuaOVWrap::FindRegistration(const char* className) {
    for (const SOVWrapRegType& record : GetRegistrations())
        if (CompareNoCase(record.className, className) == 0)
            return &record;
    return nullptr;
}

void COVLuaOVWrap::ResetRegistration() {
    InvalidateAll();
    for (SOVWrapRegType& record : GetRegistrations()) {
        record.properties->clear();
        record.methods->clear();
    }
    GetRegistrations().clear();
}

bool COVLuaOVWrap::IsClassDerivedFrom(const SOVWrapRegType& record, const char* name) {
    // Bounded by the number of classes, so that a loop among base names cannot hang the walk.
    const char* base = record.baseClassName;
    for (size_t steps = 0; base && steps <= GetRegistrations().size(); ++steps) {
        if (CompareNoCase(base, name) == 0)
            return true;
        const SOVWrapRegType* pBase = FindRegistration(base);
        base = pBase ? pBase->baseClassName : nullptr;
    }
    return false;
}

std::string COVLuaOVWrap::MemberTraceName(const char* member) const {
    return PropertyTraceName(member) + ": " + ToString();
}

std::string COVLuaOVWrap::ObjectArgumentError(lua_State* L, const char* className) const {
    const int top = lua_gettop(L);
    // obj:setX() leaves the object itself as the last argument.
    const bool bNil = top == 0 || lua_isnil(L, -1) || (top == 1 && TestObjectOfClass(L, 1, kClassName) == this);
    if (!bNil)
        return "SetOVWrap parameter (" + ObjectText(L, -1, className) + ") is not an object of class " + className;
    return std::string("SetOVWrap parameter (nil) is not an object of class ") + className + ": " +
           CNamedArgumentScope::CalledFunction() + " was given nil (a look-up that finds nothing gives nil)";
}

std::string COVLuaOVWrap::PropertyTraceName(const char* property) const {
    const SOVWrapRegType* record = FindRegistration(GetClassName());
    // Without a record, or with an empty namespace path, the name begins at the class, as in
    // OVWrap.onAdd.
    const std::string path = record && *record->namespacePath ? std::string(record->namespacePath) + "." : "";
    return path + GetClassName() + "." + property;
}

int COVLuaOVWrap::GetID(lua_State* L) {
    CheckValid(L);
    // After CheckValid the remembered identifier equals the object's own.
    lua_pushinteger(L, m_nID);
    return 1;
}

int COVLuaOVWrap::CanDel(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, m_pObject->CanDelete(true));
    return 1;
}

int COVLuaOVWrap::OnAdd(lua_State* L) {
    CWrapMethodCall call(L, *this, "onAdd", kLevelCallLookup);
    if (g_bAutoSave)
        RaiseError(L, "An explicit call to onAdd while auto-metabase change is on");
    if (!m_pObject->Insert())
        RaiseError(L, "Database error adding object");
    m_bNewObject = false;
    // Storing may give the record another identifier; remembering the old one would make every
    // later call on the object fail as a reference mismatch.
    TakeOverID();
    m_bChanged = false;
    return 0;
}

int COVLuaOVWrap::OnUpdate(lua_State* L) {
    CWrapMethodCall call(L, *this, "onUpdate", kLevelCallLookup);
    if (!m_pObject->Update())
        RaiseError(L, "Database error updating object");
    m_bChanged = false;
    return 0;
}

int COVLuaOVWrap::OnDel(lua_State* L) {
    CWrapMethodCall call(L, *this, "onDel", kLevelCallLookup);
    if (!m_pObject->CanDelete(true))
        RaiseScriptError(L, ToString() + " cannot be deleted");
    OnBeforeDelete();
    // An error here leaves the wrapper attached to its object, but OnBeforeDelete has already run
    // by then.
    if (!m_pObject->Delete())
        RaiseError(L, "Database error deleting object");
    // Detached before the object goes, so the wrapper never points to a destroyed object even when
    // no destruction hook is installed.
    CDBWrap* pObject = m_pObject;
    Detach(false);
    delete pObject;
    return 0;
}
