/*
 * Checks that a fresh validator is empty and interactive, and that errors and warnings added to it
 * share one list while being counted by kind.
 */
#include "model/OVValidator.h"

#include <gtest/gtest.h>

namespace {

TEST(OVValidatorTest, MessagesKeepTheirOrderAndKindsAreCountedApart) {
    COVValidator validator;
    EXPECT_FALSE(validator.m_bCollecting);
    EXPECT_TRUE(validator.m_bInteractive);
    EXPECT_EQ(validator.GetItems().GetSize(), 0);
    EXPECT_EQ(validator.GetErrorCount(), 0);
    EXPECT_EQ(validator.GetWarningCount(), 0);

    // The warning stands between two errors, so a list grouped by kind would give a different
    // order from the expected one.
    validator.AddError("no key");
    validator.AddWarning("few rows");
    validator.AddError("bad name");
    ASSERT_EQ(validator.GetItems().GetSize(), 3);
    EXPECT_EQ(validator.GetErrorCount(), 2);
    EXPECT_EQ(validator.GetWarningCount(), 1);
    const struct {
        int kind;
        const char* text;
    } expected[] = {{COVValidatorItem::KindError, "no key"},
                    {COVValidatorItem::KindWarning, "few rows"},
                    {COVValidatorItem::KindError, "bad name"}};
    // The loop can index up to 2 because the ASSERT above stops the test unless there are exactly
    // 3 items.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(validator.GetItems().GetItemAt(i)->m_nKind, expected[i].kind);
        EXPECT_EQ(validator.GetItems().GetItemAt(i)->m_strText, expected[i].text);
    }
}

} // namespace
