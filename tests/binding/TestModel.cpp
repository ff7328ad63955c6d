/*
 * Keeps a small model in memory that stands in for stored objects. CTestModel owns the things
 * through unique pointers and hands out raw ones, which stay valid until the thing is released or
 * the model cleared. Insert, Update and Delete only change flags, counters and ownership, and
 * refuse without any change while m_bFailing is set.
 */
#include "tests/binding/TestModel.h"

#include <algorithm>
#include <cstdio>

bool CTestThing::Insert() {
    if (m_bFailing)
        return false;
    // Only a thing without an ID gets a new one, so fixture IDs survive a repeated insert.
    if (GetID() <= 0)
        m_pRecord->SetID(CTestModel::Get().NewID());
    m_bInserted = true;
    return true;
}

bool CTestThing::Update() {
    if (m_bFailing)
        return false;
    ++m_nUpdates;
    return true;
}

bool CTestThing::Delete() {
    if (m_bFailing)
        return false;
    m_bInserted = false;
    // The caller destroys the object now.
    std::unique_ptr<CTestThing> owned = CTestModel::Get().Release(this);
    // Gives up ownership without destroying, since this object is still running its own method and
    // a second delete by the caller would follow.
    static_cast<void>(owned.release());
    return true;
}

CTestModel& CTestModel::Get() {
    static CTestModel model;
    return model;
}

void CTestModel::Open() {
    // Makes a repeated Open start from the same seven rows.
    Clear();
    const struct {
        int id;
        const char* name;
        int type;
    } fixture[] = {{1, "alpha", kThingType},     {2, "beta", kThingType},       {3, "gamma", kThingType},
                   {4, "broken", kThingType},    {10, "result10", kResultType}, {11, "result11", kResultType},
                   {12, "result12", kResultType}};
    for (const auto& row : fixture) {
        m_things.push_back(std::make_unique<CTestThing>(row.id, row.name, row.type));
        m_things.back()->m_bInserted = true;
    }
    Find(3)->m_bDeletable = false;
    Find(4)->m_bFailing = true;
}

void CTestModel::Clear() {
    m_things.clear();
    // Starts well above 12, the highest fixture ID.
    m_nNextID = 100;
}

CTestThing* CTestModel::Find(int nID) const {
    for (const auto& pThing : m_things)
        if (pThing->GetID() == nID)
            return pThing.get();
    return nullptr;
}

const STestKind* FindTestKind(long nCode) {
    static const STestKind kinds[] = {{1, "plain"}, {2, "special"}};
    for (const STestKind& kind : kinds)
        if (kind.nCode == nCode)
            return &kind;
    return nullptr;
}

std::string CTestModel::UniqueName(const std::string& strName) const {
    std::string strUnique = strName;
    for (int nCounter = 1;
         std::any_of(m_things.begin(), m_things.end(), [&](const auto& p) { return p->GetName() == strUnique; });
         ++nCounter) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, " (%02d)", nCounter);
        // Built from strName each time, so counters do not pile up: after "a (01)" comes "a (02)".
        strUnique = strName + suffix;
    }
    return strUnique;
}

std::vector<CTestThing*> CTestModel::Things() const {
    std::vector<CTestThing*> things;
    for (const auto& p : m_things)
        if (p->GetDBObjectType() == kThingType)
            things.push_back(p.get());
    return things;
}

CTestThing* CTestModel::Add(const std::string& strName) {
    m_things.push_back(std::make_unique<CTestThing>(0, strName, kThingType));
    return m_things.back().get();
}

std::unique_ptr<CTestThing> CTestModel::Release(CTestThing* pThing) {
    // Compares addresses only, so pThing itself is not dereferenced.
    const auto found =
        std::find_if(m_things.begin(), m_things.end(), [pThing](const auto& p) { return p.get() == pThing; });
    if (found == m_things.end())
        return nullptr;
    // Moved out first, so that erase removes just an empty pointer.
    std::unique_ptr<CTestThing> owned = std::move(*found);
    m_things.erase(found);
    return owned;
}
