#pragma once

#include "base/Object.h"

#include <string>
#include <string_view>

class CExtObArray;

// The root of every object of the metabase model. The script wrappers and the model's own operations store,
// change and delete objects only through these operations; each family overrides what it needs.
class COVObject : public CObject {
public:
    // Stores a new object and registers it in the model.
    virtual bool Insert();
    // Writes the object back.
    virtual bool Update();
    // Unregisters the object and deletes what it stores; the caller then destroys the object.
    virtual bool Delete();
    // Whether the object may be deleted now; with bReport the reason of a refusal is shown.
    virtual bool CanDelete(bool bReport);
    // Whether the object is still registered in the model, so that a script can tell a deleted one.
    virtual bool IsValid() const;
    // The text of a named parameter of the object, for texts built from templates.
    virtual bool GetParam(std::string& strText, std::string_view strName);
    // A named array of the object.
    virtual bool GetArray(CExtObArray*& pArray, std::string_view strName);
    // The element count of the array (0 for none).
    virtual int GetArrayCount(CExtObArray*& pArray, std::string_view strName);
    // The objects this one refers to, into a list that does not own them.
    virtual bool GetReferencedObjects(CExtObArray& objects);
    // The object-type number of the object's table; 0 for objects that store nothing.
    virtual int GetDBObjectType() const;
    // Registers the object in the model's arrays and in its owner's lists; Detach undoes it.
    virtual void Attach();
    virtual void Detach();
    // Called after a successful Update.
    virtual void OnUpdate();
};
