#pragma once

#include "model/OVObject.h"

#include <string>

// A model object that wraps one persisted record of the metabase. Script wrappers remember the
// record's identifier and compare it later to notice that the object they hold was replaced.
class CDBWrap : public COVObject {
public:
    // Reports the destruction through ModelObjectDestroyedHook while the address still names it.
    ~CDBWrap() override;

    // The identifier (primary key) of the wrapped record.
    virtual int GetID() const = 0;
};

// A model object whose record has a name and a note.
class CDBWrapName : public CDBWrap {
public:
    virtual const std::string& GetName() const = 0;
    virtual const std::string& GetNote() const = 0;
    // Writes the note into the record as it is; storing it is the caller's business.
    virtual void SetNote(const std::string& strNote) = 0;
    // Renames the object when the name differs, keeping the model's name-sorted arrays in order.
    virtual void Rename(const std::string& strName) = 0;
};
