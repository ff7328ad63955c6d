#pragma once

// A named class of equivalent literals inside a partial cedent of a 4ft task ("tdEquivalenceClass"): the partial
// cedent keeps its classes by name, and its literals may point to one of them.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"

#include <string>

class CDBFTEquivalenceClass;
class COVFTCedentSettings;

class COVFTEquivalenceClass : public CDBWrapName {
public:
    // A new class of the partial cedent under a new identifier; not stored.
    COVFTEquivalenceClass(COVFTCedentSettings* pCedent, const std::string& strName);
    // Of a loaded record; InitFromDB attaches it.
    COVFTEquivalenceClass(COVFTCedentSettings* pCedent, CDBFTEquivalenceClass* pRecord);

    // In its partial cedent's classes.
    bool IsValid() const override;
    void Attach() override;
    void Detach() override;

    CDBFTEquivalenceClass* GetRecord() const;
    COVFTCedentSettings* GetCedent() const { return m_pCedent; }

private:
    COVFTCedentSettings* m_pCedent;
};

// A partial cedent's classes, by name without regard to case, then identifier; owns them.
class CSortOVFTEquivalenceClassNameArray : public CTypedObArray<COVFTEquivalenceClass, CSortDBWrapNameArray> {};

// One class per class record of the partial cedent's record, each initialised; false at the first that refuses.
bool LoadFTEquivalenceClasses(COVFTCedentSettings* pCedent);
