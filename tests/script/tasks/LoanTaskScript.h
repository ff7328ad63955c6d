#pragma once

// The loans metabase with its 4ft task "Repayment" (tests/pooler/LoanTaskStore.h) for scripts that ovexec runs:
// they find the metabase's connection string in OV_TEST_METABASE_CONNECT, and the test reads back what they
// stored.
#include "tests/pooler/LoanTaskStore.h"

#include <cstdlib>
#include <optional>
#include <string>

class LoanTaskScriptTest : public LoanTaskStoreTest {
protected:
    void SetUp() override {
        LoanTaskStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The connection string may hold the server's password: it reaches the program through its environment.
        setenv("OV_TEST_METABASE_CONNECT", m_connect.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("OV_TEST_METABASE_CONNECT");
        LoanTaskStoreTest::TearDown();
    }

    // The first column of the first row of the query as a number; -1 without one.
    long StoredLong(const std::string& sql) {
        OdbcStatement statement(GetMainMetabase().GetConnection());
        std::optional<std::string> value;
        if (!statement.executeDirect(sql) || statement.fetch() != OdbcFetch::Row || !statement.getText(1, value))
            return -1;
        return value ? std::stol(*value) : -1;
    }
    // The number of the stored hypotheses of the task of that name.
    long StoredHypothesisCount(const std::string& strTask) {
        return StoredLong("SELECT COUNT(*) FROM tiHypothesis h, taTask t WHERE h.TaskID = t.TaskID AND t.Name = '" +
                          strTask + "'");
    }
};
