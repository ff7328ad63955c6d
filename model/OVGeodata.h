#pragma once

// The map layers of the geographic views in the model: vector layers and map backgrounds. The root holds them
// when the workspace is loaded, except the two predefined backgrounds, whose rows no model object twins. They are
// stored like every model object and write no activity log.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVRootMember.h"

class CDBGeodataBackground;
class CDBGeodataVector;
class COVGeodataBackground;
class COVGeodataVector;

// By name without regard to case, then by identifier.
using CSortOVGeodataVectorNameArray = CTypedObArray<COVGeodataVector, CSortDBWrapNameArray>;
using CSortOVGeodataBackgroundNameArray = CTypedObArray<COVGeodataBackground, CSortDBWrapNameArray>;

class COVGeodataVector : public COVRootMember<CDBWrapName> {
public:
    explicit COVGeodataVector(CDBGeodataVector* pRecord);

    CDBGeodataVector* GetRecord() const;

protected:
    CSortObArray& RootArray() const override;
};

class COVGeodataBackground : public COVRootMember<CDBWrapName> {
public:
    explicit COVGeodataBackground(CDBGeodataBackground* pRecord);

    CDBGeodataBackground* GetRecord() const;
    // Whether the model builds an object for the loaded record: not for the two predefined backgrounds.
    static bool IsModelled(const CDBGeodataBackground& record);

protected:
    CSortObArray& RootArray() const override;
};
