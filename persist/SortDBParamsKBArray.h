#pragma once

// The parameters of a knowledge base: the format rows, its schema version and its change stamp.

#include "persist/DBParams.h"

class CSortDBParamsKBArray : public CSortDBParamsArray {
public:
    // The base load, then VersionDB (5) and LastKBaseChange when missing.
    bool DBLoadTable() override;
    void FreeRows() override {
        m_pLastKBaseChange = nullptr;
        CSortDBParamsArray::FreeRows();
    }
    CDBParams* GetLastKBaseChangeParam() const { return m_pLastKBaseChange; }

private:
    CDBParams* m_pLastKBaseChange = nullptr;
};
