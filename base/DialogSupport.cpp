/*
 * Keeps the shared dialog font settings and computes font sizes from them. InitDialogSupport reads
 * the screen resolution and builds the fixed font first; ApplyDialogFontSetting then switches
 * customisation on and scales the size factor, which FontHeightFromPoints and GetDialogFont apply
 * from then on.
 */
#include "base/DialogSupport.h"

#include "base/Numbers.h"
#include "base/StringResources.h"
#include "base/UiBackend.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kYesText = 28672;
constexpr int kNoText = 28673;
constexpr int kFixedFontPoints = 8;
constexpr double kNeutralIconTitlePoints = 9.0;

SFixedFont g_fixedFont;

} // namespace

SDialogFontSettings& GetDialogFontSettings() {
    // Created on first use, so the settings exist even for a caller that runs during static
    // initialisation.
    static SDialogFontSettings settings;
    return settings;
}

const SFixedFont& GetFixedFont() {
    return g_fixedFont;
}

void InitDialogSupport() {
    SetYesNoTexts(LoadStringResource(kYesText), LoadStringResource(kNoText));
    // Must come before the font height below, which is computed from this resolution. At 96 pixels
    // per inch, 8 points give 768 / 72, rounded to 11, so the height is -11.
    ReadScreenResolution();
    g_fixedFont = SFixedFont{};
    g_fixedFont.nHeight = FontHeightFromPoints(kFixedFontPoints);
}

void ReadScreenResolution() {
    GetDialogFontSettings().nResolution = GetUiBackend().GetScreenResolution();
}

void GetIconTitleFont(std::string& face, int& points) {
    GetUiBackend().GetIconTitleFont(face, points);
}

int FontHeightFromPoints(int points) {
    const SDialogFontSettings& settings = GetDialogFontSettings();
    int resolution = settings.nResolution;
    // The scaled resolution is cut to a whole number: 96 * 1.25 gives 120, and 9 points then give
    // a height of -15.
    if (settings.bCustomize)
        resolution = static_cast<int>(settings.nResolution * settings.dSizeMul);
    return -MulDiv(points, resolution, 72);
}

void ApplyDialogFontSetting(bool customize, const std::string& face, double sizeMul) {
    if (!customize)
        return;
    SDialogFontSettings& settings = GetDialogFontSettings();
    settings.strFace = face;
    // The factor is multiplied, not replaced, so applying the setting a second time would compound
    // it.
    settings.dSizeMul *= sizeMul;
    EnableDialogFontCustomization();
}

void EnableDialogFontCustomization() {
    SDialogFontSettings& settings = GetDialogFontSettings();
    settings.bCustomize = true;
    std::string face;
    int points = 0;
    GetIconTitleFont(face, points);
    // A 12-point desktop font enlarges the factor by 12 / 9, about 1.33.
    settings.dSizeMul *= points / kNeutralIconTitlePoints;
}

bool GetDialogFont(std::string& face, int& points) {
    const SDialogFontSettings& settings = GetDialogFontSettings();
    if (!settings.bCustomize)
        return false;
    face = settings.strFace;
    points = static_cast<std::uint16_t>(RoundToLong(points * settings.dSizeMul));
    return true;
}

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    // The 64-bit product cannot overflow for any two ints.
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = std::llabs(denominator) / 2;
    // Round half away from zero: move the product away from zero by half the divisor first.
    const bool negative = (product < 0) != (denominator < 0);
    // With 5 * 1 / 2 this is (5 + 1) / 2 = 3, and -5 gives -3, because the sign is put back only
    // after the division.
    const long long magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    return static_cast<int>(negative ? -magnitude : magnitude);
}
