#pragma once

#include "binding/OVLuaBind.h"
#include "model/SettingRanges.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CDBObjectList;
class CDBWrap;
class CPtrPtrMap;
class CSortOVLuaOVWrapArray;
struct SOVWrapClass;

// What a script holds instead of a model object: a userdata points to a wrapper, the wrapper holds
// the object. There is one wrapper per model object, shared by its userdata through a use count;
// closing or reloading the metabase detaches wrappers, and every script member first checks that
// its wrapper still holds its object. While auto-saving is on, every change is stored at once.
class COVLuaOVWrap : public COVLuaBind {
public:
    // What a registered class leaves for the class tests, the documentation and the reset.
    struct SOVWrapRegType {
        const char* className;
        const char* description;
        const char* namespacePath;
        const char* baseClassName; // null only for OVWrap
        PropertyArray* properties;
        MethodArray* methods;
        const SOVWrapClass* cls; // the class's row, which its glue functions carry
    };

    static constexpr const char* kClassName = "OVWrap";
    static constexpr const char* kDescription = "An abstract Lua wrapper for Orveda metabase objects";
    // The members every object class has: ID, onAdd, onDel, onUpdate, canDel, getID.
    static std::span<const SPropertyRefType> OwnProperties();
    static std::span<const SMethodRefType> OwnMethods();
    // The storing members that result classes drop: scripts read results but never store them.
    static std::span<const char* const> StoringMethods();

    // The construction every wrapper starts with; raises unless a metabase is open.
    explicit COVLuaOVWrap(lua_State* L);
    ~COVLuaOVWrap() override;
    COVLuaOVWrap(const COVLuaOVWrap&) = delete;
    COVLuaOVWrap& operator=(const COVLuaOVWrap&) = delete;

    const char* GetClassName() const override { return kClassName; }
    std::string ToString() const override;

    // Holds the object and lists the wrapper in the live array and the object-to-wrapper map.
    virtual void Attach(CDBWrap* pObject);
    // Lets go of the object; with bKeep the caller empties the live array and the map itself.
    virtual void Detach(bool bKeep);
    // Whether the object is a result that a reload of the results replaces.
    virtual bool IsResult() const { return false; }
    // After a new object was stored for the first time.
    virtual void OnInserted() {}
    // After changes were stored.
    virtual void OnSaved() {}
    // Just before onDel deletes the object.
    virtual void OnBeforeDelete() {}

    CDBWrap* GetObject() const { return m_pObject; }
    int GetUseCount() const { return m_nUseCount; }
    int GetTypeCode() const { return m_nTypeCode; }
    int GetRememberedID() const { return m_nID; }

    // Raises unless a metabase is open and the wrapper holds the object whose ID it remembers.
    void CheckValid(lua_State* L);
    // Marks the wrapper changed after a setter; while auto-saving, stores the change at once.
    void SetChanged();
    bool SaveChanges();
    // Stores a newly created object and takes over the identifier the store gave its record.
    bool InsertNew();
    // The object was made by the script's constructor: until the metabase takes it, nothing else owns it, so
    // it goes with the wrapper (or with the wrappers' invalidation) when it was never stored.
    void MarkNewObject() { m_bNewObject = true; }
    // Warns about changes not stored. With a script call in progress (L given) the user may stop
    // the script; without one (a destructor, the garbage collector) the warning is only logged.
    void WarnUnsaved(lua_State* L);
    static void WarnUnsavedAll(lua_State* L, const CSortOVLuaOVWrapArray& wraps);

    // A userdata of the wrapper has been collected: lowers the use count, or deletes the wrapper
    // when that was its last userdata.
    static void Release(COVLuaOVWrap* pWrap);
    // The wrapper of the object with its use count raised for one more userdata, or null.
    static COVLuaOVWrap* FindWrap(CDBWrap* pObject);

    static void InvalidateAll();
    static void InvalidateResults();
    // Installed as the model's destruction hook for the length of a script run.
    static void OnObjectDestroyed(CDBWrap* pObject);
    // How many times the model let go of objects (one destroyed, or the wrappers detached by a close or a
    // reload): whoever runs script code in the middle of a method compares it before and after.
    static std::uint64_t GetModelChangeCount();

