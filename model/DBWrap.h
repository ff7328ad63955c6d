#pragma once

#include "model/OVObject.h"

#include <string>
#include <string_view>

class CDBObject;
class CDBObjectName;

// Set by scope guards around bulk renumbering and the automatic creation of categories, so that their many small
// changes leave no change entries.
inline bool g_bActivityLogSuppressed = false;

// A model object that twins one persisted record of the metabase. The record belongs to its table array in the
// metabase object from the moment it is loaded or inserted; the model object only points to it, and frees it only
// in ReleaseDBObject (after a delete, or for a record that never entered a table array). Setters change the
// record in memory and note the change; Update stores it.
class CDBWrap : public COVObject {
public:
    explicit CDBWrap(CDBObject* pDBObject = nullptr) : m_pDBObject(pDBObject) {}
    // Reports the destruction through ObjectDestroyedHook while the address still names the object. The record
    // is not freed here.
    ~CDBWrap() override;
    CDBWrap(const CDBWrap&) = delete;
    CDBWrap& operator=(const CDBWrap&) = delete;

    CDBObject* GetDBObject() const { return m_pDBObject; }
    // The identifier of the wrapped record, -1 without one.
    int GetID() const;

    // Inserts the record (which gives it its identifier and links it to its owner), then registers the object.
    // False, with nothing registered, when the row could not be written.
    bool Insert() override;
    // Writes the record's row. False when the row could not be written; the change stays noted then.
    bool Update() override;
    // Unregisters the object and deletes the record's row, then frees the record. When the row could not be
    // deleted the object is registered again, keeps its record and answers false.
    bool Delete() override;
    // The record's own check after the model's.
    bool CanDelete(bool bReport) override;
    // A column of the record by name; "Ref.Rest" continues at the referenced record (GetReferencedParam).
    bool GetParam(std::string& strText, std::string_view strName) override;
    int GetDBObjectType() const override;

    // Whether the metabase took the record: it stands in its table array, as a loaded or inserted record does.
    bool IsStored() const;

    // Registers an object built from a loaded record; the root's loaders call it once per object, and a false
    // answer stops the load.
    virtual bool InitFromDB();
    // Frees the record unless its class keeps its rows, then forgets it.
    virtual void ReleaseDBObject();
    // The parameter "rest" of the model object that wraps the referenced record, when this object refers to one;
    // otherwise asked along the chain of referenced records.
    virtual bool GetReferencedParam(std::string& strText, std::string_view strName, CDBObject* pReferenced,
                                    const std::string& strRest);

    // Notes a changed field as "name=value", entries joined by ";" in the order of the changes; only while the
    // activity log is on and not suppressed.
    void AddChangeParam(std::string_view strName, std::string_view strValue);
    void AddChangeParamInt(std::string_view strName, long nValue);
    // The value with three decimals.
    void AddChangeParamDouble(std::string_view strName, double dValue);
    bool IsChanged() const { return m_bChanged; }
    const std::string& GetChangeText() const { return m_strChangeText; }

protected:
    CDBObject* m_pDBObject;
    bool m_bChanged = false;
    std::string m_strChangeText;
};

// InitFromDB of an object just built from a loaded record, as the loaders call it. An object that refuses before
// it registered anywhere is freed, since nothing else holds it; one that registered stays where it is.
bool InitModelObject(CDBWrap* pObject);
// One model object per record of an owner's list of records, in list order, each built with the owner and
// initialised as above; false at the first that refuses. With bValidOnly, records that do not answer IsValid
// (a row whose owner or target is no longer valid) get no object.
template <class Model, class Owner, class Records>
bool InitModelObjects(Owner* pOwner, const Records& records, bool bValidOnly = false) {
    for (int i = 0; i < records.GetSize(); ++i) {
        if ((!bValidOnly || records.GetAt(i)->IsValid()) && !InitModelObject(new Model(pOwner, records.GetAt(i)))) {
            return false;
        }
    }
    return true;
}

// Stores a new object; one that cannot be stored is freed with its record, and the answer is null.
template <class Object> Object* InsertOrFree(Object* pObject) {
    if (pObject->Insert()) {
        return pObject;
    }
    pObject->ReleaseDBObject();
    delete pObject;
    return nullptr;
}

// Deletes the stored row of a record that no model object wraps, such as a copy whose parts could not be
// copied, and frees the record; false, with the record kept, when the row could not be deleted.
bool DeleteUnwrappedRecord(CDBObject* pRecord);
// Stores a new copy of a record, then its parts (copyParts(copy), all or nothing): the stored copy, or null
// with the copy freed and its row deleted again when either cannot be stored.
template <class Record, class CopyParts> Record* InsertRecordCopy(Record* pCopy, CopyParts copyParts) {
    if (!pCopy->DBInsert()) {
        delete pCopy;
        return nullptr;
    }
    if (!copyParts(*pCopy)) {
        DeleteUnwrappedRecord(pCopy);
        return nullptr;
    }
    return pCopy;
}

// A model object whose record has a name and a note.
class CDBWrapName : public CDBWrap {
public:
    explicit CDBWrapName(CDBObjectName* pDBObject = nullptr);

    CDBObjectName* GetDBObjectName() const;
    const std::string& GetName() const;
    const std::string& GetNote() const;
    // Changes the note in memory; Update stores it.
    void SetNote(const std::string& strNote);
    // False when the name is the same (case counts). Otherwise the object leaves every name-sorted array, takes
    // the name and comes back at its new place; Update stores it.
    bool Rename(const std::string& strName);
};
