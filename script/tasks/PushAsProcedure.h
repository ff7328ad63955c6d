#pragma once

// Tasks and hypotheses of a procedure that has a script class of its own reach scripts as that class.

#include "binding/OVLuaClass.h"

// Pushes pObject as Wrap when nType is Wrap's procedure and the model made Model of it; false otherwise.
template <class Wrap, class Model, class Object> bool PushAsProcedure(lua_State* L, Object* pObject, long nType) {
    auto* pModel = nType == Wrap::kTaskSubTypeCode ? dynamic_cast<Model*>(pObject) : nullptr;
    if (pModel)
        OVLuaClass<Wrap>::Push(L, pModel);
    return pModel != nullptr;
}
