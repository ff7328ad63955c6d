#pragma once

#include "model/DBWrap.h"
#include "persist/DBObjectName.h"

#include <memory>
#include <string>
#include <vector>

// A small stand-in for the metabase model, for the binding tests: named objects with a value,
// counters of what was stored, and switches that make storing fail or deleting refused.
class CTestThing : public CDBWrapName {
public:
    CTestThing(int nID, std::string strName, int nType)
        : CDBWrapName(new CDBObjectName(nID, std::move(strName))), m_pRecord(GetDBObjectName()), m_nType(nType) {}

    bool Insert() override;
    bool Update() override;
    bool Delete() override;
    bool CanDelete(bool) override { return m_bDeletable; }
    int GetDBObjectType() const override { return m_nType; }

    int m_nValue = 0;
    bool m_bInserted = false;
    int m_nUpdates = 0;
    bool m_bFailing = false; // every store fails
    bool m_bDeletable = true;

private:
    // The thing owns its record: no table array holds it.
    std::unique_ptr<CDBObjectName> m_pRecord;
    int m_nType;
};

// The objects of the test model. It owns them; Delete hands an object over to its caller.
class CTestModel {
public:
    static constexpr int kThingType = 900;
    static constexpr int kResultType = 901;

    static CTestModel& Get();

    // The fixture: things 1 alpha, 2 beta, 3 gamma (not deletable), 4 broken (every store fails),
    // results 10, 11 and 12.
    void Open();
    void Clear();

    CTestThing* Find(int nID) const;
    CTestThing* Add(const std::string& strName);
    std::unique_ptr<CTestThing> Release(CTestThing* pThing);
    int NewID() { return m_nNextID++; }

private:
    std::vector<std::unique_ptr<CTestThing>> m_things;
    int m_nNextID = 100;
};
