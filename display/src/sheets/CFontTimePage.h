#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CBarTimeFont;
class CColorButton;
class CFontButton;
class QCheckBox;

// "Font Display": the font the time is written in and its colours.
class CFontTimePage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CFontTimePage)

public:
    explicit CFontTimePage(CBarTimeFont& bar);

    void OnApply() override;

    QCheckBox* TransparentBox() const { return m_transparent; }
    QCheckBox* ThresholdColorsBox() const { return m_thresholdColors; }
    CColorButton* TextButton() const { return m_text; }
    CColorButton* BackgroundButton() const { return m_background; }
    CFontButton* FontButton() const { return m_font; }

private:
    CBarTimeFont& m_bar;
    QCheckBox* m_transparent = nullptr;
    QCheckBox* m_thresholdColors = nullptr;
    CColorButton* m_text = nullptr;
    CColorButton* m_background = nullptr;
    CFontButton* m_font = nullptr;
};