    static bool IsAutoSave();
    // Answers the previous value.
    static bool SetAutoSave(bool bAutoSave);

    static CSortOVLuaOVWrapArray& GetLiveWraps();
    static CPtrPtrMap& GetObjectMap();

    // The records of the registered classes in registration order.
    static std::vector<SOVWrapRegType>& GetRegistrations();
    // The first record of that class name (without regard to case), or null.
    static const SOVWrapRegType* FindRegistration(const char* className);
    // Invalidates every wrapper, empties the rows of every registered class, then the records.
    static void ResetRegistration();
    // Whether the record's class derives, directly or further up, from the named class.
    static bool IsClassDerivedFrom(const SOVWrapRegType& record, const char* name);

    // "<namespace>.<class>.<member>: <ToString()>" for this object's class: the trace of a method call.
    std::string MemberTraceName(const char* member) const;

    // The setters that class rows are made of, one per kind of property (binding/OVLuaMembers.h): plain
    // setters of texts, booleans, integers, numbers and finite numbers, the code setter and the object setter.
    // Setter is a setter of the model class or a free one (WriteField). A number setting's Range refuses the values
    // outside it, naming the property by Name (where the trace calls it otherwise).
    template <auto Setter, const char* Property> int SetText(lua_State* L);
    template <auto Setter, const char* Property> int SetBool(lua_State* L);
    template <auto Setter, const char* Property, SSettingRange Range = kAnyValue, const char* Name = Property>
    int SetInteger(lua_State* L);
    template <auto Setter, const char* Property, SSettingRange Range = kAnyValue, const char* Name = Property>
    int SetDouble(lua_State* L);
    template <auto Setter, const char* Property, const char* Name = Property> int SetFiniteDouble(lua_State* L);
    template <auto Setter, auto Find, const char* Property> int SetCode(lua_State* L);
    // An object setter takes nil as clearing the reference, unless its row says NilRefused (the attribute of a
    // literal or of an attribute setting, which cannot do without one): then nil is refused at the call.
    enum ENilObject { NilClears, NilRefused };
    template <auto Setter, class Target, const char* Field, ENilObject Nil = NilClears> int SetObject(lua_State* L);
    // The getters of a code property: the code-table row's ID, its name or its key (Row gives the row of the
    // model object, or null, which reads as nil).
    enum ECodePart { CodeID, CodeName, CodeKey };
    template <const CDBObjectList* (*Row)(const CDBWrap&), ECodePart Part> int GetCode(lua_State* L);
    // The getter of a plain value (binding/OVLuaMembers.h).
    template <auto Read> int GetValue(lua_State* L);

    // Script members.
    int GetID(lua_State* L);
    int OnAdd(lua_State* L);
    int OnDel(lua_State* L);
    int OnUpdate(lua_State* L);
    int CanDel(lua_State* L);

protected:
    // "<namespace>.<class>.<property>" for this object's class: the start of a setter's trace.
    std::string PropertyTraceName(const char* property) const;
    // The error of an object setter whose argument is not an object of the class: the value's text, or nil named as
    // such, also for a method called without its argument (a look-up that found nothing gives none).
    std::string ObjectArgumentError(lua_State* L, const char* className) const;
    // The end that the plain setters share: the trace with the value's text, the value set, the change marked.
    template <auto Setter, const char* Property, class Value>
    int ApplyPlainSetter(lua_State* L, Value value, const std::string& text);

    CDBWrap* m_pObject = nullptr;

private:
    void RemoveFromLiveArray();
    // Frees a new object that the metabase never took (a refused insert, or no onAdd), detaching first.
    void FreeUnstoredNewObject();
    // Takes over the identifier that storing gave the object's record.
    void TakeOverID();

    int m_nUseCount = 0;
    int m_nTypeCode = -1;
    int m_nID = -1;
    bool m_bChanged = false;
    bool m_bNewObject = false;
};
