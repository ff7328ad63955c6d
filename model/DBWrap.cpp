#include "model/DBWrap.h"

#include "model/ModelObjectDestroyedHook.h"

CDBWrap::~CDBWrap() {
    if (ModelObjectDestroyedHook)
        ModelObjectDestroyedHook(this);
}
