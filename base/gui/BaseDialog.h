#pragma once

#include <QDialog>

#include <string>

class QLabel;

// The base of every dialog of the system: it gives the dialog the user's dialog font, colours its
// value texts, converts dialog units (the layout unit of the system's dialogs) to pixels, and keeps
// the interface responsive while long work runs on the one GUI thread.

class CBaseDialog : public QDialog {
public:
    explicit CBaseDialog(int templateId, QWidget* parent = nullptr);

    // Modal run; answers the end code that the dialog ended with.
    virtual int DoModal();
    // Shows the dialog modeless; true when it exists.
    virtual bool Create(QWidget* parent = nullptr);
    // Fills the controls before the dialog is shown.
    virtual bool OnInitDialog() { return true; }
    // The font of the dialog from its template's face and points; true when it is to be applied.
    virtual bool GetDialogFont(std::string& face, int& points);

    int GetTemplateId() const { return m_nTemplateId; }
    int DialogUnitsToPixelsX(int units) const;
    int DialogUnitsToPixelsY(int units) const;

    // A text that shows a value: dark blue, and in the fixed font when it is right-aligned (so
    // changing figures do not jitter).
    void StyleValueText(QLabel* label) const;

    // OK ends the dialog with IDOK; Cancel, Escape and closing the window with IDCANCEL.
    void accept() override;
    void reject() override;

protected:
    QColor m_staticTextColour{0, 0, 128};
    bool m_bFixedFontForRightStatics = true;

private:
    void ApplyDialogFont();

    int m_nTemplateId;
};

// Horizontal and vertical dialog units in pixels for a font: a unit is a quarter of the font's
// average letter width, and an eighth of its height.
int DialogUnitsToPixelsX(const QFont& font, int units);
int DialogUnitsToPixelsY(const QFont& font, int units);

// The fixed font of value texts, made from the process-wide description.
QFont FixedValueFont();
