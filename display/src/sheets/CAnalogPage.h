#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CBarTimeAnalog;
class CColorButton;
class CFontButton;
class QCheckBox;
class QLabel;
class QScrollBar;

// "Analog Display": the clock face's size and which of its parts are drawn,
// each in its colour, and the numbers' font.
class CAnalogPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CAnalogPage)

public:
    // The face's parts, each a box with its colour.
    enum Part
    {
        face,
        border,
        hashmarks,
        dial,
        numbers,
        partCount
    };

    explicit CAnalogPage(CBarTimeAnalog& bar);

    QScrollBar* DiameterBar() const { return m_diameter; }
    QCheckBox* PartBox(int part) const { return m_parts[part]; }
    CColorButton* PartColor(int part) const { return m_colors[part]; }
    QCheckBox* ThresholdColorsBox() const { return m_thresholdColors; }

protected:
    void Applied() override;

private:
    CBarTimeAnalog& m_bar;
    QScrollBar* m_diameter = nullptr;
    QLabel* m_diameterValue = nullptr;
    QCheckBox* m_parts[partCount] = {};
    CColorButton* m_colors[partCount] = {};
    CFontButton* m_font = nullptr;
    QCheckBox* m_thresholdColors = nullptr;
};
