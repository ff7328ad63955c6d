#pragma once

#include <string>

// The process-wide settings that every dialog of the system shares: the user's dialog font (face
// and size factor, when customisation is on), the screen resolution that font heights are computed
// with, and the fixed font of right-aligned value texts. Set once on the GUI thread at start-up.

struct SDialogFontSettings {
    bool bCustomize = false;
    std::string strFace;
    double dSizeMul = 1.0;
    // Vertical logical pixels per inch.
    int nResolution = 96;
};

SDialogFontSettings& GetDialogFontSettings();

// The fixed font that dialogs use for right-aligned value texts; a height in pixels, negative as
// font heights given by points are.
struct SFixedFont {
    int nHeight = 0;
    int nWeight = 600;
    std::string strFace = "Courier";
};

const SFixedFont& GetFixedFont();

// Once at start-up, before the dialog font is customised: the yes and no texts of the program's
// string table, the screen resolution and the fixed font (made with the unscaled resolution).
void InitDialogSupport();
void ReadScreenResolution();

// The desktop's icon-title font: its face and its size in points.
void GetIconTitleFont(std::string& face, int& points);
// The height of a font of the given points on this screen; with customised fonts the resolution is
// first scaled by the size factor. Negative, as heights given by points are.
int FontHeightFromPoints(int points);

// The start-up step that applies the user's setting: with customisation on, the face becomes the
// dialog face and the size factor is multiplied by the setting, then by the desktop's icon-title
// size over 9 points (so a 9-point desktop keeps the setting as it is).
void ApplyDialogFontSetting(bool customize, const std::string& face, double sizeMul);
void EnableDialogFontCustomization();

// A dialog's font from its template's face and points: with customised fonts the configured face
// and the points times the factor, rounded half away from zero; unchanged otherwise. True when the
// font is to be applied.
bool GetDialogFont(std::string& face, int& points);

// number x numerator / denominator, rounded half away from zero; -1 for a zero denominator.
int MulDiv(int number, int numerator, int denominator);
