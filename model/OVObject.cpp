/*
 * Supplies the model objects' default behaviour: storing, updating and deleting only call the
 * Attach, OnUpdate and Detach hooks, which are empty here, and report success.
 */
#include "model/OVObject.h"

#include "base/ExtObArray.h"

bool COVObject::Insert() {
    Attach();
    return true;
}

bool COVObject::Update() {
    OnUpdate();
    return true;
}

bool COVObject::Delete() {
    Detach();
    return true;
}

bool COVObject::CanDelete(bool) {
    return true;
}

bool COVObject::IsValid() const {
    return true;
}

bool COVObject::GetParam(std::string&, std::string_view) {
    return false;
}

bool COVObject::GetArray(CExtObArray*&, std::string_view) {
    return false;
}

// Counts whatever array the caller passes in; the name is not looked up, so the pointer must be
// fetched beforehand.
int COVObject::GetArrayCount(CExtObArray*& pArray, std::string_view) {
    return pArray != nullptr ? pArray->GetSize() : 0;
}

bool COVObject::GetReferencedObjects(CExtObArray& objects) {
    objects.SetOwning(false);
    return true;
}

int COVObject::GetDBObjectType() const {
    return 0;
}

void COVObject::Attach() {}

void COVObject::Detach() {}

void COVObject::OnUpdate() {}
