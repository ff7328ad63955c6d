#pragma once

// The tabs of the workspace window of the graphical modules in the model. The root holds them when the workspace
// is loaded; they are stored like every model object and write no activity log.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVRootMember.h"

class CDBWintab;
class COVWintab;

// By name without regard to case, then by identifier.
using CSortOVWintabNameArray = CTypedObArray<COVWintab, CSortDBWrapNameArray>;

class COVWintab : public COVRootMember<CDBWrapName> {
public:
    explicit COVWintab(CDBWintab* pRecord);

    CDBWintab* GetRecord() const;

protected:
    CSortObArray& RootArray() const override;
};
