/*
 * Pins how CRegistryProfile keeps settings as text in an INI file below a root folder, from
 * defaults for absent entries to deletion and refused keys. The fixture pairs a config folder with
 * a profile over it, so a test can compare what a call returned with what landed on disk. Values
 * go in through the profile and are read back through the same object, through a second one over
 * the same folder, or from the raw file.
 */
#include "base/RegistryProfile.h"

#include "tests/platform/registry/TempConfigFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr const char *kKeyFile = "Software/Company/Application.ini";

class RegistryProfileTest : public ::testing::Test {
protected:
    // Must stay declared before m_profile: members are initialised in declaration order, and
    // m_profile's initialiser calls m_folder.path().
    TempConfigFolder m_folder;
    CRegistryProfile m_profile{m_folder.path(), "Company", "Application"};
};

} // namespace

TEST_F(RegistryProfileTest, CurrentUserRootIsTheConfigFolder) {
    EXPECT_EQ(CRegistryProfile::CurrentUserRoot(), m_folder.path());
    // Built from the static root instead of m_folder, so finding the file in the folder proves
    // that the root really leads there.
    CRegistryProfile user(CRegistryProfile::CurrentUserRoot(), "Company", "Application");
    ASSERT_TRUE(user.WriteProfileString("General", "Name", "value"));
    EXPECT_EQ(m_folder.readFile(kKeyFile), "[General]\nName=value\n");
}

TEST_F(RegistryProfileTest, MissingValuesGiveTheDefaults) {
    EXPECT_EQ(m_profile.GetProfileInt("General", "Count", 42), 42);
    EXPECT_EQ(m_profile.GetProfileString("General", "Name", "fallback"), "fallback");
    EXPECT_EQ(m_profile.GetProfileDouble("General", "Factor", 1.2), 1.2);
    // Reading leaves no trace.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.path()));
}

TEST_F(RegistryProfileTest, ValuesRoundTrip) {
    ASSERT_TRUE(m_profile.WriteProfileString("General", "Name", "Orveda"));
    // The lowest int is spelled as a difference because 2147483648 does not fit an int, so its
    // negated literal would have a wider type.
    ASSERT_TRUE(m_profile.WriteProfileInt("General", "Count", -2147483647 - 1));
    ASSERT_TRUE(m_profile.WriteProfileInt("Other", "Count", 2147483647));
    // A second object has to find the values in storage; nothing held in the first can help it.
    CRegistryProfile again(m_folder.path(), "Company", "Application");
    EXPECT_EQ(again.GetProfileString("General", "Name", ""), "Orveda");
    EXPECT_EQ(again.GetProfileInt("General", "Count", 0), -2147483647 - 1);
    EXPECT_EQ(again.GetProfileInt("Other", "Count", 0), 2147483647);
}

TEST_F(RegistryProfileTest, IntegersAreReadFromDecimalTextOnly) {
    struct Case {
        const char *stored;
        int expected;
    };
    // Blanks around the number are skipped, but any other extra character spoils the whole text:
    // "12x" gives the default 99, not 12. 2147483648 is one above the highest int and gives the
    // default too instead of wrapping.
    const Case cases[] = {
        {"12", 12}, {"-7", -7}, {" 3\t", 3}, {"", 99}, {"abc", 99}, {"12x", 99}, {"1.5", 99}, {"2147483648", 99},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(m_profile.WriteProfileString("General", "Count", c.stored));
        EXPECT_EQ(m_profile.GetProfileInt("General", "Count", 99), c.expected);
    }
}

TEST_F(RegistryProfileTest, DoublesTakeAPointOrAComma) {
    struct Case {
        const char *stored;
        double expected;
    };
    // The expected values are exact in binary, so comparing doubles for equality is sound here.
    const Case cases[] = {
        {"0,5", 0.5}, {"0.5", 0.5}, {"-2.25", -2.25}, {"", 7.0}, {"x", 7.0}, {"1.5x", 7.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(m_profile.WriteProfileString("General", "Factor", c.stored));
        EXPECT_EQ(m_profile.GetProfileDouble("General", "Factor", 7.0), c.expected);
    }
}

TEST_F(RegistryProfileTest, WriteWithoutValueOrEntryDeletes) {
    ASSERT_TRUE(m_profile.WriteProfileString("General", "A", "1"));
    ASSERT_TRUE(m_profile.WriteProfileString("General", "B", "2"));
    ASSERT_TRUE(m_profile.WriteProfileString("Prepro", "C", "3"));

    EXPECT_TRUE(m_profile.WriteProfileString("General", "A", std::nullopt));
    EXPECT_EQ(m_profile.GetProfileString("General", "A", "gone"), "gone");
    EXPECT_EQ(m_profile.GetProfileString("General", "B", ""), "2");
    // The entry is already gone, so deleting it again answers false.
    EXPECT_FALSE(m_profile.WriteProfileString("General", "A", std::nullopt));

    // Without an entry name the whole section goes, B included, while Prepro keeps its own.
    EXPECT_TRUE(m_profile.WriteProfileString("General", std::nullopt, std::nullopt));
    EXPECT_EQ(m_profile.GetProfileString("General", "B", "gone"), "gone");
    EXPECT_EQ(m_profile.GetProfileString("Prepro", "C", ""), "3");
    EXPECT_FALSE(m_profile.WriteProfileString("General", std::nullopt, std::nullopt));
}

TEST_F(RegistryProfileTest, UnusableKeyGivesDefaultsAndRefusesWrites) {
    const CRegistryProfile cases[] = {
        CRegistryProfile(m_folder.path(), "..", "Application"),
        CRegistryProfile(m_folder.path(), "Company", "../../escape"),
        CRegistryProfile("", "Company", "Application"),
    };
    for (const CRegistryProfile &profile : cases) {
        EXPECT_FALSE(profile.GetAppRegistryKey());
        EXPECT_FALSE(profile.WriteProfileString("General", "Name", "value"));
        EXPECT_FALSE(profile.WriteProfileInt("General", "Count", 1));
        EXPECT_EQ(profile.GetProfileString("General", "Name", "fallback"), "fallback");
        EXPECT_EQ(profile.GetProfileInt("General", "Count", 5), 5);
    }
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.path()));
}
