#pragma once

#include "base/Object.h"

// The root of every object of the metabase model. The script wrappers store, change and delete the
// objects they hold only through these operations.
class COVObject : public CObject {
public:
    // Stores a new object: inserts its record into the metabase and attaches it to the model.
    virtual bool Insert() = 0;
    // Writes the object's record back and clears the object's own change flag and change text.
    virtual bool Update() = 0;
    // Detaches the object from the model and deletes its record; the caller then destroys it.
    virtual bool Delete() = 0;
    // Whether the object may be deleted now; with bMessages the reasons are shown.
    virtual bool CanDelete(bool bMessages) = 0;
    // The object-type number of the object's table.
    virtual int GetDBObjectType() const = 0;
};
