#include "tests/pooler/WideTaskStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A store of more records than it holds at once: 1,500 rules of a wide table, each with its literals and their
// coefficients, some 8,000 records, which the store writes and frees a few thousand at a time.
class PoolerStoreTest : public WideTaskStoreTest {
protected:
    PoolerStoreTest() : WideTaskStoreTest(8, 500, 3) {}

    void SetUp() override {
        WideTaskStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        UseOwnRoot();
    }
};

// The rules stored, read back as the result model loads them, are those the run wrote into its file, which it
// writes from what it found and not from the stored records: each with its own literals and categories, in order.
TEST_P(PoolerStoreTest, RulesStoredPartByPartAreThoseTheRunFound) {
    Run(GetMainMetabase(), "UPDATE taTask SET HypothesesCountMax = 1500 WHERE TaskID = " + std::to_string(m_nTaskID));
    MakeExportFolder();
    SetNotice("Hypo-to-File-JSON");
    ASSERT_EQ(RunPoolerProcess(), 0) << PoolerLog();
    EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "4") << TaskColumn("GenerationMsg");
    const std::vector<std::string> texts = StoredJSONTexts();
    EXPECT_EQ(texts.size(), 1500u);
    std::string strJoined;
    for (const std::string& text : texts) {
        strJoined += (strJoined.empty() ? "" : ",\n") + text;
    }
    EXPECT_EQ(ExportedFileOf("Wide", "json"), "{\"Hypotheses\":[\n" + strJoined + "]}\n");
}

INSTANTIATE_TEST_SUITE_P(Stores, PoolerStoreTest, ::testing::ValuesIn(kStores), StoreName);

} // namespace
