#pragma once

// A data preset of a Contravo case: an earlier case (or the case itself) whose best data start the evolution.
// The case it names may be loaded after its owner, so presets find it once all cases are loaded.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"

class CDBCTDataPreset;
class COVCTCase;
class CSortOVCTDataPresetArray;

class COVCTDataPreset : public CDBWrap {
public:
    COVCTDataPreset(COVCTCase* pCase, CDBCTDataPreset* pRecord, COVCTCase* pBestCase = nullptr);

    // Still in its case's data presets.
    bool IsValid() const override;
    void Attach() override;
    void Detach() override;

    CDBCTDataPreset* GetRecord() const;
    COVCTCase* GetCase() const { return m_pCase; }
    COVCTCase* GetBestCase() const { return m_pBestCase; }
    // A preset of the owner starting from this one's case, with its flags and note; not stored.
    COVCTDataPreset* Clone(COVCTCase* pCase, COVCTCase* pBestCase) const;

    // One preset per valid preset record of the case, its best case not yet found; false at the first that
    // refuses.
    static bool LoadAllOfCase(COVCTCase* pCase);
    // Each preset without its best case takes the loaded case that wraps the record's; false, with the later
    // presets left as they are, at the first whose record names none or a case that is not loaded.
    static bool ResolveBestCases(const CSortOVCTDataPresetArray& presets);

private:
    COVCTCase* m_pCase;
    COVCTCase* m_pBestCase;
};

// By identifier; owns its presets.
class CSortOVCTDataPresetArray : public CTypedObArray<COVCTDataPreset, CSortDBWrapArray> {};
