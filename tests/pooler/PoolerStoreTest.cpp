#include "tests/pooler/WideTaskStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A store of many more records than it holds at once: some 7,000 rules of a wide table, each with its literals and
// their coefficients, which the store writes and frees a few thousand records at a time.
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
    Run(GetMainMetabase(), "UPDATE taTask SET HypothesesCountMax = 20000 WHERE TaskID = " + std::to_string(m_nTaskID));
    MakeExportFolder();
    SetNotice("Hypo-to-File-JSON");
    ASSERT_EQ(RunPoolerProcess(), 0) << PoolerLog();
    EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "3") << TaskColumn("GenerationMsg");
    const std::vector<std::string> texts = StoredJSONTexts();
    EXPECT_GT(texts.size(), 5000u);
    std::string strJoined;
    for (const std::string& text : texts) {
        strJoined += (strJoined.empty() ? "" : ",\n") + text;
    }
    EXPECT_EQ(ExportedFileOf("Wide", "json"), "{\"Hypotheses\":[\n" + strJoined + "]}\n");
}

INSTANTIATE_TEST_SUITE_P(Stores, PoolerStoreTest, ::testing::ValuesIn(kStores), StoreName);

} // namespace
