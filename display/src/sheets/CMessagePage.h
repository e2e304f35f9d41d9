#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CBarMessage;
class CColorButton;
class CFontButton;
class QCheckBox;
class QSpinBox;

// "Remote Message": how many lines the message bar shows, its colours and
// font.
class CMessagePage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CMessagePage)

public:
    explicit CMessagePage(CBarMessage& bar);

    void OnApply() override;

    QSpinBox* LinesSpin() const { return m_lines; }
    QCheckBox* TransparentBox() const { return m_transparent; }
    CColorButton* TextButton() const { return m_text; }
    CColorButton* BackgroundButton() const { return m_background; }
    CFontButton* FontButton() const { return m_font; }

private:
    CBarMessage& m_bar;
    QSpinBox* m_lines = nullptr;
    QCheckBox* m_transparent = nullptr;
    CColorButton* m_text = nullptr;
    CColorButton* m_background = nullptr;
    CFontButton* m_font = nullptr;
};
