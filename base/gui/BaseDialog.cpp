/*
 * Gives a dialog its font, ends it with fixed codes and turns dialog units into pixels. The font
 * is set in the constructor and again in DoModal and Create, each time before OnInitDialog fills
 * the controls. The member unit conversions measure with the font that the dialog has at that
 * moment, so sizes computed earlier do not follow a later font change.
 */
#include "base/gui/BaseDialog.h"

#include "base/DialogSupport.h"
#include "base/MessageBoxes.h"

#include <QFontMetrics>
#include <QLabel>

#include <cstdlib>

namespace {

// Every dialog template of the system is laid out for this font.
constexpr const char* kTemplateFace = "MS Sans Serif";
constexpr int kTemplatePoints = 8;

} // namespace

CBaseDialog::CBaseDialog(int templateId, QWidget* parent) : QDialog(parent), m_nTemplateId(templateId) {
    // Already here, so the layouts of derived dialogs measure with the dialog's own font.
    ApplyDialogFont();
}

// In the constructor the virtual GetDialogFont resolves to this class, so an override in a derived
// dialog first takes effect here. The answer of OnInitDialog does not stop the dialog from
// running.
int CBaseDialog::DoModal() {
    ApplyDialogFont();
    OnInitDialog();
    return exec();
}

bool CBaseDialog::Create(QWidget* parent) {
    // The window flags are passed along because setParent with a parent alone resets them and
    // would embed the dialog in its parent as a plain child widget.
    if (parent != nullptr)
        setParent(parent, windowFlags());
    ApplyDialogFont();
    OnInitDialog();
    show();
    return true;
}

bool CBaseDialog::GetDialogFont(std::string& face, int& points) {
    return ::GetDialogFont(face, points);
}

void CBaseDialog::accept() {
    done(IDOK);
}
void CBaseDialog::reject() {
    done(IDCANCEL);
}

int CBaseDialog::DialogUnitsToPixelsX(int units) const {
    return ::DialogUnitsToPixelsX(font(), units);
}
int CBaseDialog::DialogUnitsToPixelsY(int units) const {
    return ::DialogUnitsToPixelsY(font(), units);
}

void CBaseDialog::StyleValueText(QLabel* label) const {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, m_staticTextColour);
    label->setPalette(palette);
    // The label's alignment has to be set before this call.
    if (m_bFixedFontForRightStatics && (label->alignment() & Qt::AlignRight))
        label->setFont(FixedValueFont());
}

void CBaseDialog::ApplyDialogFont() {
    std::string face = kTemplateFace;
    int points = kTemplatePoints;
    if (!GetDialogFont(face, points))
        return;
    QFont dialogFont(QString::fromStdString(face));
    dialogFont.setPointSize(points > 0 ? points : kTemplatePoints);
    setFont(dialogFont);
}

int DialogUnitsToPixelsX(const QFont& font, int units) {
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Average letter width, rounded: 52 letters of 312 pixels give 312 / 26 = 12 and (12 + 1) / 2
    // = 6, so 4 units are 6 pixels.
    const int baseUnit = (letters / 26 + 1) / 2;
    return MulDiv(units, baseUnit, 4);
}

int DialogUnitsToPixelsY(const QFont& font, int units) {
    return MulDiv(units, QFontMetrics(font).height(), 8);
}

QFont FixedValueFont() {
    const SFixedFont& fixed = GetFixedFont();
    QFont font(QString::fromStdString(fixed.strFace));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // A height of either sign is taken as a pixel size; zero leaves the font's default size.
    if (fixed.nHeight != 0)
        font.setPixelSize(std::abs(fixed.nHeight));
    font.setWeight(static_cast<QFont::Weight>(fixed.nWeight));
    return font;
}
