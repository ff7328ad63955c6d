// The user's dialog font: the size factor scaled by the desktop's icon-title font, the rounded
// template sizes, and the font heights of the program's own fonts.
#include "base/DialogSupport.h"
#include "base/UiBackend.h"

#include <gtest/gtest.h>

namespace {

// Both answers come from public fields that the overrides read on every call, so a test changes
// the desktop by assigning a field, even after the backend is installed.
class FontBackend : public HeadlessUiBackend {
public:
    int GetScreenResolution() override { return m_nResolution; }
    void GetIconTitleFont(std::string& face, int& points) override {
        face = "Desktop Sans";
        points = m_nIconTitlePoints;
    }

    int m_nResolution = 96;
    int m_nIconTitlePoints = 9;
};

class DialogSupportTest : public ::testing::Test {
protected:
    void SetUp() override { InstallUiBackend(&m_backend); }
    // The dialog font settings are global and outlive the fixture. The backend is removed first,
    // so InitDialogSupport no longer sees this test's resolution, such as the 120 set below, and
    // the next test starts from defaults.
    void TearDown() override {
        InstallUiBackend(nullptr);
        GetDialogFontSettings() = SDialogFontSettings{};
        InitDialogSupport();
    }

    FontBackend m_backend;
};

TEST_F(DialogSupportTest, TemplateSizesScaleWithTheSettingAndTheDesktop) {
    struct Case {
        bool customize;
        double sizeMul;
        int iconTitlePoints;
        int templatePoints;
        int points;
    };
    const Case cases[] = {
        {true, 1.0, 9, 8, 8},    // a 9-point desktop keeps the template size
        {true, 1.0, 12, 8, 11},  // 8 x 12 / 9 = 10.67
        {true, 1.2, 9, 8, 10},   // 9.6
        {true, 1.25, 9, 10, 13}, // 12.5 rounds away from zero
        {false, 1.5, 12, 8, 8},  // no customisation: the template as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // Without this reset, the face and factor of one case would carry over into the next.
        GetDialogFontSettings() = SDialogFontSettings{};
        m_backend.m_nIconTitlePoints = c.iconTitlePoints;
        ApplyDialogFontSetting(c.customize, "Dialog Face", c.sizeMul);
        std::string face = "Template Face";
        int points = c.templatePoints;
        // The return value tells whether the font was replaced. Face and points go in as the
        // template's values and must come back untouched when customisation is off.
        EXPECT_EQ(GetDialogFont(face, points), c.customize);
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(face, c.customize ? "Dialog Face" : "Template Face");
    }
}

TEST_F(DialogSupportTest, FontHeightsFollowTheScreenAndTheFactor) {
    m_backend.m_nResolution = 120;
    // A new resolution is taken up by InitDialogSupport, so the field has to be set before this
    // call.
    InitDialogSupport();
    EXPECT_EQ(GetDialogFontSettings().nResolution, 120);
    EXPECT_EQ(FontHeightFromPoints(8), -13); // 8 x 120 / 72 = 13.3
    EXPECT_EQ(GetFixedFont().nHeight, -13);
    EXPECT_EQ(GetFixedFont().strFace, "Courier");

    // With the 9-point desktop the factor stays 1.5: 120 x 1.5 = 180, and 8 x 180 / 72 = 20.
    ApplyDialogFontSetting(true, "Dialog Face", 1.5);
    EXPECT_EQ(FontHeightFromPoints(8), -20); // resolution 180
    EXPECT_EQ(GetFixedFont().nHeight, -13) << "the fixed font keeps the unscaled resolution";
}

TEST(MulDivTest, RoundsHalfAwayFromZero) {
    struct Case {
        int number, numerator, denominator, result;
    };
    // 3 x 1 / 2 = 1.5 gives 2, and the sign does not change the distance from zero. A zero
    // denominator yields -1. In the last row the product exceeds 32 bits although the result fits,
    // so the intermediate must be wider.
    const Case cases[] = {
        {8, 96, 72, 11},
        {9, 96, 72, 12},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {3, -1, 2, -2},
        {5, 7, 0, -1},
        {2000000000, 3, 3, 2000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result);
    }
}

} // namespace
