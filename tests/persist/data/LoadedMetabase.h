#pragma once

#include "persist/DBMetabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "tests/persist/MetabaseStore.h"

#include <memory>
#include <optional>
#include <string>

// A metabase on the store of the parameter, opened afresh by each Reopen as a new program would open it, current
// while it is open, with the source data among the groups it loads.
class LoadedMetabaseTest : public MetabaseStoreTest {
protected:
    void SetUp() override {
        MetabaseStoreTest::SetUp();
        g_LoadOptions.LoadSource = true;
    }
    void TearDown() override {
        Close();
        MetabaseStoreTest::TearDown();
    }

    // Closes the open metabase, opens a new one and loads it, as the program's main metabase when asked; the
    // answer of the load.
    bool Reopen(bool bAsMain = false) {
        Close();
        m_pMetabase = std::make_unique<CDBMetabase>();
        Open(*m_pMetabase);
        m_current.emplace(m_pMetabase.get());
        if (bAsMain) {
            g_pMainMetabase = m_pMetabase.get();
        }
        return m_pMetabase->DBLoadData();
    }
    void Close() {
        if (m_pMetabase != nullptr) {
            m_pMetabase->UnloadData();
            m_pMetabase->DBDone();
        }
        if (g_pMainMetabase == m_pMetabase.get()) {
            g_pMainMetabase = nullptr;
        }
        m_current.reset();
        m_pMetabase.reset();
    }
    template <class Array> Array& Table() { return *m_pMetabase->GetTable<Array>(); }
    void Execute(const std::string& sql) { Run(*m_pMetabase, sql); }

    std::unique_ptr<CDBMetabase> m_pMetabase;

private:
    std::optional<CurrentMetabaseScope> m_current;
};

// A loaded metabase whose loads read the workspace group too.
class WorkspaceMetabaseTest : public LoadedMetabaseTest {
protected:
    void SetUp() override {
        LoadedMetabaseTest::SetUp();
        g_LoadOptions.LoadOVWorkspace = true;
    }
};
