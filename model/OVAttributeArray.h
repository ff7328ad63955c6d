#pragma once

// A plain array of attributes, owning them by default: the attributes of one column gathered from the root's,
// or a list whose cards are prepared together.

#include "base/TypedObArray.h"
#include "model/OVAttribute.h"

class COVAttributeArray : public CTypedObArray<COVAttribute, CExtObArray> {
public:
    // Builds the cards of every attribute that has none, in array order, under one progress level (none when all
    // have theirs); false at the first failure or when the user breaks.
    bool PrepareBitStrings();
    void ReleaseKartaKategorie();
    // Makes the array non-owning and appends the attributes of the given array over the column; true when it
    // found any.
    bool CollectOfColumn(const CSortOVAttributeNameArray& attributes, const COVDataColumn& column);
};
