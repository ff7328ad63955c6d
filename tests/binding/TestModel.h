#pragma once

#include "model/DBWrap.h"
#include "persist/DBObjectName.h"

#include <memory>
#include <string>
#include <vector>

// A row of the test's code table of kinds: codes 1 "plain" and 2 "special".
struct STestKind {
    int nCode;
    const char* pszKey;
};
const STestKind* FindTestKind(long nCode);

// A small stand-in for the metabase model, for the binding tests: named objects with a value, a flag,
// a label, a kind and a partner, counters of what was stored, and switches that make storing fail or
// deleting refused.
class CTestThing : public CDBWrapName {
public:
    CTestThing(int nID, std::string strName, int nType)
        : CDBWrapName(new CDBObjectName(nID, std::move(strName))), m_pRecord(GetDBObjectName()), m_nType(nType) {}

    bool Insert() override;
    bool Update() override;
    bool Delete() override;
    bool CanDelete(bool) override { return m_bDeletable; }
    int GetDBObjectType() const override { return m_nType; }

    // The model's setters, as the script setters call them.
    void SetValue(int nValue) { m_nValue = nValue; }
    void SetFlag(bool bFlag) { m_bFlag = bFlag; }
    void SetLabel(const std::string& strLabel) { m_strLabel = strLabel; }
    void SetKind(const STestKind* pKind) { m_pKind = pKind; }
    void SetPartner(CTestThing* pPartner) { m_pPartner = pPartner; }

    int m_nValue = 0;
    bool m_bFlag = false;
    std::string m_strLabel;
    const STestKind* m_pKind = nullptr;
    CTestThing* m_pPartner = nullptr;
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
    // The name, or the name with the first free " (01)", " (02)"... when a thing has it.
    std::string UniqueName(const std::string& strName) const;
    // The things that are not results, in the order they were made.
    std::vector<CTestThing*> Things() const;
    std::unique_ptr<CTestThing> Release(CTestThing* pThing);
    int NewID() { return m_nNextID++; }

private:
    std::vector<std::unique_ptr<CTestThing>> m_things;
    int m_nNextID = 100;
};
